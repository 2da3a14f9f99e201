// The config loader: the tuning lookup every reader repeats, and a cold start that reads,
// descrambles and parses every shipped table.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/config/audio_cfg.h"
#include "game/config/config_mgr.h"
#include "game/config/global_cfg.h"
#include "game/config/lottery_cfg.h"

namespace {

void UseBuiltResources() {
    eng::Log::SetEchoToStderr(false);
    eng::Paths::SetResourceDir(ORB_TEST_RESOURCES);
}

// ConfigMgr.Instance.Global, as the upgrade panel and the coins read it. Target: <= 100 ns.
void BM_ConfigMgrInstanceGlobal(benchmark::State& state) {
    UseBuiltResources();
    if (!ConfigMgr::Instance().Global()) {
        state.SkipWithError("no GlobalCfg row 1 in the built resources");
        return;
    }
    for (auto _ : state) {
        const GlobalCfg* global = ConfigMgr::Instance().Global();
        benchmark::DoNotOptimize(global);
    }
}
BENCHMARK(BM_ConfigMgrInstanceGlobal);

// A fresh manager loading all four tables from disk. Target: <= 2 ms.
void BM_ColdLoadAllTables(benchmark::State& state) {
    UseBuiltResources();
    for (auto _ : state) {
        ConfigMgr mgr;  // reads MessageCfg
        benchmark::DoNotOptimize(mgr.GetAllConfig<GlobalCfg>());
        benchmark::DoNotOptimize(mgr.GetAllConfig<AudioCfg>());
        benchmark::DoNotOptimize(mgr.GetAllConfig<LotteryCfg>());
    }
}
BENCHMARK(BM_ColdLoadAllTables)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
