/*
 * Runs the start-up as a chain of host replies: credits, which carry the server time, then the
 * currency rate, then the local set-up. Start opens the splash view and asks for the credits; a
 * reply without a usable time is asked for again after a pause. OnCurrencyRate ends the chain by
 * preparing a new player's save, setting the clock, telling the splash view and reading the close
 * delay.
 */
#include "game/screens/loading_mgr.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "game/bridge/game_to_platform.h"
#include "game/config/config_mgr.h"
#include "game/core/message_names.h"
#include "game/screens/splash_view.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/storage/time_mgr.h"
#include "game/storage/time_util.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_COMPONENT(LoadingMgr);

void LoadingMgr::Start() {
    _splashView = SplashView::Create();
    _splashView->Open();
    RequestCredits();
}

void LoadingMgr::RequestCredits() {
    // The reply may come after this object is gone; the handle is tested before the component is
    // touched.
    eng::ObjectHandle self = gameObject()->handle();
    GameToPlatform::GetCredits([this, self](const std::string& msg) {
        if (self) OnCredits(msg);
    });
}

// Only schedules the next request, so callers have to return after it.
void LoadingMgr::RetryLater(const std::string& why) {
    eng::Log::Error(why);
    Invoke(Message::kRequestCredits, kRetrySeconds);
}

namespace {
// Server times outside 1970 ... 9999 cannot be real (and would overflow the clock's types).
constexpr int64_t kLatestMillis = 253402300799999;
std::optional<int64_t> InRange(int64_t ms) {
    if (ms < 0 || ms > kLatestMillis) return std::nullopt;
    return ms;
}
}  // namespace

// Accepts the timestamp as a JSON integer or as a string of digits. Parsing runs without
// exceptions: broken text gives a value that is not an object, and so no time.
std::optional<int64_t> LoadingMgr::ServerMillis(const std::string& credits) {
    const nlohmann::json data = nlohmann::json::parse(credits, nullptr, false);
    if (!data.is_object()) return std::nullopt;
    auto it = data.find("timestamp");
    if (it == data.end()) return std::nullopt;
    if (it->is_number_integer()) return InRange(it->get<int64_t>());
    if (it->is_string()) {
        try {
            size_t used = 0;
            const std::string text = it->get<std::string>();
            const long long value = std::stoll(text, &used);
            // stoll stops at the first character that is not a digit, so "123x" uses 3 of 4
            // characters and is refused. Text with no number, or one too large, throws and also
            // ends as no time.
            if (used == text.size()) return InRange(value);
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

void LoadingMgr::OnCredits(const std::string& msg) {
    if (msg.empty()) {
        RetryLater("msg is Empty");
        return;
    }
    const nlohmann::json data = nlohmann::json::parse(msg, nullptr, false);
    if (data.is_discarded()) {
        RetryLater("credits: not valid JSON: " + msg.substr(0, 200));
        return;
    }
    // Without a readable server time the start-up could never finish: ask again.
    serverMillis_ = ServerMillis(msg);
    if (!serverMillis_) {
        RetryLater("credits: no readable \"timestamp\": " + msg.substr(0, 200));
        return;
    }
    // A reply that arrives after the loading scene was left goes no further.
    if (eng::World::Get().sceneName() != "Loading") return;
    eng::ObjectHandle self = gameObject()->handle();
    // The rate itself is not used here; its arrival is what lets the start-up go on.
    GameToPlatform::GetCurrencyRate([this, self](const std::string&) {
        if (self) OnCurrencyRate();
    });
}

void LoadingMgr::FirstInstallSetUp() {
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    // A player with a save is not new, even when the version entry cannot be read (damaged, or
    // no cipher key): the set-up would replace their coins and unlocks.
    if (prefs.HasVersionCodeForFirstInstall() ||
        eng::PlayerPrefs::HasKey(SavedKeys::kAmountOfCoins.name)) {
        return;
    }
    // This entry marks the set-up as done, so later starts return above.
    prefs.SetVersionCodeForFirstInstall(GameToPlatform::GetVersionCode());
    int coins = 0;
    // With logging on, the debug amount replaces the configured one; without a global config the
    // player starts with 0 coins.
    if (eng::Log::Enabled()) {
        coins = kDebugCoins;
    } else if (const GlobalCfg* global = ConfigMgr::Instance().Global()) {
        coins = global->InitialUserCoins();
    }
    SavedKeys::Set(SavedKeys::kAmountOfCoins, coins);
    // Background 0 and cannon 0 are unlocked as well as selected, so a new player starts with one
    // of each.
    prefs.SetBackGroundState(0, EBackGroundState::UnLocked);
    prefs.SetCurBackGround(0);
    prefs.SetCannonState(0, ECannonState::UnLocked);
    prefs.SetCurCannon(0);
    eng::PlayerPrefs::Flush();
}

// Any failure, from broken JSON to a missing key or an unusable number, leaves the present delay
// in place.
void LoadingMgr::ReadCloseDelayAB() {
    const std::string answer = GameToPlatform::GetCloseDelayTimeAB();
    eng::Log::Trace("GetCloseDelayTimeAB是:" + answer);
    UIMgr* mgr = UIMgr::Instance();
    try {
        const nlohmann::json data = nlohmann::json::parse(answer);
        const nlohmann::json& delay = data.at("dealyTime");
        // A string is taken as it is and a number is turned into text, so "1.5" and 1.5 both give
        // 1.5.
        const float value = std::stof(delay.is_string() ? delay.get<std::string>() : delay.dump());
        // Written as a negated test so that NaN, which stof accepts as text, is refused too.
        if (!(value >= 0) || value > kLongestCloseDelay) {
            eng::Log::Error("GetCloseDelayTimeAB: a delay of " + std::to_string(value) +
                            " s is not usable; the delay stays");
            return;
        }
        if (mgr) mgr->dealayTime = value;
        eng::Log::Trace(" UIMgr.Instance.dealayTime:" + std::to_string(value));
    } catch (const std::exception&) {
        eng::Log::Error("json解释错误");
    }
}

void LoadingMgr::OnCurrencyRate() {
    FirstInstallSetUp();
    if (serverMillis_) {
        const auto point =
            std::chrono::system_clock::time_point(std::chrono::milliseconds(*serverMillis_));
        const DateTime local = TimeUtil::FromSystem(point);
        eng::Log::Trace("ServerTime: " + TimeUtil::FormatDateTime(local));
        // The clock is set before the splash view is told that the time is there.
        TimeMgr::Instance().SyncTime(local);
    }
    if (_splashView) _splashView->SetTimeGet();
    ReadCloseDelayAB();
}
