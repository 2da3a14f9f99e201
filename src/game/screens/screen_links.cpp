// The screens' answers to the run's flow (game/session/run_links.h).
#include <string>
#include <utility>

#include "game/screens/die_dialog.h"
#include "game/screens/help_view.h"
#include "game/screens/level_pass_dialogs.h"
#include "game/screens/pause_dialog.h"
#include "game/screens/scene_change.h"
#include "game/session/run_links.h"
#include "game/ui/ui_mgr.h"

namespace {

const bool kLinked = [] {
    RunLinks& links = RunLinks::Get();
    links.openPassDialog = [](int savedLevel) { LevelPassDialogs::OpenPassDialog(savedLevel); };
    links.openChapterStart = [] { return LevelPassDialogs::OpenChapterStart(); };
    links.openDieDialog = [](std::string level, std::string score, float progress) {
        // A pause tapped in the very frame of the touch is already up: it goes at once, or its
        // time scale of 0 would hold the defeat dialog's game-time delay (and the run) for good.
        if (UIMgr* ui = UIMgr::Instance()) {
            auto* pause = UIMgr::GetView<PauseDialog>();
            if (ui->currentView() == pause) pause->AfterClose();
        }
        UIMgr::GetView<DieDialog>()->Open(std::move(level), std::move(score), progress);
    };
    links.openHelp = [] { UIMgr::GetView<HelpView>()->Open(nullptr); };
    links.fadeAndLoad = [](std::string scene) {
        return SceneChange::FadeAndLoad(std::move(scene));
    };
    return true;
}();

}  // namespace
