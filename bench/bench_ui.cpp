// The UI pass on a gallery-sized screen of 200 widgets: layout plus draw-list build per frame,
// with the heap allocations one frame makes once its texts are cached, and the glyph-run cache
// when a text is set again to a value it had.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/glyph_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ui/ui_button.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every allocation; malloc and free underneath, so the pairs match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

eng::GameObject* Node(const char* name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size) {
    eng::GameObject* go = eng::World::Get().CreateObject(name, parent);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
}

// 40 cards of five widgets: a sliced panel, an icon, a title, a number and a button.
std::vector<eng::Text*> BuildScreen() {
    eng::World::Reset();
    eng::Log::SetEchoToStderr(false);
    eng::Paths::SetResourceDir(ORB_TEST_RESOURCES);
    eng::Screen::SetSize(720, 1280);
    eng::GameObject* root = eng::World::Get().CreateObject("Canvas");
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::Canvas>();
    std::vector<eng::Text*> texts;
    for (int i = 0; i < 40; ++i) {
        eng::Vec2 at{-240.0f + (i % 4) * 160, 560.0f - (i / 4) * 120};
        eng::GameObject* card = Node("card", root, at, {150, 110});
        auto* panel = card->AddComponent<eng::Image>();
        panel->SetSprite("UI/panel_inner");
        panel->type = eng::Image::Type::Sliced;
        Node("icon", card, {-40, 10}, {48, 48})
            ->AddComponent<eng::Image>()
            ->SetSprite("UI/icon_coin");
        auto* title = Node("title", card, {20, 30}, {100, 30})->AddComponent<eng::Text>();
        title->SetText("Item " + std::to_string(i));
        auto* value = Node("value", card, {20, 0}, {100, 30})->AddComponent<eng::Text>();
        value->SetText(std::to_string(100 * i) + " <color=#ffc400>coins</color>");
        texts.push_back(value);
        eng::GameObject* btn = Node("btn", card, {0, -35}, {120, 36});
        btn->AddComponent<eng::Image>()->SetSprite("UI/btn_green");
        btn->AddComponent<UIButton>();
    }
    eng::UiSystem::Instance().Build(true);  // first frame: layouts and run pictures
    return texts;
}

void BM_UiFrame200Widgets(benchmark::State& state) {
    BuildScreen();
    auto& ui = eng::UiSystem::Instance();
    ui.Build(true);
    long allocations = 0;
    for (auto _ : state) {
        long before = g_allocations.load(std::memory_order_relaxed);
        ui.Build(true);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(ui.screenList().cmds.data());
    }
    state.counters["draw_cmds"] = static_cast<double>(ui.screenList().cmds.size());
    state.counters["hit_widgets"] = static_cast<double>(ui.hitCount());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    eng::World::Reset();
}
BENCHMARK(BM_UiFrame200Widgets)->Unit(benchmark::kMicrosecond);

// Forty numbers set every frame, alternating between two values: after the first two frames
// no run picture is made again.
void BM_TextsSetAgain(benchmark::State& state) {
    std::vector<eng::Text*> texts = BuildScreen();
    auto& ui = eng::UiSystem::Instance();
    int frame = 0;
    auto setAll = [&] {
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->SetText(std::to_string(frame % 2 ? i : i + 1000));
    };
    for (int warm = 0; warm < 2; ++warm, ++frame) {
        setAll();
        ui.Build(true);
    }
    const size_t cached = eng::GlyphCache::size();
    for (auto _ : state) {
        setAll();
        ui.Build(true);
        ++frame;
    }
    state.counters["new_pictures"] = static_cast<double>(eng::GlyphCache::size() - cached);
    eng::World::Reset();
}
BENCHMARK(BM_TextsSetAgain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
