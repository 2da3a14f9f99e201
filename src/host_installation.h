#pragma once
// Part of the composition root (beside main.cpp, the one place that sees both the game and the
// desktop host). Everything the desktop game needs of its host, for as long as this object lives:
// the desktop host installed under the host class name, its screen in the frame loop and the
// render layers, and the system that hands the host's messages to the receiver each frame. Make
// it after the app has started (so input is read before the host's screen looks at it) and before
// the first scene loads.
#include <filesystem>
#include <memory>

#include "game/bridge/host_reply_system.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/desktop_host_screen.h"

class DesktopHostInstallation {
  public:
    /// settingsFile: --host-settings, or empty for the shipped file and the player's own.
    /// debug: the host sends the debug switch on (logging, frame rate, log console).
    explicit DesktopHostInstallation(const std::filesystem::path& settingsFile = {},
                                     bool debug = false);
    /// The same for a host made elsewhere (the web edition's, which follows the same rules).
    DesktopHostInstallation(std::shared_ptr<DesktopHost> host, bool debug);
    ~DesktopHostInstallation();
    DesktopHostInstallation(const DesktopHostInstallation&) = delete;
    DesktopHostInstallation& operator=(const DesktopHostInstallation&) = delete;

    DesktopHost& host() { return *host_; }

  private:
    std::shared_ptr<DesktopHost> host_;
    DesktopHostScreen screen_;
    HostReplySystem replies_;
};
