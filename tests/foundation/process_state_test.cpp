// One reset for the whole process: every piece of process-wide state goes back to its start-up
// value, stage by stage.
#include "engine/core/process_state.h"

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "game/core/run_stats.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/storage/time_mgr.h"
#include "support/process_fixture.h"

namespace {

std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
}

// What a reset of each stage finds of the world's objects.
void Note(const char* stage) {
    Seen().push_back(std::string(stage) +
                     (eng::World::Get().Find("watched") ? " sees the object" : " after it"));
}
ORB_REGISTER_RESET(ResetStage::Services, [] { Note("services"); });
ORB_REGISTER_RESET(ResetStage::Observers, [] { Note("observers"); });
ORB_REGISTER_RESET(ResetStage::State, [] { Note("state"); });

class ProcessStateTest : public ProcessTest {};

TEST_F(ProcessStateTest, ObserversLetGoWhileTheObjectsLiveAndServicesGoLast) {
    eng::World::Get().CreateObject("watched");
    Seen().clear();
    eng::ResetProcessState();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"observers sees the object", "state after it",
                                                "services after it"}));
}

TEST_F(ProcessStateTest, EveryStateComesBackAsAtStartUp) {
    eng::Time::SetTimeScale(0);
    Frames(3);
    eng::Screen::SetSize(1080, 1920);
    eng::Input::PointerDown({0.5f, 0.5f});
    eng::Application::Quit();
    GameModel::Instance().SetVariable_b(9);
    GameManager::endlessRun = true;
    RunStats::Get().score = 12;
    TimeMgr::Instance().isUseNetTime = true;
    eng::PlayerPrefs::SetInt("kept", 1);
    eng::PlayerPrefs::Flush();
    eng::World::Get().CreateObject("left over");

    eng::ResetProcessState();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(eng::Time::frameCount(), 0);
    EXPECT_EQ(eng::Screen::width(), 720);
    EXPECT_FALSE(eng::Input::GetMouseButton(0));
    EXPECT_FALSE(eng::Application::quitRequested());
    EXPECT_EQ(GameModel::Instance().Variable_b(), 5);
    EXPECT_FALSE(GameManager::endlessRun);
    EXPECT_EQ(RunStats::Get().score, 0);
    EXPECT_FALSE(TimeMgr::Instance().isUseNetTime);
    EXPECT_TRUE(eng::World::Get().roots().empty());
    // The store was closed; the saved entry is read back from the file.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("kept"), 1);
}

}  // namespace
