/*
 * Shows the passed level with its score and hides the arena's status strip until it closes. The
 * next-level button hands over to LevelPass::GoOn, where the rating view may come first. The home
 * button advances the saved progress itself and then starts the menu scene.
 */
#include "game/screens/natual_reward_dialog.h"

#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/utils.h"
#include "game/screens/level_pass_flow.h"
#include "game/screens/scene_change.h"
#include "game/session/level_generator.h"
#include "game/storage/saved_keys.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(NatualRewardDialog);

void ShowLevelStatus(bool shown) {
    LevelGenerator* level = LevelGenerator::instance();
    // Both the generator and its strip may be absent; the call then does nothing.
    if (level && level->level_status) level->level_status->SetActive(shown);
}

void NatualRewardDialog::Init() {
    lb_score = Find<eng::Text>("Panel/level_status/score");
    level_left_text = Find<eng::Text>("Panel/level_status/level_left_text");
    btn_NextLevel = Find<UIButton>("Panel/btn_NextLevel");
    btn_backHome = Find<UIButton>("Panel/btn_backHome");
    if (btn_backHome) {
        btn_backHome->OnClick([this](UIButton* b) { OnClickBackHome(b->gameObject()); });
    }
    if (btn_NextLevel) {
        btn_NextLevel->OnClick([this](UIButton* b) { OnClickNextLevel(b->gameObject()); });
    }
}

void NatualRewardDialog::OnShow() {
    // Reads standsInForCashDialog, so whoever opens the dialog must set that flag before Open.
    Utils::Upload103(AnalyticsEvent::kPassShow,
                     standsInForCashDialog ? PassDialog::kCashReward : PassDialog::kPlain);
    const LevelGenerator* level = LevelGenerator::instance();
    // The score is the generator's harderStatusLevel, or 0 when no generator exists.
    if (lb_score) lb_score->SetText(std::to_string(level ? level->harderStatusLevel : 0));
    if (level_left_text) {
        // The saved level is shown as it stands, without adding one: it is still the level just
        // passed.
        level_left_text->SetText("LEVEL " + std::to_string(SavedKeys::Get(SavedKeys::kLevel)));
    }
    ShowLevelStatus(false);
}

void NatualRewardDialog::OnClose() {
    ShowLevelStatus(true);
}

void NatualRewardDialog::OnClickNextLevel(eng::GameObject*) {
    Close();
    Utils::Upload103(AnalyticsEvent::kPassClick, {}, PassClickTab::kPlainNextLevel);
    LevelPass::GoOn();
}

void NatualRewardDialog::OnClickBackHome(eng::GameObject*) {
    Utils::Upload103(AnalyticsEvent::kPassClick, {}, PassClickTab::kPlainBackHome);
    // From saved level 7, kLevel becomes 8 and kHarderLevel becomes LevelTarget(8). The two keys
    // belong together, so change them as a pair.
    const int next = SavedKeys::Get(SavedKeys::kLevel) + 1;
    SavedKeys::Set(SavedKeys::kLevel, next);
    SavedKeys::Set(SavedKeys::kHarderLevel, LevelGenerator::LevelTarget(next));
    // Flushed before the scene change starts, so the new progress is written out before the arena
    // is left.
    eng::PlayerPrefs::Flush();
    SceneChange::Start("menu");
    Close();
}
