// Calls to the host, its replies to the one-shot listeners, the analytics of the generic video
// and the host messages the receiver must refuse.
#include <optional>

#include "bridge_fixture.h"
#include "game/bridge/utils.h"

namespace {

// The first call parks its listener in the WatchVideo slot before the host answers. While that
// slot is taken a second request gets false and its listener is discarded, so the host's call
// count stays at 1.
TEST_F(BridgeTest, SecondVideoBeforeTheReplyIsRefusedWithoutCallingTheHost) {
    std::vector<std::string> first, second;
    EXPECT_TRUE(GameToPlatform::WatchVideo([&](const std::string& p) { first.push_back(p); }));
    EXPECT_FALSE(GameToPlatform::WatchVideo([&](const std::string& p) { second.push_back(p); }));
    EXPECT_EQ(host->CallCount("WatchVideoBridge"), 1);

    // A reply reads <key>:<payload>. Key 103 selects the WatchVideo slot, and its listener
    // receives just the "1".
    Reply("103:1");
    EXPECT_EQ(first, std::vector<std::string>{"1"});
    EXPECT_TRUE(second.empty());
    // The reply freed the slot.
    EXPECT_TRUE(GameToPlatform::WatchVideo([](const std::string&) {}));
    EXPECT_EQ(host->CallCount("WatchVideoBridge"), 2);
}

// Unlike a video, a credits request goes to the host even while an earlier one waits. Only the
// listener is refused: the slot keeps the first one, so the second callback never runs.
TEST_F(BridgeTest, CreditsAskedTwiceCallTheHostTwiceAndTheReplyReachesTheFirstListener) {
    std::vector<std::string> first, second;
    GameToPlatform::GetCredits([&](const std::string& p) { first.push_back(p); });
    GameToPlatform::GetCredits([&](const std::string& p) { second.push_back(p); });
    EXPECT_EQ(host->CallCount("GetUserInfo"), 2);

    Reply(R"(106:{"timestamp":1714536000000})");
    EXPECT_EQ(first, std::vector<std::string>{R"({"timestamp":1714536000000})"});
    EXPECT_TRUE(second.empty());
}

// Only the first colon separates key from payload: "104:1:0.35" splits into 104 and "1:0.35".
// Splitting at every colon would lose the amount.
TEST_F(BridgeTest, PayloadHoldingColonsReachesTheListenerWhole) {
    std::optional<std::string> got;
    GameToPlatform::GetCashReward([&](const std::string& p) { got = p; });
    Reply("104:1:0.35");
    EXPECT_EQ(got, "1:0.35");
}

// The slot has to be free before the listener runs. If it were cleared after the call, the inner
// AddListener would be refused, or the listener it had just stored would be wiped and "104:4"
// would reach nobody.
TEST_F(BridgeTest, ListenerMayRegisterTheNextListenerFromInsideItsOwnCall) {
    std::vector<std::string> got;
    bool registered = false;
    receiver->AddListener(ENotice::CashReward, [&](const std::string& p) {
        got.push_back("first " + p);
        registered = receiver->AddListener(
            ENotice::CashReward, [&](const std::string& q) { got.push_back("next " + q); });
    });
    Reply("104:3");
    EXPECT_TRUE(registered);
    Reply("104:4");
    EXPECT_EQ(got, (std::vector<std::string>{"first 3", "next 4"}));
}

// Both replies are queued before the single frame, so they arrive back to back. The first uses up
// the one-shot listener and the second finds nobody waiting.
TEST_F(BridgeTest, SecondIdenticalReplyIsDropped) {
    int calls = 0;
    receiver->AddListener(ENotice::WatchVideo, [&](const std::string&) { ++calls; });
    host->PostResponse("103:1");
    host->PostResponse("103:1");
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(receiver->IsWaiting(ENotice::WatchVideo));
}

// A failed call must not stop the game: the caller gets false, 0 or an empty string, depending on
// the return type, and the log names the method.
TEST_F(BridgeTest, MissingHostMethodIsLoggedAndAnswersTheNeutralResult) {
    host->Remove("GetLuckyDogSwitchBridge");
    host->Remove("GetVersionCodeBridge");
    host->Remove("GetCheckBridge");
    EXPECT_FALSE(GameToPlatform::GetLuckyDogSwitch());
    EXPECT_EQ(GameToPlatform::GetVersionCode(), 0);
    EXPECT_EQ(GameToPlatform::GetCreditsCash(), "");
    for (const char* method :
         {"GetLuckyDogSwitchBridge", "GetVersionCodeBridge", "GetCheckBridge"}) {
        // Logged compares whole lines, so this pins the exact wording, prefix included.
        EXPECT_TRUE(Logged(std::string("SendMessageToAndroid----------") + method +
                           ": errormethod not found: " + method))
            << method;
    }

    // A result of the wrong kind fails the same way; and with no host at all every call fails.
    host->Answer("GetVersionNameBridge", int32_t{3});
    // The host answers with an int32_t where a string is expected. That counts as a failed call
    // and the number is not converted to "3".
    EXPECT_EQ(GameToPlatform::GetVersionName(), "");
    EXPECT_TRUE(LoggedContaining("SendMessageToAndroid----------GetVersionNameBridge: error"));
    NativeHost::Install(GameToPlatform::kHostClass, nullptr);
    GameToPlatform::Forget();
    EXPECT_FALSE(GameToPlatform::WatchVideo([](const std::string&) {}));
    EXPECT_TRUE(LoggedContaining("SendMessageToAndroid----------WatchVideoBridge: error"));
}

// A request stores its listener before it calls the host. When the call fails no reply will come,
// so the listener has to be taken out again, or the slot would stay busy and later videos would be
// refused.
TEST_F(BridgeTest, AFailedCallFreesOnlyTheListenerItRegistered) {
    host->Fail("WatchVideoBridge", "no video service");
    host->Fail("GetDailyChallengeRewardBridge", "no video service");
    host->Fail("GetCheckRewardBridge", "offline");
    EXPECT_FALSE(GameToPlatform::WatchVideo([](const std::string&) {}));
    GameToPlatform::GetDailyChallengeReward(3, [](const std::string&) {});
    GameToPlatform::GetCashReward([](const std::string&) {});
    for (ENotice n : {ENotice::WatchVideo, ENotice::DailyChallengeReward, ENotice::CashReward})
        EXPECT_FALSE(receiver->IsWaiting(n)) << static_cast<int>(n);

    // A listener that waits from an earlier request is not the failed call's to free.
    std::optional<std::string> earlier;
    // GetCashReward cannot store its own listener here because this one holds the slot. Its
    // failing call must therefore leave the slot alone, and "104:3" still reaches the earlier
    // listener.
    receiver->AddListener(ENotice::CashReward, [&](const std::string& p) { earlier = p; });
    GameToPlatform::GetCashReward([](const std::string&) {});
    Reply("104:3");
    EXPECT_EQ(earlier, "3");

    // Once the host works again, so does the video.
    host->Answer("WatchVideoBridge", true);
    std::optional<std::string> watched;
    EXPECT_TRUE(GameToPlatform::WatchVideo([&](const std::string& p) { watched = p; }));
    Reply("103:1");
    EXPECT_EQ(watched, "1");
}

// The first sync fixes the install day from which later days are counted, so it must come before
// any upload. The day replaces the third argument only if that is empty.
TEST_F(BridgeTest, UploadWithDateFillsAnEmptyTabWithTheInstallDay) {
    SyncServer(TimeUtil::Make(2024, 5, 1, 12));  // first sync: the install
    Utils::UploadWithDate("cc_ad_vtrigger", "shop", "", "1");
    EXPECT_EQ(host->LastArgs("Upload103Bridge"),
              (HostArgs{"cc_ad_vtrigger", "", "shop", "day 0", "1"}));

    // From 1 May 12:00 to 10 May 9:00 is 8 days and 21 hours, reported as "day 8+".
    SyncServer(TimeUtil::Make(2024, 5, 10, 9));
    Utils::UploadWithDate("cc_ad_vtrigger", "shop", "", "2");
    EXPECT_EQ(host->LastArgs("Upload103Bridge"),
              (HostArgs{"cc_ad_vtrigger", "", "shop", "day 8+", "2"}));

    // A tab that is already filled, here "12.5", goes to the host unchanged and no day is added.
    Utils::UploadWithDate("bs_quit", "", "12.5", "");
    EXPECT_EQ(host->LastArgs("Upload103Bridge"), (HostArgs{"bs_quit", "", "", "12.5", ""}));
}

// Payload "2" shows that the test is for a positive number and not for exactly "1". The upload's
// remark is "1" for watched and "2" for not watched, whatever number the host sent.
TEST_F(BridgeTest, GenericVideoCountsEveryPositiveReplyAsWatched) {
    SyncServer(TimeUtil::Make(2024, 5, 1, 12));
    struct Case {
        const char* payload;
        bool watched;
        const char* remark;
    };
    // The second pass can ask for a video only because the first reply freed the slot.
    for (const Case& c : {Case{"2", true, "1"}, Case{"0", false, "2"}}) {
        std::optional<bool> result;
        Utils::WatchVideo([&](bool ok) { result = ok; }, "skin");
        Reply(std::string("103:") + c.payload);
        EXPECT_EQ(result, c.watched) << c.payload;
        EXPECT_EQ(host->LastArgs("Upload103Bridge"),
                  (HostArgs{"cc_ad_vtrigger", "", "skin", "day 0", c.remark}))
            << c.payload;
    }
}

// A listener waits on key 103 in each case, so a message wrongly read as a video reply would show
// up in got.
TEST_F(BridgeTest, BadHostMessagesAreLoggedAndDroppedWithoutTouchingTheListeners) {
    struct Case {
        const char* name;
        HostMessage message;
        std::optional<std::string> delivered;  // what the waiting listener gets, if anything
        bool error;                            // whether an error line is written
    };
    // 4294967399 is 2^32 + 103: cut to 32 bits it would become 103 and reach the video listener.
    // An empty payload is still a valid reply and arrives as "", while an unknown key is dropped
    // without an error line.
    const Case cases[] = {
        {"no colon", {"Response", "1031"}, {}, true},
        {"key not a number", {"Response", "abc:1"}, {}, true},
        {"empty key", {"Response", ":1"}, {}, true},
        {"key beyond 32 bits", {"Response", "4294967399:1"}, {}, true},
        {"unknown key", {"Response", "999:1"}, {}, false},
        {"empty payload", {"Response", "103:"}, "", false},
        {"huge payload", {"Response", "103:" + std::string(1 << 20, '7')}, {}, true},
        {"unknown operation", {"Respond", "103:1"}, {}, true},
        {"debug switch not a number", {"GameLog", "on"}, {}, true},
    };
    for (const Case& c : cases) {
        std::optional<std::string> got;
        receiver->AddListener(ENotice::WatchVideo, [&](const std::string& p) { got = p; });
        // Lines from the previous case, or from freeing its slot, must not count for this one.
        errors.clear();
        host->Post(c.message);
        Frame();
        EXPECT_EQ(got, c.delivered) << c.name;
        // The slot is freed exactly when the listener was called; a dropped message leaves it
        // waiting.
        EXPECT_EQ(receiver->IsWaiting(ENotice::WatchVideo), !c.delivered) << c.name;
        EXPECT_EQ(!errors.empty(), c.error) << c.name;
        EXPECT_TRUE(eng::Log::Enabled()) << c.name;        // a bad switch leaves logging as it was
        if (!c.delivered) receiver->Response("103:done");  // frees the slot for the next case
    }
}

}  // namespace
