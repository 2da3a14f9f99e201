// Costs of the engine's frame: an empty scene, 500 active components, routine resumes, and the
// pool's spawn and give-back. Each reports heap allocations per iteration in steady state.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"
#include "game/arena/object_pool.h"

namespace {

// Small on purpose: both overrides do one addition, so a frame's figure is mostly the engine's
// cost of reaching them.
class Spinner : public eng::Component {
    ORB_COMPONENT(Spinner)
  public:
    float angle = 0;
    void Update() override { angle += 1; }
    void FixedUpdate() override { angle -= 0.5f; }
};

// Never finishes, and writes through the raw pointer after each wait, so the counter must outlive
// every resume.
eng::Routine Forever(int* ticks) {
    for (;;) {
        co_await eng::NextFrame{};
        ++*ticks;
    }
}

// The world is shared by the whole process; without the reset, objects of an earlier benchmark
// would be counted in the next.
void Fresh() {
    eng::Log::SetEchoToStderr(false);
    eng::World::Reset();
}

// The allocation count starts after the warm-up, so what the first 120 runs of the body allocate
// is left out.
template <class F>
void Measure(benchmark::State& state, F&& body) {
    for (int i = 0; i < 120; ++i) body();  // warm up to steady state
    long long before = g_allocations.load();
    for (auto _ : state) body();
    // Read after the loop, when the iteration count is complete; 3 allocations in 1000 iterations
    // show as 0.003.
    state.counters["allocs/iter"] = static_cast<double>(g_allocations.load() - before) /
                                    static_cast<double>(state.iterations());
}

void BM_EmptySceneFrame(benchmark::State& state) {
    Fresh();
    Measure(state, [] { eng::World::Get().Frame(1.0f / 60); });
}
BENCHMARK(BM_EmptySceneFrame);

void BM_Frame500Components(benchmark::State& state) {
    Fresh();
    for (int i = 0; i < 100; ++i) {
        auto* go = eng::World::Get().CreateObject("obj");
        for (int j = 0; j < 5; ++j) go->AddComponent<Spinner>();
    }
    Measure(state, [] { eng::World::Get().Frame(1.0f / 60); });
}
BENCHMARK(BM_Frame500Components);

void BM_RoutineResume100(benchmark::State& state) {
    Fresh();
    int ticks = 0;
    auto* owner = eng::World::Get().CreateObject("host")->AddComponent<Spinner>();
    for (int i = 0; i < 100; ++i) owner->StartCoroutine(Forever(&ticks));
    Measure(state, [] {
        // Resumes directly instead of through a whole frame, which keeps component updates out of
        // the time.
        eng::World::Get().routines().Resume();
        eng::Time::BeginFrame(1.0f / 60);
    });
    // A running total that includes the warm-up, not a rate per iteration.
    state.counters["resumes"] = ticks;
}
BENCHMARK(BM_RoutineResume100);

void BM_PoolSpawnUnspawn1000(benchmark::State& state) {
    Fresh();
    eng::Paths::SetResourceDir(ORB_TEST_RESOURCES);
    eng::World::Get().LoadSceneNow("Init");
    auto* templ = eng::World::Get().CreateObject("bullet");
    templ->AddComponent<Spinner>();
    templ->SetActive(false);
    // Sized before measuring, so the body only overwrites slots and the vector adds no
    // allocations.
    std::vector<eng::GameObject*> out(1000);
    Measure(state, [&] {
        // All 1000 are out before the first goes back, so one iteration's figures cover 1000
        // pairs.
        for (auto& go : out) go = ObjectPool::Instance().Spawn(templ, {0, 0, 0}, 0);
        for (auto* go : out) ObjectPool::Instance().UnSpawn(go);
    });
}
BENCHMARK(BM_PoolSpawnUnspawn1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
