// The preference stores: a cached read of the encrypted store, and a flush of ten changes to
// the SQLite file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/player_prefs_mgr.h"

namespace {

// A preference file in a fresh temporary folder, removed afterwards.
struct TempPrefs {
    TempPrefs() {
        char pattern[] = "/tmp/orb-bench-XXXXXX";
        dir = mkdtemp(pattern);
        eng::ResetProcessState();
        eng::Log::SetEchoToStderr(false);
        eng::PlayerPrefs::Open(dir / "prefs.db");
    }
    ~TempPrefs() {
        eng::ResetProcessState();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

void BM_CachedEncryptedRead(benchmark::State& state) {
    TempPrefs prefs;
    auto& store = PlayerPrefsMgr::Instance();
    store.SetScatteringProps(3);
    for (auto _ : state) benchmark::DoNotOptimize(store.ScatteringProps());
}
BENCHMARK(BM_CachedEncryptedRead);

void BM_FlushTenChanges(benchmark::State& state) {
    TempPrefs prefs;
    std::string keys[10];
    for (int k = 0; k < 10; ++k) keys[k] = "key" + std::to_string(k);
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++n;
        for (int k = 0; k < 5; ++k) eng::PlayerPrefs::SetInt(keys[k], n + k);
        for (int k = 5; k < 10; ++k) eng::PlayerPrefs::SetString(keys[k], std::to_string(n));
        state.ResumeTiming();
        if (!eng::PlayerPrefs::Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushTenChanges)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
