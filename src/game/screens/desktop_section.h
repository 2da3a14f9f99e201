#pragma once
// The "Desktop" section of the settings dialog: music and effects volumes in tenths (a bar
// between a minus and a plus button) and four switches (fullscreen, auto pause when the window
// loses focus, ball marks, fewer flashes), each saved at once through DesktopPrefs. A volume's
// icon is crossed out at 0.
#include <string>

#include "game/screens/setting_switch.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

class DesktopSection {
  public:
    /// root: the section's object ("Panel/Desktop"); the pictures are the knob's on and off.
    DesktopSection(eng::GameObject* root, const eng::Image* onPicture,
                   const eng::Image* offPicture);
    /// Shows the saved values (fullscreen may have changed by key since the last time).
    void Refresh();
    /// Moves a switch whose value changed elsewhere while the section shows (F11 and
    /// Alt+Enter change the window behind the dialog's back); every frame.
    void Follow();

  private:
    struct Volume {
        eng::Image* fill = nullptr;
        eng::Image* icon = nullptr;  // "<iconName>_on", or "_off" at volume 0
        std::string iconName;
        float (*get)() = nullptr;
        void (*set)(float) = nullptr;
    };
    struct Toggle {
        SettingSwitch knob;
        bool (*get)() = nullptr;
        void (*set)(bool) = nullptr;
        bool shown = false;  // the value the knob shows
    };
    void BindVolume(Volume& v, const char* row, float (*get)(), void (*set)(float),
                    const char* icon);
    void BindToggle(Toggle& t, const char* row, bool (*get)(), void (*set)(bool));
    static void ShowVolume(const Volume& v);

    eng::GameObject* root_;
    const eng::Image* on_;
    const eng::Image* off_;
    Volume music_, effects_;
    Toggle fullscreen_, focusPause_, ballMarks_, reducedFlashes_;
};
