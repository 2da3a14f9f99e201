// The arena's answers to the run's flow (game/session/run_links.h).
#include "game/arena/generate_enemies.h"
#include "game/arena/set_up_player.h"
#include "game/session/run_links.h"

namespace {

// Exists for its initializer, which installs the callbacks during static initialization. They look
// up the instances when called and do nothing if there is none.
const bool kLinked = [] {
    RunLinks& links = RunLinks::Get();
    links.forgetAliveBalls = [] {
        if (GenerateEnemies* spawner = GenerateEnemies::instance()) spawner->numberAliveBalls = 0;
    };
    links.showWornCannon = [] {
        if (SetUpPlayer* setUp = SetUpPlayer::instance()) setUp->SetCannon();
    };
    return true;
}();

}  // namespace
