// The level generator's skills: the two skill buttons with their charge counts, spending a
// charge, and the countdowns of the seconds left, which run on the UI manager so they go on
// across scene changes. A freeze still running when a new arena starts is taken up again.
#include <string>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "game/audio/sound_fx.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/utils.h"
#include "game/core/run_stats.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

namespace {

/// The button group of a count label (its parent).
eng::GameObject* GroupOf(eng::Text* label) {
    return label ? label->gameObject()->parent() : nullptr;
}

void SetActive(eng::GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

/// Starts a countdown on the UI manager in place of the one in slot.
void Restart(eng::RoutineHandle& slot, eng::Routine routine) {
    // The caller has already built the routine. Without a UI manager it is dropped and only the
    // error is logged, so the seconds stay in the model with nothing counting them down.
    UIMgr* ui = UIMgr::Instance();
    if (!ui) {
        eng::Log::Error("skill countdown: no UI manager to run it");
        return;
    }
    // The old countdown has to stop before the new one starts. Two running together would each
    // take a second off the same counter, and the skill would run out twice as fast.
    if (slot) ui->StopCoroutine(slot);
    slot = ui->StartCoroutine(std::move(routine));
}

}  // namespace

void LevelGenerator::SkillFields(eng::FieldVisitor& v) {
    v.Ref("uiblank", uiblank);
    v.Ref("freeze", freeze);
    v.Ref("unFreeze", unFreeze);
    v.Ref("snow_effect", snow_effect);
    v.Ref("lb_ScatteringProps", lb_ScatteringProps);
    v.Ref("lb_FrozenProps", lb_FrozenProps);
    v.Ref("btn_ScatteringProps", btn_ScatteringProps);
    v.Ref("btn_FrozenProps", btn_FrozenProps);
}

// Only the freeze is taken up again here. Its countdown needs a handle to this arena's generator
// to lift the look at the end, while the scattering countdown touches nothing but the model and
// can simply run on.
void LevelGenerator::StartSkills() {
    if (btn_ScatteringProps) btn_ScatteringProps->OnClick([this](UIButton*) { Props1(); });
    if (btn_FrozenProps) btn_FrozenProps->OnClick([this](UIButton*) { Props2(); });
    InitProps();
    if (GameModel::Instance().FrozenProps_t() >= 1) {
        // A freeze started before the scene changed is still running.
        SetFrozenLook(true);
        // The replacement begins with a full one-second wait, so the part of a second already
        // waited by the old countdown is not counted.
        if (UIMgr* ui = UIMgr::Instance())
            Restart(ui->routine2, waitForSeconds2(gameObject()->handle()));
    }
}

void LevelGenerator::InitProps() {
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    const int scattering = prefs.ScatteringProps();
    const int frozen = prefs.FrozenProps();
    // A group without charges is hidden and its label keeps the old number, so 0 is never written.
    SetActive(GroupOf(lb_ScatteringProps), scattering > 0);
    if (scattering > 0 && lb_ScatteringProps)
        lb_ScatteringProps->SetText(std::to_string(scattering));
    if (frozen >= 1 && lb_FrozenProps) lb_FrozenProps->SetText(std::to_string(frozen));
    SetActive(GroupOf(lb_FrozenProps), frozen >= 1);
    SetActive(uiblank, scattering > 0 || frozen >= 1);
}

// The freeze and release areas are always set to opposite states, so a finished call never leaves
// both on or both off.
void LevelGenerator::SetFrozenLook(bool frozen) {
    SetActive(snow_effect, frozen);
    SetActive(unFreeze, !frozen);
    SetActive(freeze, frozen);
}

void LevelGenerator::Props1() {
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    if (prefs.ScatteringProps() <= 0) return;
    Utils::Upload103(AnalyticsEvent::kPropsClick, {}, SkillTab::kScattering);
    // The charge is taken and saved before its effect begins, and InitProps then hides the button
    // if that was the last one.
    prefs.SetScatteringProps(prefs.ScatteringProps() - 1);
    prefs.SaveRecord();
    ++RunStats::Get().skillChargesSpent;
    SoundFx::Scatter();
    InitProps();
    GameModel& model = GameModel::Instance();
    // This has to be read before the seconds are added, since afterwards the counter is above zero
    // in either case. A press with 6 s left makes it 21 and the running countdown carries on; a
    // press at 0 makes it 15 and starts one.
    const bool running = model.ScatteringProps_t() > 0;
    model.SetScatteringProps_t(model.ScatteringProps_t() + kSkillSeconds);
    if (running) return;
    if (UIMgr* ui = UIMgr::Instance()) Restart(ui->routine1, waitForSeconds());
}

void LevelGenerator::Props2() {
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    if (prefs.FrozenProps() <= 0) return;
    Utils::Upload103(AnalyticsEvent::kPropsClick, {}, SkillTab::kFrozen);
    prefs.SetFrozenProps(prefs.FrozenProps() - 1);
    prefs.SaveRecord();
    ++RunStats::Get().skillChargesSpent;
    SoundFx::Freeze();
    InitProps();
    GameModel& model = GameModel::Instance();
    const bool running = model.FrozenProps_t() > 0;
    // A second charge during a freeze only adds time, as the look is already on.
    if (!running) SetFrozenLook(true);
    model.SetFrozenProps_t(model.FrozenProps_t() + kSkillSeconds);
    if (running) return;
    if (UIMgr* ui = UIMgr::Instance()) {
        Restart(ui->routine2, waitForSeconds2(gameObject()->handle()));
    }
}

// Static, with all its state in the model, so it does not depend on the generator that started it
// still being there.
eng::Routine LevelGenerator::waitForSeconds() {
    GameModel& model = GameModel::Instance();
    while (model.ScatteringProps_t() >= 1) {
        co_await eng::WaitForSeconds(1.0f);
        // The counter is read afresh after the wait, so seconds bought meanwhile are kept: 6
        // raised to 21 during the wait becomes 20.
        model.SetScatteringProps_t(model.ScatteringProps_t() - 1);
        eng::Log::Info("GameModel.Instance.ScatteringProps_t:" +
                       std::to_string(model.ScatteringProps_t()));
    }
}

// Takes a handle rather than a pointer because the arena may be gone by the time the waits end.
eng::Routine LevelGenerator::waitForSeconds2(eng::ObjectHandle generator) {
    GameModel& model = GameModel::Instance();
    while (model.FrozenProps_t() >= 1) {
        co_await eng::WaitForSeconds(1.0f);
        model.SetFrozenProps_t(model.FrozenProps_t() - 1);
        eng::Log::Info("GameModel.Instance.FrozenProps_t:" + std::to_string(model.FrozenProps_t()));
        // At zero outside the arena, continue leads back to the loop test, which ends the routine
        // without touching any look.
        if (model.FrozenProps_t() > 0 || eng::World::Get().sceneName() != "main") continue;
        eng::GameObject* go = generator.get();
        if (auto* level = go ? go->GetComponent<LevelGenerator>() : nullptr) {
            level->SetFrozenLook(false);
        }
    }
}
