// One reset for the whole process: every piece of process-wide state goes back to its start-up
// value, stage by stage.
#include "engine/core/process_state.h"

#include <gmock/gmock.h>

#include <algorithm>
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

// The resets registered here append to one shared list, and the first tests compare it with the
// order in which a process reset should have run them. The expected order is observers, state,
// then services, with the world's objects gone between the first two. The last test instead
// changes engine and game state, resets once and checks the starting values. The list is static
// and none of these resets empties it, so a test clears it just before the reset it measures.
std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
}

// What a reset of each stage finds of the world's objects.
void Note(const char* stage) {
    // The lookup goes by name, so a test must create an object called "watched" to get "sees the
    // object"; without one, even the observers stage reads "after it".
    Seen().push_back(std::string(stage) +
                     (eng::World::Get().Find("watched") ? " sees the object" : " after it"));
}
ORB_REGISTER_RESET(ResetStage::Services, "test services", [] {
    Note("services");
    // The tests' layer goes before the engine's: the screen is not reset yet.
    Seen().push_back("screen " + std::to_string(eng::Screen::width()));
});
ORB_REGISTER_RESET(ResetStage::Observers, "test observers", [] { Note("observers"); });
// Registered in the other order than declared.
ORB_REGISTER_RESET(ResetStage::State, "test state, second", [] { Seen().push_back("second"); });
ORB_REGISTER_RESET(ResetStage::State, "test state", [] { Note("state"); });
// The order is declared by name, and within the state stage it wins over registration: "test
// state" runs first although "second" was registered before it.
ORB_DECLARE_RESET_ORDER(2, "test observers", "test state", "test state, second", "test services");

class ProcessStateTest : public ProcessTest {};

TEST_F(ProcessStateTest, StagesRunInTheirOrderAndEachStageInTheDeclaredOne) {
    eng::World::Get().CreateObject("watched");
    eng::Screen::SetSize(1080, 1920);
    Seen().clear();
    eng::ResetProcessState();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"observers sees the object", "state after it",
                                                "second", "services after it", "screen 1080"}));
}

TEST_F(ProcessStateTest, EveryResetOfTheGameIsInTheDeclaredOrderOnce) {
    // This also covers the resets registered above, so a new one needs a place in a declared order
    // or this test fails.
    EXPECT_THAT(eng::ResetOrderProblems(), ::testing::IsEmpty());
}

TEST_F(ProcessStateTest, AResetInNoOrderRunsLastInItsStageAndIsNamedOnce) {
    eng::RegisterReset(eng::ResetStage::State, "undeclared",
                       [] { Seen().push_back("undeclared"); });
    EXPECT_THAT(eng::ResetOrderProblems(),
                ::testing::ElementsAre("the reset \"undeclared\" is in no order"));
    Seen().clear();
    eng::ResetProcessState();
    // Two resets in a row show that the undeclared one runs each time, after "second", while the
    // complaint about it is logged once.
    eng::ResetProcessState();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"observers after it", "state after it", "second",
                                                "undeclared", "services after it", "screen 720",
                                                "observers after it", "state after it", "second",
                                                "undeclared", "services after it", "screen 720"}));
    EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                            [](const std::string& line) {
                                return line.find("\"undeclared\" is in no declared order") !=
                                       std::string::npos;
                            }),
              1);
}

TEST_F(ProcessStateTest, EveryStateComesBackAsAtStartUp) {
    eng::Time::SetTimeScale(0);
    // Frames must run first, or the later check for a frame count of 0 would prove nothing.
    Frames(3);
    eng::Screen::SetSize(1080, 1920);
    // The pointer is never released here, so only the reset can let the button go.
    eng::Input::PointerDown({0.5f, 0.5f});
    eng::Application::Quit();
    GameModel::Instance().SetVariable_b(9);
    GameManager::endlessRun = true;
    RunStats::Get().score = 12;
    TimeMgr::Instance().isUseNetTime = true;
    eng::PlayerPrefs::SetInt("kept", 1);
    // The entry is flushed before the reset because saved preferences, unlike the other state
    // here, must survive it.
    eng::PlayerPrefs::Flush();
    eng::World::Get().CreateObject("left over");

    eng::ResetProcessState();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(eng::Time::frameCount(), 0);
    EXPECT_EQ(eng::Screen::width(), 720);
    EXPECT_FALSE(eng::Input::GetMouseButton(0));
    EXPECT_FALSE(eng::Application::quitRequested());
    // The starting value is 5, so a reset that merely zeroed the model would fail here, as it
    // would for the time scale of 1 and the width of 720.
    EXPECT_EQ(GameModel::Instance().Variable_b(), 5);
    EXPECT_FALSE(GameManager::endlessRun);
    EXPECT_EQ(RunStats::Get().score, 0);
    EXPECT_FALSE(TimeMgr::Instance().isUseNetTime);
    EXPECT_TRUE(eng::World::Get().roots().empty());
    // The store was closed; the saved entry is read back from the file.
    EXPECT_EQ(eng::PlayerPrefs::GetInt("kept"), 1);
}

}  // namespace
