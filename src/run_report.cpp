#include "run_report.h"

#include <cmath>

#include "engine/audio/sound_counts.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"
#include "game/core/run_stats.h"
#include "game/devtools/number_overlap_check.h"
#include "game/session/background_shop.h"
#include "game/session/cannon_shop.h"
#include "game/session/game_manager.h"
#include "game/storage/saved_keys.h"

namespace {

/// What the frames cost: main-thread CPU per frame and its drawing part (ms), draws and
/// texture switches per drawn frame, resident memory (MB).
nlohmann::ordered_json FrameFigures(const eng::App& app) {
    const eng::FrameStats& f = app.frameStats();
    auto quantiles = [](const eng::FrameStats::Quantiles& q) {
        auto round = [](double v) { return std::round(v * 1000) / 1000; };
        return nlohmann::ordered_json{
            {"median", round(q.median)}, {"p99", round(q.p99)}, {"max", round(q.max)}};
    };
    const eng::MemoryFigures memory = eng::ReadMemory();
    nlohmann::ordered_json figures = {
        {"renderer", app.rendererName()},
        {"sampledEvery", f.sampledEvery()},
        {"cpuMs", quantiles(f.FrameCpuMs())},
        {"drawCpuMs", quantiles(f.DrawCpuMs())},
        {"drawCallsPerFrame", std::round(f.DrawCallsPerFrame() * 10) / 10},
        {"textureSwitchesPerFrame", std::round(f.TextureSwitchesPerFrame() * 10) / 10},
        {"residentMb", std::round(memory.residentMb * 10) / 10},
        {"peakResidentMb", std::round(memory.peakMb * 10) / 10}};
    // A window's pacing: the time between the starts of frames.
    const eng::FrameStats::Intervals i = f.IntervalsMs();
    if (i.count > 0) {
        auto ms = [](double v) { return std::round(v * 1000) / 1000; };
        figures["intervalMs"] = {{"count", i.count},       {"fps", ms(i.fps)},
                                 {"median", ms(i.median)}, {"stdev", ms(i.stdev)},
                                 {"p99", ms(i.p99)},       {"max", ms(i.max)},
                                 {"over20ms", i.over20ms}};
    }
    return figures;
}

}  // namespace

nlohmann::ordered_json ReportFigures(const eng::App& app) {
    // Fresh: the arena counts its figures on fixed steps, which stand still while paused.
    if (const GameManager* gm = GameManager::instace()) gm->UpdateRunStats();
    const RunStats& s = RunStats::Get();
    nlohmann::ordered_json report = {
        {"frames", app.framesRun()},
        {"simulatedSeconds", app.simulatedSeconds()},
        {"scene", eng::World::Get().sceneName()},
        {"level", s.level},
        {"score", s.score},
        {"coins", s.coins},
        {"ballsSpawned", s.ballsSpawned},
        {"ballsDestroyed", s.ballsDestroyed},
        {"bulletsFired", s.bulletsFired},
        {"coinsCollected", s.coinsCollected},
        {"defeats", s.defeats},
        {"revives", s.revives},
        {"upgradesBought", s.upgradesBought},
        {"coinsSpent", s.coinsSpent},
        {"skillVideosWatched", s.skillVideosWatched},
        {"skillChargesSpent", s.skillChargesSpent},
        {"cannonsOwned", CannonShop::OwnedCount()},
        {"backgroundsOwned", BackgroundShop::OwnedCount()},
    };
    // Sounds started, by family ("hit", "coin", "music", the host's "spin_tick"...).
    report["sounds"] = eng::SoundCounts::All();
    if (const NumberOverlapCheck* check = NumberOverlapCheck::running()) {
        report["numberOverlaps"] = {{"framesChecked", check->framesChecked()},
                                    {"framesWithOverlap", check->framesWithOverlap()},
                                    {"firstOverlapFrame", check->firstOverlapFrame()},
                                    {"wholeNumbersSeen", check->wholeNumbersSeen()}};
    }
    report["frame"] = FrameFigures(app);
    // From the start of the process to its first frame and to its first pictures shown (ms).
    auto ms = [](double seconds) { return std::round(seconds * 10000) / 10; };
    nlohmann::ordered_json presents = nlohmann::ordered_json::array();
    for (double t : app.firstPresentSeconds()) presents.push_back(ms(t));
    report["frame"]["startup"] = {{"firstFrameMs", ms(app.firstFrameSeconds())},
                                  {"presentsMs", presents}};
    // The pixels the renderer's copies held at most at once: a software OpenGL keeps them in
    // the process's memory, over what a bare window takes.
    report["frame"]["textureCopiesPeakMb"] =
        std::round(static_cast<double>(eng::Texture::PeakCopyBytes()) / (1 << 20) * 10) / 10;
    // Where each scene began in the sound output (mixed frames, and so the machine's own pace).
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (const auto& [frame, scene] : s.audioScenes) scenes.push_back({frame, scene});
    report["frame"]["audioScenes"] = scenes;
    return report;
}

nlohmann::ordered_json TimelineFigures(const eng::App& app) {
    nlohmann::ordered_json figures = ReportFigures(app);
    figures.erase("frame");  // timings differ from run to run; the report keeps them
    figures["upgrades"] = {{"fireRate", SavedKeys::Get(SavedKeys::kISpeed)},
                           {"firePower", SavedKeys::Get(SavedKeys::kIPower)},
                           {"coinValue", SavedKeys::Get(SavedKeys::kICoins)},
                           {"fireRateBought", SavedKeys::Get(SavedKeys::kDengjis)}};
    return figures;
}
