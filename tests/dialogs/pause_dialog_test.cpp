// The pause: game time stops at once, a tap closes, the time scale ramps back over a second,
// and waits on game time resume where they stopped.
#include "game/screens/pause_dialog.h"

#include "dialogs_fixture.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "game/session/game_manager.h"
#include "game/ui/ui_mgr.h"

namespace {

// Waits like a ball before its explosion: 0.16 s of game time.
class DelayProbe : public eng::Component {
    ORB_COMPONENT(DelayProbe)
  public:
    double doneAt = -1;
    void Begin() { StartCoroutine(Wait()); }

  private:
    eng::Routine Wait() {
        co_await eng::WaitForSeconds(0.16f);
        doneAt = eng::Time::time();
    }
};

class PauseDialogTest : public DialogTest {
  protected:
    static PauseDialog* Pause() { return UIMgr::GetView<PauseDialog>(); }
    /// The player presses the arena's pause button.
    void PressPause() {
        Tap(GameManager::instace()->pause);
        ASSERT_EQ(ui->currentView(), Pause());
    }
};

TEST_F(PauseDialogTest, TimeStopsAtOnceAndIsHalfWayBackHalfASecondAfterTheClose) {
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    PressPause();
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_FALSE(GameManager::instace()->pause->activeSelf());
    const double stopped = eng::Time::time();
    Seconds(2);
    EXPECT_EQ(eng::Time::time(), stopped);
    EXPECT_TRUE(Showing(Pause()));
    EXPECT_FALSE(GameManager::instace()->pause->activeSelf());

    TapAnywhere();  // the press closes; the closing pop takes 0.25 s
    EXPECT_TRUE(Pause()->closing());
    int frames = 0;
    while (Pause()->gameObject()->activeSelf() && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(Pause()->gameObject()->activeSelf());
    EXPECT_EQ(ui->currentView(), nullptr);
    EXPECT_TRUE(GameManager::instace()->pause->activeSelf());
    EXPECT_EQ(eng::Time::timeScale(), 0);
    Seconds(0.5f);
    EXPECT_NEAR(eng::Time::timeScale(), 0.5f, 1e-5f);  // 30 frames of 1/60 s in floats
    Seconds(0.6f);
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(PauseDialogTest, GameTimeWaitStartedBeforeThePauseFinishesAfterIt) {
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    auto* probe = eng::World::Get().CreateObject("probe")->AddComponent<DelayProbe>();
    const double start = eng::Time::time();
    probe->Begin();
    Frames(6);  // 0.1 s of the 0.16 s have gone
    PressPause();
    Seconds(3);
    EXPECT_LT(probe->doneAt, 0) << "no game time passes while paused";
    TapAnywhere();
    Seconds(3);
    ASSERT_GE(probe->doneAt, 0);
    EXPECT_NEAR(probe->doneAt - start, 0.16, 0.02);
}

TEST_F(PauseDialogTest, PauseDuringTheRampHoldsTimeStill) {
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    PressPause();
    TapAnywhere();
    Seconds(0.6f);  // closed, and the ramp is under way
    ASSERT_GT(eng::Time::timeScale(), 0);
    PressPause();
    Seconds(2);
    EXPECT_EQ(eng::Time::timeScale(), 0);
}

}  // namespace

ORB_REGISTER_COMPONENT(DelayProbe);

TEST_F(PauseDialogTest, APauseInTheFrameOfADefeatGoesAndTimeComesBack) {
    ASSERT_NO_FATAL_FAILURE(LoadArena(false));
    PressPause();
    ASSERT_EQ(eng::Time::timeScale(), 0);
    // The ball's touch comes in the same frame as the tap.
    GameManager::instace()->GameOver();
    EXPECT_FALSE(Pause()->gameObject()->activeSelf());
    EXPECT_NE(ui->currentView(), Pause());
    Seconds(1.1f);
    EXPECT_EQ(eng::Time::timeScale(), 1) << "the pause's ramp gave the time back";
}
