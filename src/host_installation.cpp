/*
 * Ties a host to the game for the object's lifetime: the constructor installs it, attaches its
 * screen and adds the reply system to the world, and the destructor undoes these in reverse.
 */
#include "host_installation.h"

#include "engine/scene/world.h"
#include "game/bridge/game_to_platform.h"

DesktopHostInstallation::DesktopHostInstallation(const std::filesystem::path& settingsFile,
                                                 bool debug)
    : DesktopHostInstallation(DesktopHost::Create(settingsFile), debug) {}

// The screen is built from *host_, so the host must not be null and host_ has to stay declared
// before screen_.
DesktopHostInstallation::DesktopHostInstallation(std::shared_ptr<DesktopHost> host, bool debug)
    : host_(std::move(host)), screen_(*host_) {
    NativeHost::Install(GameToPlatform::kHostClass, host_);
    GameToPlatform::Forget();
    screen_.Attach();
    eng::World::Get().AddSystem(&replies_);
    if (debug) host_->Post({"GameLog", "1"});
}

DesktopHostInstallation::~DesktopHostInstallation() {
    eng::World::Get().RemoveSystem(&replies_);
    screen_.Detach();
    NativeHost::Install(GameToPlatform::kHostClass, nullptr);
    GameToPlatform::Forget();
}
