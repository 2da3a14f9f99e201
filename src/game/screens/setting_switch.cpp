#include "game/screens/setting_switch.h"

#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void SettingSwitch::Bind(eng::Image* knob, const eng::Image* onPicture,
                         const eng::Image* offPicture) {
    knob_ = knob;
    slider_ = knob ? knob->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
    on_ = onPicture;
    off_ = offPicture;
}

void SettingSwitch::Set(bool on, bool animate) {
    if (!knob_) return;
    const eng::Image* picture = on ? on_ : off_;
    // By path: a picture on an inactive object has not loaded its sprite.
    if (picture) knob_->SetSprite(picture->spritePath());
    if (!slider_) return;
    // A second press while the knob crosses turns it round from where it is.
    if (move_) move_->Kill(false);
    move_.reset();
    const eng::Vec2 to{on ? kKnobX : -kKnobX, slider_->anchoredPosition.y};
    if (animate) {
        move_ = eng::Tweens::AnchorPos(slider_, to, kKnobSeconds);
    } else {
        slider_->anchoredPosition = to;
    }
}
