/*
 * Guides the player with a mask over the home and endless pulses on controls that belong to the
 * GameManager's upgrade and skill parts. The mask alone tells whether the guide is running, so
 * ending it or pulsing the video button does nothing while the mask is hidden. Pulses are killed
 * before sizes are reset, because a live one would write its own scale over the reset.
 */
#include "game/session/skill_guide.h"

#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/utils.h"
#include "game/session/game_manager.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/ui/ui_button.h"

namespace {

// Takes the member by reference so that it is emptied too, and a later call finds nothing to kill.
void KillTween(std::shared_ptr<eng::Tween>& tween) {
    if (tween) tween->Kill();
    tween = nullptr;
}

void ResetScale(eng::Component* c) {
    if (c) c->transform().SetLocalScale({1, 1, 1});
}

}  // namespace

void SkillGuide::Fields(eng::FieldVisitor& v) {
    v.Ref("mask", mask);
    v.Ref("iconimg", iconimg);
}

// The peak is taken from the present size, so a target at scale 2 swings between 2 and 2.3. The
// loop has no end of its own: the caller keeps the tween to kill it. A null target gives a null
// tween.
std::shared_ptr<eng::Tween> SkillGuide::Pulse(eng::GameObject* target) {
    if (!target) return nullptr;
    const eng::Vec3 s = target->transform().localScale();
    auto tween = eng::Tweens::Scale(target, {s.x * 1.15f, s.y * 1.15f, s.z}, 0.5f);
    tween->SetEase(eng::Ease::Flash).SetLoops(-1, eng::LoopType::Yoyo);
    return tween;
}

void SkillGuide::Start() {
    Utils::Upload103(AnalyticsEvent::kGuideSkill);
    if (mask) mask->SetActive(true);
    PlayerPrefsMgr::Instance().SetShowSkillGuide(1);
    UIButton* button = owner_.upgrades.upGradeBtn;
    eng::Text* price = owner_.upgrades.upgradePrice;
    tweener1 = Pulse(button ? button->gameObject() : nullptr);
    tweener2 = Pulse(price ? price->gameObject() : nullptr);
    tweener3 = Pulse(iconimg ? iconimg->gameObject() : nullptr);
}

bool SkillGuide::Shown() const {
    return mask && mask->activeSelf();
}

void SkillGuide::EndIfShown(bool withVideoPulse) {
    if (!Shown()) return;
    KillTween(tweener1);
    KillTween(tweener2);
    KillTween(tweener3);
    if (withVideoPulse) KillTween(tweener4);
    mask->SetActive(false);
    ResetScale(owner_.upgrades.upGradeBtn);
    ResetScale(owner_.skills.upGradeProPosBtn);
}

void SkillGuide::EndOnUpgradeButton() {
    if (!Shown()) return;
    KillTween(tweener1);
    KillTween(tweener2);
    KillTween(tweener3);
    mask->SetActive(false);
    ResetScale(owner_.upgrades.upGradeBtn);
}

void SkillGuide::PulseVideoButton() {
    if (!Shown()) return;
    Utils::Upload103(AnalyticsEvent::kGuideSkill);
    // Choosing another skill tab comes here again. Without the kill and the reset, a button caught
    // at 1.1 would become the new base and peak at 1.265.
    if (tweener4) tweener4->Kill();
    if (UIButton* video = owner_.skills.upGradeProPosBtn) {
        video->transform().SetLocalScale({1, 1, 1});
        tweener4 = Pulse(video->gameObject());
    }
}
