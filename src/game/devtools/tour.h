#pragma once
// The screenshot tour (--tour DIR): while the game runs headless (mostly with the bot playing),
// writes a picture of every scene and every view it meets, a little after each appears and
// again later, and eight-frame strips of the first explosion and the first coin pickup.
// Pictures are numbered in the order they were taken: "007_view_DieDialog.png".
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/world.h"

class IView;

class Tour : public eng::WorldSystem {
  public:
    using Shooter = std::function<void(const std::string& path, std::optional<eng::Rect> area)>;

    /// Frames after a scene loads at which it is shot (the arena also later, when busy).
    static constexpr int64_t kSceneShots[] = {30, 120, 400};
    static constexpr int64_t kArenaShots[] = {600, 1800};
    /// Frames after a view becomes current at which it is shot (settled; after an ad; long open).
    static constexpr int64_t kViewShots[] = {40, 170, 600};
    /// Each scene and each view is shot on its first this many appearances.
    static constexpr int kAppearances = 2;
    static constexpr int kStripFrames = 8;

    static Tour& Instance();
    /// Starts shooting into dir (created when missing); false (logged) when it cannot be made.
    bool Start(const std::string& dir, Shooter shoot);
    /// Joins the strips whose frames are all written; last (on the way out) joins every strip
    /// with what it has.
    void Finish(bool last);

    /// Shoots the moment `after` frames from now as name (while the scene stays); nothing
    /// without a tour.
    void ShootIn(int64_t after, const std::string& name);

    /// The numbered pictures taken so far, in order.
    const std::vector<std::string>& taken() const { return taken_; }

    void AfterUpdate() override;

  private:
    static const bool kResetRegistered;  // back as at start-up, out of the world
    /// What a shot shows: it is dropped when its scene or view goes before its frame.
    enum class Of { Scene, View, Strip };
    struct Shot {
        Of of;
        std::string name;  // numbered in the folder, unless path is given
        std::optional<eng::Rect> area;
        std::string path;
    };
    struct Strip {
        std::string name;
        std::vector<std::string> frames;
        float scale = 1;
        int64_t readyAfter = 0;  // the frame of the last picture
    };

    void Plan(int64_t frame, Shot shot);
    void PlanStrip(const std::string& name, int64_t first, int step, std::optional<eng::Rect> area,
                   float scale);
    void WatchArena(int64_t frame);
    void Drop(Of of);
    std::string NextPath(const std::string& name);

    std::string dir_;
    Shooter shoot_;
    bool started_ = false;
    std::multimap<int64_t, Shot> planned_;
    std::vector<Strip> strips_;
    std::vector<std::string> taken_;
    std::map<std::string, int> seen_;
    std::string loadedScene_;
    const IView* lastView_ = nullptr;
    int64_t destroyed_ = 0, collected_ = 0;
    bool explosionShot_ = false, coinShot_ = false;
};
