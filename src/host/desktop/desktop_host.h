#pragma once
// What a player on a PC gets in place of the phone's host: answers from the host settings,
// rewarded videos and full-screen ads as overlays (AdOverlay), a banner flag, analytics in
// analytics.jsonl in the data folder, pages in the browser, and quitting.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "host/desktop/ad_overlay.h"
#include "host/desktop/ad_rules.h"
#include "host/desktop/analytics_log.h"
#include "host/desktop/cash_programme.h"
#include "host/desktop/host_settings.h"
#include "host/desktop/slot_overlay.h"
#include "host/seam/native_host.h"

class DesktopHost : public NativeHost {
  public:
    /// programmeFile: where the simulated cash-reward programme keeps what it paid (empty: in
    /// memory only).
    DesktopHost(HostSettings settings, std::filesystem::path analyticsFile,
                std::filesystem::path programmeFile = {});

    /// The host the game installs: settings from HostSettings::Load(settingsFile) (empty: the
    /// shipped file and the player's own), analytics into the data folder.
    static std::shared_ptr<DesktopHost> Create(const std::filesystem::path& settingsFile = {});

    HostResult Call(std::string_view method, const HostArgs& args) override;

    /// Advances the showing ad by dt seconds of real time; posts the video's reply when it ends.
    void Update(float dt);
    /// The close button of the rewarded video: replies "103:0".
    void CloseAd();

    const AdOverlay& overlay() const { return overlay_; }
    /// Whether an ad or one of the programme's screens covers the whole game (the game gets no
    /// input meanwhile).
    bool coversGame() const { return overlay_.visible() || slot_.visible() || detail_ || cashOut_; }
    /// The programme's slot screen (ShowLuckyDogSlotBridge).
    const SlotOverlay& slot() const { return slot_; }
    void CloseSlot() { slot_.Close(); }
    /// The programme's page (ShowLuckyDogDetailBridge without a programmePage address).
    bool detailShown() const { return detail_; }
    void CloseDetail() { detail_ = false; }
    /// The cash-out screen (GetCheckViewBridge without a cashOutPage address).
    bool cashOutShown() const { return cashOut_; }
    void CloseCashOut() { cashOut_ = false; }
    bool bannerVisible() const { return banner_; }
    const HostSettings& settings() const { return settings_; }
    const AnalyticsLog& analytics() const { return analytics_; }
    AnalyticsLog& analytics() { return analytics_; }
    CashProgramme& programme() { return programme_; }
    /// The cash balance text: the settings' "cash" plus what the programme paid.
    std::string CashText() const;
    /// The same balance in cents; none when the settings' "cash" is not a dollar amount.
    std::optional<int64_t> CashCents() const;

    /// What QuitGameBridge does; by default flushes the preference store and ends the loop.
    void SetQuitHandler(std::function<void()> quit) { quit_ = std::move(quit); }

    static constexpr const char* kVideoTitle = AdRules::kVideoTitle;
    static constexpr const char* kFullAdTitle = AdRules::kFullAdTitle;

  protected:
    using Handler = std::function<HostResult(const HostArgs&)>;
    /// Defines (or redefines) a method: the kinds of its arguments (HostValue indices, checked
    /// before run is called) and what it does.
    void Define(std::string name, std::vector<size_t> kinds, Handler run);

  private:
    struct Method {
        std::vector<size_t> kinds;  // HostValue indices of the arguments
        Handler run;
    };
    /// What of the desktop's own ads covers the game.
    AdRules::Showing Showing() const;
    void DefineMethods();
    void DefineAdMethods();
    HostResult OpenPage(const std::string& url, const char* what);
    void PlaySlotSound(const std::shared_ptr<eng::AudioClip>& clip, const char* path, float volume);
    void Finish(AdOverlay::Outcome outcome, AdOverlay::Kind kind);

    HostSettings settings_;
    AnalyticsLog analytics_;
    CashProgramme programme_;
    AdOverlay overlay_;
    SlotOverlay slot_;
    // The slot screen's reel tick and stop, loaded on the first spin.
    static constexpr const char* kSpinTick = "Audio/spin_tick";
    static constexpr const char* kSpinStop = "Audio/spin_stop";
    std::shared_ptr<eng::AudioClip> spinTick_, spinStop_;
    bool detail_ = false;
    bool cashOut_ = false;
    bool banner_ = false;
    size_t nextCashReply_ = 0;
    std::function<void()> quit_;
    std::map<std::string, Method, std::less<>> methods_;
};
