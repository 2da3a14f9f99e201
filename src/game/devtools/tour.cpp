/*
 * Turns game events into screenshots through one queue, planned_, keyed by frame number. Scene
 * loads, changes of the current view, rises in the run's counters and ShootIn calls add entries to
 * it, and AfterUpdate hands those due on the current frame to the shoot callback. Strip pictures
 * go into a frames subfolder, and Finish joins them once their last frame has passed. Start must
 * come first, as it sets the folder and the callback and adds the tour to the world; Finish(true)
 * joins strips still waiting at the end.
 */
#include "game/devtools/tour.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/image_strip.h"
#include "engine/scene/world.h"
#include "game/arena/enemies.h"
#include "game/core/run_stats.h"
#include "game/ui/i_view.h"
#include "game/ui/ui_mgr.h"

namespace {
constexpr float kExplosionCrop = 400;  // view pixels around the exploding ball
constexpr float kCoinStripScale = 0.5f;
}  // namespace

Tour& Tour::Instance() {
    static Tour tour;
    return tour;
}

// Leaves the world and starts again as at start-up.
const bool Tour::kResetRegistered = eng::RegisterReset(eng::ResetStage::Observers, "Tour", [] {
    // The tour leaves the world before its state is replaced, and the singleton keeps its address.
    // Planned shots and unjoined strips are dropped, and picture numbers start again at 001.
    Tour& tour = Instance();
    eng::World::Get().RemoveSystem(&tour);
    tour = Tour();
});

bool Tour::Start(const std::string& dir, Shooter shoot) {
    if (started_) return true;
    std::error_code error;
    // Making the subfolder makes dir as well. The error code is tested rather than the return
    // value, which is also false when the folder already exists.
    std::filesystem::create_directories(std::filesystem::path(dir) / "frames", error);
    if (error) {
        eng::Log::Error("tour: cannot make the folder " + dir + ": " + error.message());
        return false;
    }
    dir_ = dir;
    shoot_ = std::move(shoot);
    started_ = true;
    eng::World& world = eng::World::Get();
    world.AddSystem(this);
    world.OnSceneLoaded([this](const std::string& name) { loadedScene_ = name; });
    return true;
}

void Tour::Plan(int64_t frame, Shot shot) {
    planned_.emplace(frame, std::move(shot));
}

void Tour::ShootIn(int64_t after, const std::string& name) {
    if (started_) Plan(eng::Time::frameCount() + after, {Of::Scene, name, {}, {}});
}

void Tour::Drop(Of of) {
    std::erase_if(planned_, [of](const auto& entry) { return entry.second.of == of; });
}

void Tour::PlanStrip(const std::string& name, int64_t first, int step,
                     std::optional<eng::Rect> area, float scale) {
    // Eight pictures span seven steps: with first 100 and step 2 they fall on frames 100 to 114,
    // so readyAfter is 114 and the join comes on frame 115 at the earliest.
    Strip strip{name, {}, scale, first + static_cast<int64_t>(step) * (kStripFrames - 1)};
    for (int i = 0; i < kStripFrames; ++i) {
        std::string path = dir_ + "/frames/" + name + "_" + std::to_string(i) + ".png";
        Plan(first + static_cast<int64_t>(step) * i, {Of::Strip, name, area, path});
        strip.frames.push_back(std::move(path));
    }
    strips_.push_back(std::move(strip));
}

// The number comes from the size of taken_, so the path must be added there before the next call,
// or two pictures share a number.
std::string Tour::NextPath(const std::string& name) {
    char index[8];
    std::snprintf(index, sizeof index, "%03zu", taken_.size() + 1);
    return dir_ + "/" + index + "_" + name + ".png";
}

// Compares the run's counters with those of the previous call, which are stored at the end whether
// or not anything was planned. When no ball fits, explosionShot_ stays false and the next rise
// tries again.
void Tour::WatchArena(int64_t frame) {
    const RunStats& stats = RunStats::Get();
    if (stats.ballsDestroyed > destroyed_ && !explosionShot_) {
        // The first big ball that bursts: its explosion, and the two halves it leaves, close up.
        for (const Enemies* ball : Enemies::Active()) {
            if (ball->alive() || ball->kind() > 2 || !eng::Camera::main()) continue;
            const eng::Vec3 at =
                eng::Camera::main()->WorldToScreenPoint(ball->transform().position());
            // Centres the crop on the ball but keeps it on the screen: at.x 100 gives -100, which
            // becomes 0. std::clamp needs its low bound no higher than its high one, so the screen
            // must measure at least 400 pixels each way. For y, the subtraction from the height
            // turns a distance from the bottom into one from the top.
            const float x =
                std::clamp(at.x - kExplosionCrop / 2, 0.0f, eng::Screen::width() - kExplosionCrop);
            const float y = std::clamp(eng::Screen::height() - at.y - kExplosionCrop / 2, 0.0f,
                                       eng::Screen::height() - kExplosionCrop);
            PlanStrip("explosion", frame, 2, eng::Rect{x, y, kExplosionCrop, kExplosionCrop}, 1);
            // One frame on falls between the strip's pictures at 0 and 2. Marked as Strip, the
            // shot survives a scene or view change; having no path, it is still numbered.
            Plan(frame + 1, {Of::Strip, "arena_split", std::nullopt, {}});
            explosionShot_ = true;
            break;
        }
    }
    if (stats.coinsCollected > collected_ && !coinShot_) {
        PlanStrip("coin_pickup", frame, 6, std::nullopt, kCoinStripScale);
        Plan(frame + 8, {Of::Strip, "arena_coin", std::nullopt, {}});
        coinShot_ = true;
    }
    destroyed_ = stats.ballsDestroyed;
    collected_ = stats.coinsCollected;
}

void Tour::AfterUpdate() {
    const int64_t frame = eng::Time::frameCount();
    Finish(false);
    if (!loadedScene_.empty()) {
        const std::string scene = std::exchange(loadedScene_, {});
        Drop(Of::Scene);
        Drop(Of::View);
        if (++seen_["scene " + scene] <= kAppearances) {
            for (int64_t after : kSceneShots)
                Plan(frame + after, {Of::Scene, "scene_" + scene, {}, {}});
            if (scene == "main") {
                for (int64_t after : kArenaShots)
                    Plan(frame + after, {Of::Scene, "arena_busy", {}, {}});
            }
        }
    }
    UIMgr* ui = UIMgr::Instance();
    const IView* view = ui ? ui->currentView() : nullptr;
    if (view != lastView_) {
        lastView_ = view;
        Drop(Of::View);
        if (view) {
            const std::string name(view->ViewName());
            if (++seen_["view " + name] <= kAppearances) {
                for (int64_t after : kViewShots)
                    Plan(frame + after, {Of::View, "view_" + name, {}, {}});
            }
        }
    }
    WatchArena(frame);
    // Runs after WatchArena because a strip's first picture is due on this very frame. Entries
    // whose frame has already gone by are discarded, not shot late.
    while (!planned_.empty() && planned_.begin()->first <= frame) {
        Shot shot = std::move(planned_.begin()->second);
        const bool now = planned_.begin()->first == frame;
        planned_.erase(planned_.begin());
        if (!now) continue;
        const std::string path = shot.path.empty() ? NextPath(shot.name) : shot.path;
        shoot_(path, shot.area);
        if (shot.path.empty()) taken_.push_back(path);
    }
}

void Tour::Finish(bool last) {
    const int64_t frame = eng::Time::frameCount();
    std::erase_if(strips_, [&](Strip& strip) {
        // The last picture is written while its frame is drawn: join on a later frame.
        if (strip.readyAfter >= frame && !last) return false;
        // A run that ends early leaves a shorter strip.
        std::erase_if(strip.frames, [](const std::string& f) {
            std::error_code error;
            return !std::filesystem::exists(f, error);
        });
        const std::string out = dir_ + "/strip_" + strip.name + ".png";
        if (!strip.frames.empty()) eng::JoinImageStrip(strip.frames, out, strip.scale);
        return true;
    });
}
