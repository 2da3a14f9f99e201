#include "game/bridge/host_reply_system.h"

#include "engine/core/log.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/platform_to_game.h"
#include "game/bridge/text_preview.h"
#include "host/seam/native_host.h"

void HostReplySystem::Deliver() {
    std::shared_ptr<NativeHost> host = GameToPlatform::AppObject();
    if (!host) return;
    for (const HostMessage& message : host->TakeMessages()) {
        // A listener may load a scene or destroy the receiver: look it up for every message.
        PlatformToGame* receiver = PlatformToGame::Instance();
        if (!receiver) {
            eng::Log::Error("host message " + PreviewText(message.method, 80) + "(" +
                            PreviewText(message.text, 80) + ") dropped: no receiver");
            continue;
        }
        receiver->Receive(message);
    }
}
