#pragma once
// One on/off switch of the settings dialog: a knob picture that shows the on or off picture and
// sits at +45 (on) or -45 (off) on its track, placed at once or moved there over 0.5 s.
#include "engine/tween/tween.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

class SettingSwitch {
  public:
    /// Local x of a knob that is on; off is the negative.
    static constexpr float kKnobX = 45;
    /// Seconds a knob takes to cross.
    static constexpr float kKnobSeconds = 0.5f;

    /// knob may be nullptr (a template without it): the switch then does nothing.
    void Bind(eng::Image* knob, const eng::Image* onPicture, const eng::Image* offPicture);
    void Set(bool on, bool animate);
    eng::Image* knob() const { return knob_; }
    eng::RectTransform* slider() const { return slider_; }

  private:
    eng::Image* knob_ = nullptr;
    eng::RectTransform* slider_ = nullptr;
    const eng::Image* on_ = nullptr;
    const eng::Image* off_ = nullptr;
    eng::Tween::Ptr move_;
};
