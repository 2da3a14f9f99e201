/*
 * Shows the aiming lesson and retires it at the first hit. Start either hides the object or
 * registers it as the current hint, picks the mouse or touch form and starts the pulse. OnHit is
 * static: it saves the lesson even when no hint exists, then lets a current one fade through Go.
 */
#include "game/arena/aim_hint.h"

#include "engine/prefs/player_prefs.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(AimHint);

void AimHint::Fields(eng::FieldVisitor& v) {
    v.Ref("mouseForm", mouseForm);
    v.Ref("touchForm", touchForm);
}

bool AimHint::Teaching() {
    return SavedKeys::Get(SavedKeys::kAimTaught) == 0 && SavedKeys::Get(SavedKeys::kLevel) <= 1;
}

void AimHint::Start() {
    if (!Teaching()) {
        gameObject()->SetActive(false);
        return;
    }
    instance_ = this;
    if (mouseForm) mouseForm->SetActive(!touchFirst);
    if (touchForm) touchForm->SetActive(touchFirst);
    gameObject()->SetActive(true);
    // A slow breath, not a flash: fine with fewer flashes too.
    pulse_ = eng::Tweens::Scale(gameObject(), 1.05f, 0.9f);
    // Loops without end, so Go has to kill it.
    pulse_->SetLoops(-1, eng::LoopType::Yoyo).SetEase(eng::Ease::InOutQuad);
}

void AimHint::OnDestroy() {
    // Another hint may have registered since; only the current one clears the pointer.
    if (instance_ == this) instance_ = nullptr;
}

bool AimHint::Showing() {
    return instance_ && !instance_->going_ && instance_->gameObject()->activeInHierarchy();
}

void AimHint::OnHit() {
    if (SavedKeys::Get(SavedKeys::kAimTaught) == 0) {
        SavedKeys::Set(SavedKeys::kAimTaught, 1);
        eng::PlayerPrefs::Save();
    }
    if (instance_ && !instance_->going_) instance_->Go();
}

void AimHint::Go() {
    // Set first, so Showing turns false at once and further hits during the fade don't start it
    // again.
    going_ = true;
    if (pulse_) pulse_->Kill(false);
    auto* group = gameObject()->GetComponent<eng::CanvasGroup>();
    if (!group) {
        gameObject()->SetActive(false);
        return;
    }
    eng::GameObject* go = gameObject();
    eng::Tweens::Fade(group, 0.0f, kFadeSeconds)->OnComplete([go] { go->SetActive(false); });
}
