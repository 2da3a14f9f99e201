/*
 * Turns clicks from the pointer and from a key into one path: OnPointerClick either accepts the
 * click and runs onClick, or refuses it with a toast and onRefused. m_disabled decides which,
 * together with the base button's interactable state. SetDisabled sets it, and SetEnabled, called
 * directly or by the timed message, clears it and takes the grey off.
 */
#include "game/ui/ui_button.h"

#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "game/audio/audio_mgr.h"
#include "game/core/message_names.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_COMPONENT(UIButton);

void UIButton::Fields(eng::FieldVisitor& v) {
    Button::Fields(v);
    v.Field("SoundId", SoundId);
    v.Field("Key", Key);
    v.Field("CDTime", CDTime);
    v.Field("msg_key", msg_key);
    v.Field("main", main);
    v.Field("back", back);
}

void UIButton::Click() {
    eng::PointerEventData data;
    data.pointerPress = gameObject();
    data.eligibleForClick = true;
    OnPointerClick(data);
}

void UIButton::OnPointerClick(eng::PointerEventData& data) {
    if (!m_disabled && IsInteractable()) {
        // The cooldown starts before onClick runs, so the callback sees the button disabled and
        // can still override that with SetEnabled or SetDisabled.
        if (CDTime > 0) SetDisabled(msg_key, true, true);
        if (onClick) onClick(this);
    } else {
        UIMgr::GetView<Toast>()->Open(msg_key);
        if (onRefused) onRefused(this);
    }
    // The template's own click event fires when the button is interactable.
    Button::OnPointerClick(data);
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayClipById(SoundId, false);
}

void UIButton::SetDisabled(const std::string& key, bool autoEnable, bool grey) {
    m_disabled = true;
    msg_key = key;
    if (grey) ToGrey();
    if (autoEnable && CDTime > 0) {
        Invoke(Message::kSetEnabled, CDTime);
    } else {
        // A timed return still pending from an earlier cooldown would end the new disabled state
        // early. Without one the button stays disabled until SetEnabled is called.
        CancelInvoke(Message::kSetEnabled);
    }
}

void UIButton::SetEnabled() {
    m_disabled = false;
    ToColor();
}

void UIButton::ToGrey() {
    std::vector<eng::Graphic*> graphics;
    gameObject()->GetComponentsInChildren(graphics);
    for (eng::Graphic* g : graphics) {
        if (UIMgr* mgr = UIMgr::Instance()) {
            mgr->SetToGrey(g);
        } else {
            g->SetMaterial(eng::Material::Grey());
        }
    }
}

void UIButton::ToColor() {
    std::vector<eng::Graphic*> graphics;
    gameObject()->GetComponentsInChildren(graphics);
    for (eng::Graphic* g : graphics) g->SetMaterial(nullptr);
}
