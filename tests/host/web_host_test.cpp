// The web host: the values it sends the page and the page's answers it reads, and the desktop
// host's ad and analytics rules with the page playing the ads and keeping the lines.
#include "host/web/web_host.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/web/host_value_codec.h"
#include "host_fixture.h"

namespace {

// Checks the codec that turns host arguments into JSON and reads the page's replies, then drives a
// WebHost against a scripted page. A host test fills page.answers, calls Make and then Call; the
// host asks ScriptedPage::Call, which stores the parsed arguments and returns the prepared JSON.
// The test then looks at three places: the HostResult, page.calls for what the page was asked, and
// Replies() for the messages meant for the game. Make has to run before Call, because the host
// pointer is null until then.
TEST(HostValueCodec, ArgumentsCarryTheirKindAndLongsGoAsText) {
    // The long is 2^53 + 1, the first whole number a double cannot hold. Sent as a JSON number, a
    // page script would read it as 9007199254740992; sent as text it stays exact.
    const HostArgs args = {HostValue{},          true, int32_t{-7}, int64_t{9007199254740993}, 1.5f,
                           std::string("a\"b ü")};
    EXPECT_EQ(HostValueCodec::EncodeArgs(args),
              R"([{"kind":"none"},{"kind":"bool","value":true},{"kind":"int","value":-7},)"
              R"({"kind":"long","value":"9007199254740993"},{"kind":"float","value":1.5},)"
              R"({"kind":"text","value":"a\"b ü"}])");
    EXPECT_EQ(HostValueCodec::EncodeArgs({}), "[]");
    // Broken UTF-8 does not fail the call: it goes with a replacement character.
    EXPECT_EQ(HostValueCodec::EncodeArgs({std::string("a\xff")}),
              "[{\"kind\":\"text\",\"value\":\"a\xef\xbf\xbd\"}]");
}

struct ReplyCase {
    const char* text;
    HostValue value;    // when read
    const char* error;  // the failure's text when the page said it failed; "garbled" when garbled
};

// Accepted and refused rows sit on both sides of each limit: int -2147483648 is read while
// 2147483648 is one too many, and a long is read from text but refused as a number. The float row
// with 1e300 is valid JSON yet far above the largest float, about 3.4e38. A kind without a value,
// or with a value of another JSON type, is refused and not converted.
const ReplyCase kReplies[] = {
    {R"({"kind":"none"})", HostValue{}, ""},
    {R"({"kind":"bool","value":false})", false, ""},
    {R"({"kind":"int","value":-2147483648})", int32_t{-2147483647 - 1}, ""},
    {R"({"kind":"long","value":"-9223372036854775808"})", INT64_MIN, ""},
    {R"({"kind":"float","value":0.25})", 0.25f, ""},
    {R"({"kind":"text","value":"video"})", std::string("video"), ""},
    {R"({"error":"no ad is ready"})", HostValue{}, "no ad is ready"},
    {"", HostValue{}, "garbled"},
    {"<html>", HostValue{}, "garbled"},
    {"[true]", HostValue{}, "garbled"},
    {R"({"value":true})", HostValue{}, "garbled"},
    {R"({"kind":"bool","value":1})", HostValue{}, "garbled"},
    {R"({"kind":"bool"})", HostValue{}, "garbled"},
    {R"({"kind":"int","value":2147483648})", HostValue{}, "garbled"},
    {R"({"kind":"int","value":1.5})", HostValue{}, "garbled"},
    {R"({"kind":"long","value":9007199254740993})", HostValue{}, "garbled"},
    {R"({"kind":"long","value":"9223372036854775808"})", HostValue{}, "garbled"},
    {R"({"kind":"long","value":"12x"})", HostValue{}, "garbled"},
    {R"({"kind":"long","value":"+1"})", HostValue{}, "garbled"},
    {R"({"kind":"float","value":1e300})", HostValue{}, "garbled"},
    {R"({"kind":"text","value":null})", HostValue{}, "garbled"},
    {R"({"kind":"double","value":1})", HostValue{}, "garbled"},
    {R"({"error":42})", HostValue{}, "garbled"},
};

TEST(HostValueCodec, RepliesAreReadOrRefusedAsGarbled) {
    for (const ReplyCase& c : kReplies) {
        SCOPED_TRACE(c.text);
        const HostValueCodec::Reply r = HostValueCodec::ParseReply(c.text);
        const std::string error = c.error;
        // The error column picks the outcome: empty means a value was read, "garbled" means the
        // text was not a valid reply, and other text is the failure the page itself reported.
        if (error.empty()) {
            EXPECT_TRUE(r.result.ok()) << r.result.error;
            EXPECT_EQ(r.result.value, c.value);
        } else if (error == "garbled") {
            // A garbled reply must also be a failed result, so a caller that looks only at ok()
            // does not take the default value for an answer.
            EXPECT_FALSE(r.garbled.empty());
            EXPECT_FALSE(r.result.ok());
        } else {
            // A failure the page reports is a well-formed reply, so garbled stays empty and only
            // the error text is passed on.
            EXPECT_TRUE(r.garbled.empty());
            EXPECT_EQ(r.result.error, error);
        }
    }
    // This reply is well formed and of a known kind, so its 70000 characters are the only ground
    // for refusing it.
    const std::string huge = R"({"kind":"text","value":")" + std::string(70000, 'x') + "\"}";
    EXPECT_FALSE(HostValueCodec::ParseReply(huge).garbled.empty());
}

/// A page that answers from a script and writes down what it was asked.
struct ScriptedPage {
    std::map<std::string, std::string> answers;
    // Calls are kept in the order they were made, so back() is the latest one.
    std::vector<std::pair<std::string, nlohmann::json>> calls;
    std::string Call(std::string_view method, const std::string& args) {
        // The parse throws on malformed JSON, so each call through the page also checks that the
        // encoded arguments are valid. The call is noted before the lookup, which means methods
        // without a prepared answer are counted too.
        calls.emplace_back(std::string(method), nlohmann::json::parse(args));
        auto it = answers.find(std::string(method));
        // A method that is not in the script gets a well-formed failure, which the codec reads as
        // an error from the page and not as a garbled reply.
        return it == answers.end() ? R"({"error":"no such method"})" : it->second;
    }
    int Count(const std::string& method) const {
        int n = 0;
        for (const auto& c : calls) n += c.first == method;
        return n;
    }
};

class WebHostTest : public HostTest {
  protected:
    void Make(HostSettings settings = {}) {
        host = std::make_unique<WebHost>(
            std::move(settings), dataDir(),
            [this](std::string_view m, const std::string& a) { return page.Call(m, a); });
    }
    HostResult Call(const char* method, HostArgs args = {}) { return host->Call(method, args); }
    std::vector<std::string> Replies() {
        std::vector<std::string> out;
        // Method and text are joined by a space, so a message "Response" with the text "103:0" is
        // compared as "Response 103:0".
        for (auto& m : host->TakeMessages()) out.push_back(m.method + " " + m.text);
        return out;
    }
    // The host's callback reaches this member through the captured fixture pointer. Members are
    // destroyed in reverse order, so keeping page above host lets the host go first.
    ScriptedPage page;
    std::unique_ptr<WebHost> host;
};

// This is a text value that reads "none", the page's word for no ad showing. It differs from a
// reply of kind "none", which carries no value.
constexpr const char* kNone = R"({"kind":"text","value":"none"})";
constexpr const char* kYes = R"({"kind":"bool","value":true})";

TEST_F(WebHostTest, TheVideoPlaysOnThePageWhichAnswersLater) {
    page.answers = {{WebHost::kAdShowing, kNone}, {WebHost::kShowAd, kYes}};
    Make();
    const HostResult r = Call("WatchVideoBridge");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value, HostValue(true));
    // Stops the test when no ad was asked for, because the next check reads the last call. That
    // showAd is the last entry also shows that nothing is asked of the page after it.
    ASSERT_EQ(page.Count(WebHost::kShowAd), 1);
    EXPECT_EQ(page.calls.back().second, nlohmann::json::parse(R"([{"kind":"text","value":"video"},
        {"kind":"text","value":"Rewarded video"},{"kind":"float","value":5.0}])"));
    EXPECT_TRUE(Replies().empty()) << "the page's overlay replies through the post function";
    EXPECT_FALSE(host->coversGame()) << "the canvas draws no ad of its own";
}

struct RefusalCase {
    const char* name;
    std::string showing, shown;  // the page's answers to adShowing and showAd
    std::vector<std::string> replies;
    bool logged;
};

class WebHostRefusal : public WebHostTest, public ::testing::WithParamInterface<RefusalCase> {};

// Every way the video does not start leaves the game's listener with an answer or with the
// video that answers for itself, never waiting for nothing; garbled answers are logged.
TEST_P(WebHostRefusal, TheVideoIsRefusedSafely) {
    const RefusalCase& c = GetParam();
    page.answers = {{WebHost::kAdShowing, c.showing}, {WebHost::kShowAd, c.shown}};
    Make();
    const HostResult r = Call("WatchVideoBridge");
    // A refused video is still a successful call: the result is ok and its value is false, which
    // differs from the failed result of bad arguments.
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value, HostValue(false));
    // Over a running video no message is expected, since that video will send its own. A
    // full-screen ad sends nothing, so there the host has to post "Response 103:0" itself.
    EXPECT_EQ(Replies(), c.replies);
    EXPECT_EQ(Logged("web host: the page"), c.logged);
}

// The rows about the page's state let showAd say yes, so their false can only come from the
// adShowing answer. A plain "no" from the page is not logged, while a thrown error is, although
// both are well-formed replies. The name of each row becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, WebHostRefusal,
    ::testing::Values(
        RefusalCase{"OverAVideo", R"({"kind":"text","value":"video"})", kYes, {}, false},
        RefusalCase{
            "OverAFullAd", R"({"kind":"text","value":"full"})", kYes, {"Response 103:0"}, false},
        RefusalCase{
            "PageSaysNo", kNone, R"({"kind":"bool","value":false})", {"Response 103:0"}, false},
        RefusalCase{"GarbledState", "undefined", kYes, {"Response 103:0"}, true},
        RefusalCase{
            "UnknownState", R"({"kind":"text","value":"popup"})", kYes, {"Response 103:0"}, true},
        RefusalCase{"GarbledShow", kNone, "{", {"Response 103:0"}, true},
        RefusalCase{
            "ShowOfAnotherKind", kNone, R"({"kind":"int","value":1})", {"Response 103:0"}, true},
        RefusalCase{"PageThrew",
                    kNone,
                    R"({"error":"the page threw: TypeError"})",
                    {"Response 103:0"},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebHostTest, FullScreenAdsFollowTheSettings) {
    page.answers = {{WebHost::kAdShowing, kNone}, {WebHost::kShowAd, kYes}};
    HostSettings s;
    s.fullAdEveryLevels = 3;
    Make(s);
    // With an ad every 3 levels, only 3 and 6 of these levels divide evenly, which makes two ads;
    // levels 1, 2 and 4 succeed without one.
    for (int level : {1, 2, 3, 4, 6}) ASSERT_TRUE(Call("PlayAdsBridge", {int32_t{level}}).ok());
    ASSERT_EQ(page.Count(WebHost::kShowAd), 2);
    EXPECT_EQ(page.calls.back().second[0]["value"], "full");
    EXPECT_EQ(page.calls.back().second[2]["value"], 2.0);
    EXPECT_TRUE(Replies().empty()) << "a full-screen ad sends nothing";
    // The desktop's checks of the arguments still hold.
    EXPECT_FALSE(Call("PlayAdsBridge", {std::string("3")}).ok());
    EXPECT_FALSE(Call("WatchVideoBridge", {true}).ok());
}

TEST_F(WebHostTest, AnalyticsLinesGoToThePageNotToAFile) {
    page.answers = {{WebHost::kStoreAnalytics, kYes}};
    Make();
    const HostArgs event = {std::string("cc_ad_vtrigger"), std::string(), std::string("revive"),
                            std::string("day 0"), std::string("1")};
    ASSERT_TRUE(Call("Upload103Bridge", event).ok());
    // The second upload shows that the counter moves on: the first line takes 0, so the last one
    // must carry 1.
    ASSERT_TRUE(Call("Upload103Bridge", event).ok());
    ASSERT_EQ(page.Count(WebHost::kStoreAnalytics), 2);
    const auto& args = page.calls.back().second;
    ASSERT_EQ(args.size(), 1u);
    EXPECT_EQ(args[0]["kind"], "text");
    // The line travels as JSON text inside a text argument, so it needs a second parse after the
    // one in ScriptedPage::Call.
    const auto line = nlohmann::json::parse(args[0]["value"].get<std::string>());
    EXPECT_EQ(line["schema"], 1);
    EXPECT_EQ(line["seq"], 1) << "a new install counts from 0";
    EXPECT_EQ(line["operationCode"], "cc_ad_vtrigger");
    EXPECT_EQ(line["entrance"], "revive");
    EXPECT_FALSE(std::filesystem::exists(dataDir() / AnalyticsLog::kFileName));
}

TEST_F(WebHostTest, EverythingElseIsTheDesktopHosts) {
    HostSettings s;
    s.versionCode = 42;
    s.cashReward = true;
    Make(s);
    EXPECT_EQ(Call("GetVersionCodeBridge").value, HostValue(int32_t{42}));
    EXPECT_EQ(Call("GetLuckyDogSwitchBridge").value, HostValue(true));
    ASSERT_TRUE(Call("GetMidValue").ok());
    // This call gives its answer as a message for the game, and exactly one is expected.
    EXPECT_EQ(Replies().size(), 1u);
    EXPECT_FALSE(Call("NoSuchBridge").ok());
    // Not even the unknown method reached the page, so these calls are settled by the host alone.
    EXPECT_TRUE(page.calls.empty());
}

}  // namespace
