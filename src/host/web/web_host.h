#pragma once
// The web edition's host: the desktop host's rules, settings and screens, with what a browser
// page plays better itself handed to the page's JavaScript: rewarded videos and full-screen ads
// as HTML overlays, and the analytics lines, kept in a bounded store the player can download.
// Links open through the engine (a new tab). The page is reached through a function given at
// construction (src/host/web/web_page.h in a browser; a script in tests).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/desktop/desktop_host.h"

class WebHost : public DesktopHost {
  public:
    /// Calls a method of the page with the arguments as HostValueCodec::EncodeArgs writes them;
    /// answers the page's reply as text (HostValueCodec::ParseReply reads it).
    using Page = std::function<std::string(std::string_view method, const std::string& args)>;

    /// dataDir: the saves' folder (the analytics ids and the programme's file stay there).
    WebHost(HostSettings settings, const std::filesystem::path& dataDir, Page page);
    /// The host the page installs: settings from HostSettings::Load(settingsFile).
    static std::shared_ptr<WebHost> Create(const std::filesystem::path& settingsFile, Page page);

    // The page's methods.
    static constexpr const char* kAdShowing = "adShowing";  // → text: "none", "video", "full"
    static constexpr const char* kShowAd = "showAd";  // text kind, text title, float s → bool
    static constexpr const char* kStoreAnalytics = "storeAnalytics";  // text line → bool

  private:
    /// A call to the page, its answer read and of the kind expected; a garbled answer, or one of
    /// another kind, is logged and fails.
    HostResult AskPage(std::string_view method, const HostArgs& args, size_t kind);
    /// What of the page's ads covers the game; a page that cannot say counts as a full-screen
    /// ad, so that no video starts and a waiting listener is freed.
    AdRules::Showing PageShowing();
    /// Asks the page to show an ad; false when it did not.
    bool ShowOnPage(AdRules::Showing kind);

    Page page_;
};
