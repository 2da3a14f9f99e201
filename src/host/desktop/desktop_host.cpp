/*
 * Answers the game's named host calls from a table of handlers, which the constructor fills. Call
 * finds the name, checks the arguments against the kinds stored with it and runs the handler. Some
 * handlers return their value directly, while others post a numbered text that the game reads on a
 * later frame. Update moves the slot screen and the ad forward, hands a slot win to the cash
 * programme and posts the reply when a rewarded video ends.
 */
#include "host/desktop/desktop_host.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_counts.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/prefs/player_prefs.h"

namespace {

constexpr size_t kBool = kHostKind<bool>, kInt = kHostKind<int32_t>, kText = kHostKind<std::string>;

HostResult Done() {
    return {};
}

// The setting is in KiB and is raised to at least 16, so 0 or a negative number gives 16384 bytes.
// The value is widened to 64 bits before the shift, so a large setting does not overflow.
uint64_t AnalyticsRotateBytes(const HostSettings& s) {
    constexpr int kLeast = 16;
    return static_cast<uint64_t>(s.analyticsRotateKiB < kLeast ? kLeast : s.analyticsRotateKiB)
           << 10;
}

// std::get throws when the argument holds another type; the check in Call has already ruled that
// out for methods defined with kText.
const std::string& TextArg(const HostArgs& args, size_t i) {
    return std::get<std::string>(args[i]);
}

}  // namespace

// settings_ is declared before the other two members and so is built first. Their initialisers
// must read settings_, not the parameter, which has been moved from by then.
DesktopHost::DesktopHost(HostSettings settings, std::filesystem::path analyticsFile,
                         std::filesystem::path programmeFile)
    : settings_(std::move(settings)),
      analytics_(std::move(analyticsFile), AnalyticsRotateBytes(settings_)),
      programme_(std::move(programmeFile), settings_.dailyCashBudgetCents) {
    // The preferences are flushed before the loop is told to end. SetQuitHandler replaces both
    // steps, so a new handler has to do its own flushing.
    quit_ = [] {
        eng::PlayerPrefs::Flush();
        eng::Application::Quit();
    };
    DefineMethods();
    DefineAdMethods();
}

std::shared_ptr<DesktopHost> DesktopHost::Create(const std::filesystem::path& settingsFile) {
    return std::make_shared<DesktopHost>(HostSettings::Load(settingsFile),
                                         eng::Paths::DataDir() / AnalyticsLog::kFileName,
                                         eng::Paths::DataDir() / CashProgramme::kFileName);
}

// A second definition under the same name replaces the first, which lets a derived class change a
// method after this constructor has run.
void DesktopHost::Define(std::string name, std::vector<size_t> kinds, Handler run) {
    methods_.insert_or_assign(std::move(name), Method{std::move(kinds), std::move(run)});
}

HostResult DesktopHost::Call(std::string_view method, const HostArgs& args) {
    auto it = methods_.find(method);
    if (it == methods_.end()) return HostResult::NotFound(method);
    const Method& m = it->second;
    bool fits = args.size() == m.kinds.size();
    // The size test comes first and stops the loop, so neither list is read past its end. Kinds
    // must match exactly: PlayAdsBridge takes one int32_t, and a bool in its place fails without
    // running the handler.
    for (size_t i = 0; fits && i < args.size(); ++i) fits = args[i].index() == m.kinds[i];
    if (!fits) return HostResult::Fail("wrong arguments for " + std::string(method));
    return m.run(args);
}

void DesktopHost::DefineMethods() {
    const HostSettings& s = settings_;
    // The value is copied into the handler when it is defined, so this suits only answers that
    // stay the same for the host's whole life.
    auto value = [](HostValue v) { return [v](const HostArgs&) { return HostResult::Value(v); }; };
    auto nothing = [](const HostArgs&) { return Done(); };

    // Replies come later: the reply queue is read at the start of the next frame.
    Define("GetUserInfo", {}, [this](const HostArgs&) {
        const auto now = eng::Application::Now().time_since_epoch();
        nlohmann::json info = {
            {"timestamp", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()}};
        PostResponse("106:" + info.dump());
        return Done();
    });
    Define("GetMidValue", {}, [this](const HostArgs&) {
        PostResponse("107:" + settings_.currencyRate);
        return Done();
    });
    Define("GetCheckRewardBridge", {}, [this](const HostArgs&) {
        // Scripted replies go round in order, so two of them answer first, second, first again.
        // While they or the offline setting apply, the programme is not asked and its budget and
        // counters stay as they are.
        const auto& replies = settings_.cashRewardReplies;
        // Scripted replies win; else the simulated programme, unless it is offline.
        std::string reply = !replies.empty()    ? replies[nextCashReply_++ % replies.size()]
                            : settings_.offline ? std::string("0")
                                                : programme_.NextReward();
        PostResponse("104:" + reply);
        return Done();
    });
    Define("GetDailyChallengeRewardBridge", {kInt}, [this](const HostArgs&) {
        PostResponse("108:" + settings_.dailyChallengeReply);
        return Done();
    });

    Define("GetLuckyDogSwitchBridge", {}, value(s.cashReward));
    Define("IsLuckyDogReadyBridge", {}, value(s.cashReward));
    Define("IsLuckyDogSlotReadyBridge", {}, value(true));
    // True when the slot screen opens; not over an ad or a screen already showing.
    Define("ShowLuckyDogSlotBridge", {},
           [this](const HostArgs&) { return HostResult::Value(!coversGame() && slot_.Open()); });
    // Worked out at each call, unlike the fixed answers around it, because the balance grows with
    // every cash reward and slot bonus.
    Define("GetCheckBridge", {}, [this](const HostArgs&) { return HostResult::Value(CashText()); });
    Define("GetVersionCodeBridge", {}, value(int32_t{s.versionCode}));
    Define("GetVersionNameBridge", {}, value(s.versionName));
    Define("GetVersionCodeABBridge", {}, value(s.versionCodeAB));
    Define("GetLevelTargetABBridge", {}, value(s.levelTargetAB));
    Define("GetCloseDelayTimeABBridge", {}, value(s.closeDelayAB));
    Define("GetFaildIndex", {}, value(int32_t{0}));
    Define("GetQuizTypeBridge", {}, value(int32_t{0}));
    Define("GetDevicesInfoBridge", {}, value(s.devicesInfo));
    Define("GetTreasureDataBridge", {}, value(std::string()));

    // A configured address opens even while something covers the game; the built-in page is shown
    // only when nothing does. The game gets the same plain result in each case.
    Define("ShowLuckyDogDetailBridge", {}, [this](const HostArgs&) {
        if (!settings_.programmePage.empty()) return OpenPage(settings_.programmePage, "programme");
        // Without an address the desktop shows its own page of the programme.
        if (!coversGame()) detail_ = true;
        return Done();
    });
    Define("GetCheckViewBridge", {}, [this](const HostArgs&) {
        if (!settings_.cashOutPage.empty()) return OpenPage(settings_.cashOutPage, "cash-out");
        // Without an address the desktop shows its own cash-out screen.
        if (!coversGame()) cashOut_ = true;
        return Done();
    });

    Define("Upload103Bridge", {kText, kText, kText, kText, kText}, [this](const HostArgs& a) {
        analytics_.Append(TextArg(a, 0), TextArg(a, 1), TextArg(a, 2), TextArg(a, 3),
                          TextArg(a, 4));
        return Done();
    });
    Define("QuitGameBridge", {}, [this](const HostArgs&) {
        // SetQuitHandler may have stored an empty function, and calling one would throw.
        if (quit_) quit_();
        return Done();
    });

    // These have nothing to do on the desktop, but defining them makes the call succeed instead of
    // ending in NotFound. Their arguments are still checked.
    Define("EnterGameBridge", {}, nothing);
    Define("AcceptPrivacyBridge", {}, nothing);
    Define("DeletePrivacyBridge", {}, nothing);
    Define("ShowInfoWidgetBridge", {}, nothing);
    Define("ShareBridge", {kText}, nothing);
    Define("Demo1Bridge", {kInt}, nothing);
    Define("ChangeLanguageBridge", {kText}, nothing);
}

// Looks at the ad overlay alone: the slot, programme and cash-out screens count as Nothing here,
// although coversGame() includes them.
AdRules::Showing DesktopHost::Showing() const {
    if (!overlay_.visible()) return AdRules::Showing::Nothing;
    return overlay_.kind() == AdOverlay::Kind::RewardedVideo ? AdRules::Showing::RewardedVideo
                                                             : AdRules::Showing::FullScreenAd;
}

void DesktopHost::DefineAdMethods() {
    Define("WatchVideoBridge", {}, [this](const HostArgs&) {
        // The returned bool only tells whether the video started. Whether it was watched follows
        // later as a posted reply from Finish, reached through Update or CloseAd.
        const AdRules::VideoAnswer answer = AdRules::WatchVideo(Showing());
        if (answer.replyClosed) PostResponse(AdRules::VideoReply(false));
        if (!answer.show) return HostResult::Value(false);
        return HostResult::Value(overlay_.Show(AdOverlay::Kind::RewardedVideo, kVideoTitle));
    });
    Define("IsVideoHasLoadBridge", {}, [](const HostArgs&) { return HostResult::Value(true); });
    Define("PlayAdsBridge", {kInt}, [this](const HostArgs& a) {
        if (AdRules::FullAdDue(settings_, std::get<int32_t>(a[0]), Showing()))
            overlay_.Show(AdOverlay::Kind::FullScreenAd, kFullAdTitle);
        return Done();
    });
    Define("SetBannerActiveBridge", {kBool}, [this](const HostArgs& a) {
        banner_ = AdRules::BannerShown(settings_, std::get<bool>(a[0]));
        return Done();
    });
}

std::optional<int64_t> DesktopHost::CashCents() const {
    // "12.50" and the like, plus what was paid; nothing for any other text.
    const std::string& base = settings_.cash;
    // Without a dot, substr takes the whole text and the cents become "00". So "12" gives 1200 and
    // "12.50" gives 1250, while "12.5" and ".50" give no amount.
    const size_t dot = base.find('.');
    const std::string whole = base.substr(0, dot);
    const std::string part = dot == std::string::npos ? "00" : base.substr(dot + 1);
    // At most 14 digits pass, so std::stoll cannot throw and the multiplication by 100 stays well
    // within 64 bits.
    auto digits = [](const std::string& t) {
        return !t.empty() && t.size() < 15 &&
               t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(whole) || part.size() != 2 || !digits(part)) return std::nullopt;
    return std::stoll(whole) * 100 + std::stoll(part) + programme_.earnedCents();
}

std::string DesktopHost::CashText() const {
    // Until something has been paid, the setting is shown exactly as written: "12" stays "12", and
    // becomes "12.35" after a first reward of 35 cents.
    if (programme_.earnedCents() == 0) return settings_.cash;
    // Any other text than a dollar amount is shown as it is.
    const auto cents = CashCents();
    return cents ? CashProgramme::Dollars(*cents) : settings_.cash;
}

HostResult DesktopHost::OpenPage(const std::string& url, const char* what) {
    if (url.empty()) {
        eng::Log::Info(std::string("the ") + what + " page is not available on the desktop");
    } else {
        eng::Application::OpenURL(url);
    }
    return Done();
}

void DesktopHost::Update(float dt) {
    const SlotOverlay::Sounds sounds = slot_.Update(dt);
    if (sounds.tick || sounds.stops > 0) {
        // Both clips are loaded at the first sound. One that comes back null is tried again at the
        // next sound, and PlaySlotSound skips it until then.
        if (!spinTick_) spinTick_ = eng::AudioClip::Load(kSpinTick);
        if (!spinStop_) spinStop_ = eng::AudioClip::Load(kSpinStop);
        if (sounds.tick) PlaySlotSound(spinTick_, kSpinTick, 0.4f);
        // Reels that stop in the same update share one stop sound.
        if (sounds.stops > 0) PlaySlotSound(spinStop_, kSpinStop, 0.7f);
    }
    programme_.PayBonus(slot_.TakeBonus());
    // The kind is read before the overlay moves on, so Finish judges the ad that was showing even
    // if this step ends it.
    const AdOverlay::Kind kind = overlay_.kind();
    Finish(overlay_.Update(dt), kind);
}

// The slot's sounds are effects like the game's: the effects switch and volume reach them in
// the engine, and the run's sound counts list them.
void DesktopHost::PlaySlotSound(const std::shared_ptr<eng::AudioClip>& clip, const char* path,
                                float volume) {
    if (!clip) return;
    eng::SoundCounts::Count(path);
    eng::AudioDevice::Play(clip->chunk(), false, volume, eng::AudioGroup::Effects);
}

void DesktopHost::CloseAd() {
    const AdOverlay::Kind kind = overlay_.kind();
    Finish(overlay_.Close(), kind);
}

// Only a rewarded video owes the game a reply; a full-screen ad ends silently. Any outcome other
// than Watched is reported as not watched.
void DesktopHost::Finish(AdOverlay::Outcome outcome, AdOverlay::Kind kind) {
    if (outcome == AdOverlay::Outcome::None || kind != AdOverlay::Kind::RewardedVideo) return;
    PostResponse(AdRules::VideoReply(outcome == AdOverlay::Outcome::Watched));
}
