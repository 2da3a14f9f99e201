// Feeds arbitrary bytes to the table loader as a scrambled table file: UTF-8 decoding, trimming,
// descrambling, JSON parsing and the rows' field readers. The first byte picks the table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "game/config/audio_cfg.h"
#include "game/config/config_mgr.h"
#include "game/config/global_cfg.h"
#include "game/config/lottery_cfg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::Log::SetEchoToStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    ConfigMgr& mgr = ConfigMgr::Instance();
    switch (data[0] % 3) {
        case 0:
            mgr.LoadConfig<GlobalCfg>(GlobalCfg::kTableName, bytes);
            (void)mgr.Global();
            break;
        case 1:
            mgr.LoadConfig<AudioCfg>(AudioCfg::kTableName, bytes);
            break;
        default:
            mgr.LoadConfig<LotteryCfg>(LotteryCfg::kTableName, bytes);
            break;
    }
    return 0;
}
