// The busy arena in-process (about 40 balls, 140 bullets in flight, the bot at the cannon):
// one whole frame, one physics step, and the heap allocations per frame after the first ten
// seconds of play.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "game/arena/enemies.h"
#include "game/core/run_stats.h"
#include "game/devtools/arena_launch.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void Frame() {
    eng::World::Get().Frame(kFrame);
    eng::Input::BeginFrame();
}

/// The busy arena after its first ten seconds.
void BusyArena() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    eng::Log::SetEchoToStderr(false);
    eng::Paths::SetResourceDir(ORB_TEST_RESOURCES);
    eng::Random::Seed(1);
    PrepareScenario("busy");
    StartAutoplay();
    eng::World::Get().LoadSceneNow("main");
    for (int i = 0; i < 600; ++i) Frame();
}

/// A simulated minute after the first ten seconds: heap allocations per frame. Runs first, on
/// the arena as it is at ten seconds.
void BM_BusyAllocationsPerFrame(benchmark::State& state) {
    BusyArena();
    for (auto _ : state) {
        const long long before = g_allocations.load();
        constexpr int kFrames = 60 * 60;
        for (int i = 0; i < kFrames; ++i) Frame();
        state.counters["allocs/frame"] =
            static_cast<double>(g_allocations.load() - before) / kFrames;
    }
}
BENCHMARK(BM_BusyAllocationsPerFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BusyFrame(benchmark::State& state) {
    BusyArena();
    const long long before = g_allocations.load();
    for (auto _ : state) Frame();
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) /
                                     static_cast<double>(state.iterations());
    state.counters["balls"] = static_cast<double>(Enemies::Active().size());
    state.counters["update list"] =
        static_cast<double>(eng::World::Get().frameListSize(eng::FrameList::Update));
}
// Fixed counts keep the arena near its 40 balls (splits make it grow as play goes on).
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

void BM_BusyPhysicsStep(benchmark::State& state) {
    BusyArena();
    eng::PhysicsSystem& physics = eng::PhysicsSystem::Instance();
    for (auto _ : state) {
        // The game goes on between the measured steps, so the scene stays busy.
        state.PauseTiming();
        Frame();
        state.ResumeTiming();
        eng::Time::BeginFixedStep();
        physics.FixedStep();
        eng::Time::EndFixedStep();
    }
    state.counters["bodies"] = static_cast<double>(physics.simulatedBodyCount());
}
BENCHMARK(BM_BusyPhysicsStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
