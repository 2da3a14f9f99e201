// Feeds arbitrary host messages to the receiver: the first byte picks the operation, the rest
// is the text. Whatever arrives, the dispatcher must log and go on; listeners wait under every
// notice and register again when called, so replies keep reaching them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/host_reply_system.h"
#include "game/bridge/platform_to_game.h"
#include "host/test/test_host.h"

namespace {

constexpr ENotice kNotices[] = {ENotice::WatchVideo, ENotice::CashReward, ENotice::UserInfo,
                                ENotice::CurrencyRate, ENotice::DailyChallengeReward};

struct Setup {
    std::shared_ptr<TestHost> host = std::make_shared<TestHost>();
    HostReplySystem replies;
    Setup() {
        eng::Log::SetEchoToStderr(false);
        NativeHost::Install(GameToPlatform::kHostClass, host);
        eng::World::Get().AddSystem(&replies);
    }
};

void Listen(PlatformToGame* receiver, ENotice notice) {
    receiver->AddListener(notice, [receiver, notice](const std::string& payload) {
        volatile size_t sink = payload.size();
        (void)sink;
        Listen(receiver, notice);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    static const char* kMethods[] = {"Response", "ResponseAsync", "GameLog", "ShowPrivateDialog",
                                     "Unknown"};
    PlatformToGame* receiver = PlatformToGame::Instance();
    if (!receiver) {
        receiver = eng::World::Get().CreateObject("PlatformToGame")->AddComponent<PlatformToGame>();
        for (ENotice notice : kNotices) Listen(receiver, notice);
    }
    const char* method = kMethods[size ? data[0] % std::size(kMethods) : 0];
    std::string text(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
    setup.host->Post({method, std::move(text)});
    eng::World::Get().Frame(1.0f / 60.0f);
    return 0;
}
