#include "game/screens/chapter_start_dialog.h"

#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/arena/generate_enemies.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/utils.h"
#include "game/screens/help_view.h"
#include "game/session/level_generator.h"
#include "game/storage/saved_keys.h"
#include "game/ui/text_fit.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(ChapterStartDialog);

// The spawner knows the intro only through its hook.
[[maybe_unused]] static const bool kArenaIntroSet =
    (GenerateEnemies::startArenaIntro = &ChapterStartDialog::ArenaIntro, true);

void ChapterStartDialog::ArenaIntro() {
    if (SavedKeys::Get(SavedKeys::kIsOpenHelp) > 0) {
        UIMgr::GetView<ChapterStartDialog>()->Open();
        return;
    }
    Utils::Upload103(AnalyticsEvent::kHelpShow, {}, HelpShowTab::kArenaIntro);
    SavedKeys::Set(SavedKeys::kIsOpenHelp, 1);
    UIMgr::GetView<HelpView>()->Open([] { UIMgr::GetView<ChapterStartDialog>()->Open(); });
}

void ChapterStartDialog::Init() {
    lb_level = Find<eng::Text>("Panel/lb_level");
    if (lb_level) titleSize_ = lb_level->fontSize();
}

void ChapterStartDialog::OnShow() {
    LevelGenerator::SendSkillEvents();
    SetCannonControl(false);
    if (lb_level) {
        lb_level->SetText("LEVEL" + std::to_string(SavedKeys::Get(SavedKeys::kLevel)));
        // The stars stand beside the title: a long level number makes it smaller, not wider.
        TextFit::ShrinkToWidth(*lb_level, titleSize_, kTitleWidth);
    }
    StopCoroutine(wait_);
    wait_ = WaitForSeconds(kShowSeconds, [this] {
        if (loaded() && gameObject()->activeSelf()) CloseOnce();
    });
    // The arena stays in view behind the card.
    if (eng::GameObject* mask = Find("Mask(Clone)")) {
        if (auto* image = mask->GetComponent<eng::Image>()) image->color.a = 0;
    }
}

void ChapterStartDialog::Update() {
    if (eng::Input::GetMouseButtonDown(0) && loaded() && gameObject()->activeSelf()) CloseOnce();
}

void ChapterStartDialog::CloseOnce() {
    // A tap during the closing animation, or the wait ending then, must not start it again.
    if (!closing()) Close();
}

void ChapterStartDialog::OnClose() {
    // A wait left from this showing must not close the next one early.
    StopCoroutine(wait_);
    wait_ = {};
    if (GenerateEnemies* spawner = GenerateEnemies::instance()) spawner->numberAliveBalls = 0;
    SetCannonControl(true);
}
