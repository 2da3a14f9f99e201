// The first level's lesson: a fresh install's level 1 shows the aim hint and holds its first
// ball until the player presses, so pressing PLAY and then nothing loses nothing; the hint goes
// at the first hit and never comes back.
#include <string>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/arena/aim_hint.h"
#include "game/arena/enemies.h"
#include "game/core/run_stats.h"
#include "game/screens/die_dialog.h"
#include "game/session/game_manager.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

class FirstLevelTest : public ScreenTest {
  protected:
    static eng::GameObject* Hint() { return eng::World::Get().Find("HUD/aimHint"); }
    /// The finger on the first live ball's x, at the cannon's height.
    static void FollowTheBall(bool first) {
        const auto& balls = Enemies::Active();
        float x = 0;
        if (!balls.empty()) x = balls.front()->transform().position().x;
        const eng::Vec3 screen = eng::Camera::main()->WorldToScreenPoint({x, -2.68f, 0});
        const eng::Vec2 at{screen.x / static_cast<float>(eng::Screen::width()), 0.77f};
        eng::Input::BeginFrame();
        if (first) {
            eng::Input::PointerDown(at);
        } else {
            eng::Input::PointerMove(at);
        }
        Frames(1);
    }
};

}  // namespace

TEST_F(FirstLevelTest, PlayThenNothingLosesNothingAndTheFirstHitEndsTheLesson) {
    Load("menu");
    Frames(2);
    GameManager::instace()->StartGame();
    for (int i = 0; i < 180 && eng::World::Get().sceneName() != "main"; ++i) Frames(1);
    ASSERT_EQ(eng::World::Get().sceneName(), "main");
    Frames(2);
    eng::GameObject* hint = Hint();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(AimHint::Showing());

    Seconds(35);
    EXPECT_EQ(RunStats::Get().defeats, 0);
    EXPECT_FALSE(UIMgr::GetView<DieDialog>()->loaded());
    EXPECT_EQ(RunStats::Get().ballsSpawned, 0) << "the first ball waits for the first press";
    EXPECT_TRUE(AimHint::Showing());

    // The first press lets the ball in; the hint stays until a bullet hits it.
    FollowTheBall(true);
    Frames(2);
    EXPECT_EQ(RunStats::Get().ballsSpawned, 1);
    for (int i = 0; i < 600 && SavedKeys::Get(SavedKeys::kAimTaught) == 0; ++i) {
        EXPECT_TRUE(AimHint::Showing());
        FollowTheBall(false);
    }
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kAimTaught), 1) << "a bullet hit within 10 s";
    EXPECT_FALSE(AimHint::Showing());
    Seconds(AimHint::kFadeSeconds + 0.1f);
    EXPECT_FALSE(hint->activeSelf()) << "faded out";
    eng::Input::BeginFrame();
    eng::Input::PointerUp();
    Frames(1);

    // The next visit to the arena is plain.
    Load("main");
    Frames(2);
    EXPECT_FALSE(AimHint::Showing());
    EXPECT_EQ(RunStats::Get().ballsSpawned, 2) << "the first ball comes at once";
}

TEST_F(FirstLevelTest, TheHintTeachesOnlyANewPlayerInTheFormOfTheirScreen) {
    struct Case {
        int taught, level;
        bool touch;
        bool hint;
    };
    const Case cases[] = {
        {0, 0, false, true},   // a fresh install (level 0 reads as 1), desktop
        {0, 1, true, true},    // the same on a touch screen
        {1, 1, false, false},  // a player who has hit a ball
        {0, 3, false, false},  // a player from before the lesson existed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.taught) + " " + std::to_string(c.level));
        SavedKeys::Set(SavedKeys::kAimTaught, c.taught);
        SavedKeys::Set(SavedKeys::kLevel, c.level);
        AimHint::touchFirst = c.touch;
        const int64_t spawned = RunStats::Get().ballsSpawned;
        Load("main");
        Frames(2);
        EXPECT_EQ(AimHint::Showing(), c.hint);
        EXPECT_EQ(RunStats::Get().ballsSpawned - spawned, c.hint ? 0 : 1);
        if (c.hint) {
            EXPECT_EQ(Hint()->Find("mouseForm")->activeSelf(), !c.touch);
            EXPECT_EQ(Hint()->Find("touchForm")->activeSelf(), c.touch);
        }
    }
    AimHint::touchFirst = false;
}
