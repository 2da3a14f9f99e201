/*
 * Carries the game's requests to the native host, and each of them funnels into Invoke, which
 * finds the host object, makes the call, checks the kind of the result and logs a failure. The
 * typed wrappers turn a failure into false, 0 or an empty string, so callers need no error
 * handling. Requests answered later go through Listen first and InvokeWithReply second: the
 * listener is stored in PlatformToGame, and a failed call takes it out again. The host object and
 * the device text are cached in static state until Forget clears them.
 */
#include "game/bridge/game_to_platform.h"

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "host/seam/native_host.h"

// No host installed, none remembered.
ORB_REGISTER_RESET(ResetStage::State, "GameToPlatform", [] {
    // The host is uninstalled before the cached pointer is dropped; with the pointer left in
    // place, AppObject would go on returning the old host without asking for a new one.
    NativeHost::Install(GameToPlatform::kHostClass, nullptr);
    GameToPlatform::Forget();
});

namespace {

// Holding the function in a local static means it is constructed on first use, so the order in
// which static objects of different files are initialised does not matter to callers or to the
// reset below.
std::function<void(const std::string&)>& MessageShower() {
    static std::function<void(const std::string&)> show;
    return show;
}

// The screen that showed the messages goes with the world.
ORB_REGISTER_RESET(ResetStage::Observers, "GameToPlatform message shower",
                   [] { MessageShower() = nullptr; });

// The key is handed on as it is; turning it into text is left to the installed function. With none
// installed the key goes to the log as a warning, so a message raised while no screen exists still
// leaves a trace.
void ShowMessage(const std::string& key) {
    if (MessageShower()) {
        MessageShower()(key);
    } else {
        eng::Log::Warning("no screen to show the message \"" + key + "\" on");
    }
}

}  // namespace

void GameToPlatform::SetMessageShower(std::function<void(const std::string& key)> show) {
    MessageShower() = std::move(show);
}

std::shared_ptr<NativeHost> GameToPlatform::AppObject() {
    // Only a found host is kept. A null answer leaves appObject empty, so the next call looks the
    // host up again and a host installed late is still picked up.
    if (!appObject) appObject = NativeHost::GetInstance(kHostClass);
    return appObject;
}

// Both caches go together because the device text was an answer of the host being forgotten; the
// next GetDevicesInfo has to ask its successor.
void GameToPlatform::Forget() {
    appObject.reset();
    m_devicesInfo.clear();
}

// The one path to the host. With expected empty, a result of any kind passes; otherwise its
// variant index must match exactly, without conversion: an int32_t 1 answered to InvokeAndroidBool
// is a failure, not true. That check is what lets the typed wrappers call std::get without risking
// an exception for a wrong alternative.
HostResult GameToPlatform::Invoke(std::string_view methodName, const HostArgs& args,
                                  std::optional<size_t> expected) {
    // This local copy shares ownership, so the host object outlives the call even if Forget runs
    // in the middle of it.
    std::shared_ptr<NativeHost> host = AppObject();
    HostResult result = host ? host->Call(methodName, args)
                             : HostResult::Fail("host class not found: " + std::string(kHostClass));
    // A result of the wrong kind fails, as a typed call on the phone would.
    if (result.ok() && expected && result.value.index() != *expected) {
        result = HostResult::Fail("result is " + std::string(HostValueKind(result.value)) +
                                  ", not " + std::string(HostValueKind(*expected)));
    }
    // Reached by all three failures alike: no host object, an error from the call itself, and a
    // result of the wrong kind.
    if (!result.ok()) {
        eng::Log::Info("SendMessageToAndroid----------" + std::string(methodName) + ": error" +
                       result.error);
    }
    return result;
}

void GameToPlatform::InvokeAndroid(std::string_view methodName, const HostArgs& args) {
    Invoke(methodName, args, std::nullopt);
}

// False stands both for the host's own no and for a failed call; only the log tells them apart.
bool GameToPlatform::InvokeAndroidBool(std::string_view methodName, const HostArgs& args) {
    HostResult r = Invoke(methodName, args, kHostKind<bool>);
    return r.ok() && std::get<bool>(r.value);
}

// A failed call gives 0, which callers cannot distinguish from a host that answered 0.
int GameToPlatform::InvokeAndroidInt(std::string_view methodName, const HostArgs& args) {
    HostResult r = Invoke(methodName, args, kHostKind<int32_t>);
    return r.ok() ? std::get<int32_t>(r.value) : 0;
}

std::string GameToPlatform::InvokeAndroidString(std::string_view methodName, const HostArgs& args) {
    // The text is moved out of the local result, which is not used afterwards.
    HostResult r = Invoke(methodName, args, kHostKind<std::string>);
    return r.ok() ? std::get<std::string>(std::move(r.value)) : std::string();
}

// The action is taken by value and is lost when this returns false, either because there is no
// receiver or because another listener waits under the same notice. The waiting listener is left
// as it was.
bool GameToPlatform::Listen(ENotice notice, Listener action) {
    PlatformToGame* receiver = PlatformToGame::Instance();
    if (!receiver) {
        eng::Log::Error("no receiver for host replies; reply " +
                        std::to_string(static_cast<int>(notice)) + " will not be heard");
        return false;
    }
    return receiver->AddListener(notice, std::move(action));
}

// The registered flag says who owns the listener under the notice. When it is false, the one
// waiting there belongs to an earlier request whose reply may still come, so a failure here must
// leave it alone.
bool GameToPlatform::InvokeWithReply(ENotice notice, bool registered, std::string_view methodName,
                                     const HostArgs& args) {
    if (Invoke(methodName, args, std::nullopt).ok()) return true;
    // No reply will come: the listener this call registered must not block later requests.
    if (registered) {
        // The receiver is looked up afresh after the host call instead of being carried over from
        // Listen, and may be null by now.
        if (PlatformToGame* receiver = PlatformToGame::Instance()) receiver->RemoveListener(notice);
    }
    return false;
}

// --- used by the game ------------------------------------------------------------------------

void GameToPlatform::GetCredits(Listener action) {
    // Registration comes before the call, so the listener is in place whenever the reply arrives.
    // The outcome is kept because InvokeWithReply needs it to decide on the clean-up.
    const bool registered = Listen(ENotice::UserInfo, std::move(action));
    InvokeWithReply(ENotice::UserInfo, registered, "GetUserInfo");
}

void GameToPlatform::GetCurrencyRate(Listener action) {
    const bool registered = Listen(ENotice::CurrencyRate, std::move(action));
    InvokeWithReply(ENotice::CurrencyRate, registered, "GetMidValue");
}

void GameToPlatform::GetCashReward(Listener action) {
    const bool registered = Listen(ENotice::CashReward, std::move(action));
    InvokeWithReply(ENotice::CashReward, registered, "GetCheckRewardBridge");
}

bool GameToPlatform::WatchVideo(Listener action) {
    eng::Log::Trace("观看激励视频");
    // Unlike the three requests above, this one stops when the listener is refused, so no second
    // video is requested while one is pending. Past this line the listener is known to be ours,
    // hence the constant true below.
    if (!Listen(ENotice::WatchVideo, std::move(action))) return false;
    return InvokeWithReply(ENotice::WatchVideo, true, "WatchVideoBridge");
}

void GameToPlatform::PlayFullAd(int totalLevel) {
    InvokeAndroid("PlayAdsBridge", {totalLevel});
}
void GameToPlatform::ShowBanner(bool show) {
    InvokeAndroid("SetBannerActiveBridge", {show});
}
void GameToPlatform::EnterGame() {
    InvokeAndroid("EnterGameBridge");
}
bool GameToPlatform::GetLuckyDogSwitch() {
    return InvokeAndroidBool("GetLuckyDogSwitchBridge");
}
void GameToPlatform::ShowLuckyDogDetail() {
    InvokeAndroid("ShowLuckyDogDetailBridge");
}
void GameToPlatform::ShowLuckyDogCashOut() {
    InvokeAndroid("GetCheckViewBridge");
}
bool GameToPlatform::ShowLuckyDogSlot() {
    return InvokeAndroidBool("ShowLuckyDogSlotBridge");
}
std::string GameToPlatform::GetCreditsCash() {
    return InvokeAndroidString("GetCheckBridge");
}

void GameToPlatform::Upload103(const std::string& operationCode,
                               const std::string& statisticsObject, const std::string& entrance,
                               const std::string& tab, const std::string& remark) {
    // The arguments are positional, so their order here is part of the agreement with the host
    // method. An empty field is still sent as an empty string to keep the later ones in place.
    InvokeAndroid("Upload103Bridge", {operationCode, statisticsObject, entrance, tab, remark});
}

int GameToPlatform::GetVersionCode() {
    return InvokeAndroidInt("GetVersionCodeBridge");
}
std::string GameToPlatform::GetVersionName() {
    return InvokeAndroidString("GetVersionNameBridge");
}
std::string GameToPlatform::GetVersionCodeAB() {
    return InvokeAndroidString("GetVersionCodeABBridge");
}
std::string GameToPlatform::GetLevelTargetAB() {
    return InvokeAndroidString("GetLevelTargetABBridge");
}
std::string GameToPlatform::GetCloseDelayTimeAB() {
    return InvokeAndroidString("GetCloseDelayTimeABBridge");
}
void GameToPlatform::QuitGame() {
    InvokeAndroid("QuitGameBridge");
}

// --- offered, not used by any screen ---------------------------------------------------------

void GameToPlatform::GetDailyChallengeReward(int dailyChallengeId, Listener action) {
    // A refused listener ends the request before the host hears of it, and the player is told
    // through ShowMessage, which falls back to the log.
    if (!Listen(ENotice::DailyChallengeReward, std::move(action))) {
        eng::Log::Error("a daily-challenge reward request is still waiting for its reply");
        ShowMessage("request_pending");
        return;
    }
    InvokeWithReply(ENotice::DailyChallengeReward, true, "GetDailyChallengeRewardBridge",
                    {dailyChallengeId});
}

bool GameToPlatform::IsLuckyDogReady() {
    return InvokeAndroidBool("IsLuckyDogReadyBridge");
}
bool GameToPlatform::IsLuckyDogSlotReady() {
    return InvokeAndroidBool("IsLuckyDogSlotReadyBridge");
}
bool GameToPlatform::IsVideoHasLoad() {
    return InvokeAndroidBool("IsVideoHasLoadBridge");
}
int GameToPlatform::GetFaildIndex() {
    return InvokeAndroidInt("GetFaildIndex");
}
int GameToPlatform::GetFirstQuizType() {
    return InvokeAndroidInt("GetQuizTypeBridge");
}

std::string GameToPlatform::GetDevicesInfo() {
    // Emptiness doubles as the mark for not yet known: a failed call returns an empty string, so
    // it is not remembered and the next caller asks again.
    if (m_devicesInfo.empty()) m_devicesInfo = InvokeAndroidString("GetDevicesInfoBridge");
    return m_devicesInfo;
}

std::string GameToPlatform::GetTreasureData() {
    return InvokeAndroidString("GetTreasureDataBridge");
}
void GameToPlatform::AcceptPrivacy() {
    InvokeAndroid("AcceptPrivacyBridge");
}
void GameToPlatform::DeletePrivacy() {
    InvokeAndroid("DeletePrivacyBridge");
}
void GameToPlatform::ShowInfoWidget() {
    InvokeAndroid("ShowInfoWidgetBridge");
}
void GameToPlatform::Share(const std::string& fileName) {
    InvokeAndroid("ShareBridge", {fileName});
}
void GameToPlatform::Demo1(int arg) {
    InvokeAndroid("Demo1Bridge", {arg});
}

void GameToPlatform::ChangeLanguage(ELanguage lang) {
    // The conditions are tried in order and the last branch takes whatever is left, so
    // ChineseSimplified, English and Other all send the same code. A new language needs its own
    // branch here.
    const char* code = lang == ELanguage::German               ? "de"
                       : lang == ELanguage::Japanese           ? "ja"
                       : lang == ELanguage::ChineseTraditional ? "zh_TW"
                                                               : "en";
    eng::Log::Error(code);
    InvokeAndroid("ChangeLanguageBridge", {std::string(code)});
}
