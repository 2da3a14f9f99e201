/*
 * Decides whether the rating view comes between a passed level and the next; otherwise control
 * goes straight to the scene's level generator.
 */
#include "game/screens/level_pass_flow.h"

#include "engine/core/log.h"
#include "game/screens/rate_view.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/ui/ui_mgr.h"

namespace LevelPass {

void NextLevel() {
    if (LevelGenerator* level = LevelGenerator::instance()) {
        level->NextLevel();
    } else {
        eng::Log::Error("no level generator in this scene: the next level cannot start");
    }
}

void GoOn() {
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    if (prefs.ShowRateDialog() && prefs.ShowRateDialogDaily()) {
        // Lowered before the view opens, so the next pass skips the prompt until the flag is
        // raised again.
        prefs.SetShowRateDialogDaily(false);
        UIMgr::GetView<RateView>()->Open();
        return;
    }
    NextLevel();
}

}  // namespace LevelPass
