/*
 * Connects the rows of a settings panel to the desktop preferences through pairs of get and set
 * functions. The constructor finds each row's widgets under root_ and hooks its buttons; Refresh
 * then brings the widgets into line with the settings, and Follow picks up toggles changed
 * elsewhere. The settings themselves stay with the getters; a toggle keeps only the value last
 * shown.
 */
#include "game/screens/desktop_section.h"

#include "engine/core/application.h"
#include "engine/ui/image.h"
#include "game/core/desktop_prefs.h"
#include "game/ui/base_view.h"
#include "game/ui/ui_button.h"

DesktopSection::DesktopSection(eng::GameObject* root, const eng::Image* onPicture,
                               const eng::Image* offPicture)
    : root_(root), on_(onPicture), off_(offPicture) {
    BindVolume(music_, "Music", DesktopPrefs::MusicVolume, DesktopPrefs::SetMusicVolume,
               "UI/icon_music");
    BindVolume(effects_, "Effects", DesktopPrefs::EffectsVolume, DesktopPrefs::SetEffectsVolume,
               "UI/icon_effects");
    // Fullscreen shows what the window does: F11 changes it behind the dialog's back.
    BindToggle(fullscreen_, "Fullscreen", eng::Application::isFullscreen,
               DesktopPrefs::SetFullscreen);
    BindToggle(focusPause_, "FocusPause", DesktopPrefs::FocusPause, DesktopPrefs::SetFocusPause);
    BindToggle(ballMarks_, "ColourMarks", DesktopPrefs::BallMarks, DesktopPrefs::SetBallMarks);
    BindToggle(reducedFlashes_, "ReducedFlashes", DesktopPrefs::ReducedFlashes,
               DesktopPrefs::SetReducedFlashes);
}

// The click handlers hold a reference to v, a member of this section, so the section must stay at
// its address for as long as the buttons can be clicked. After a step the value is read back
// through get, so the bar shows what the setter kept.
void DesktopSection::BindVolume(Volume& v, const char* row, float (*get)(), void (*set)(float),
                                const char* icon) {
    const std::string path = row;
    v.get = get;
    v.set = set;
    v.fill = BaseView::Find<eng::Image>(root_, path + "/bar/fill");
    v.icon = BaseView::Find<eng::Image>(root_, path + "/img_icon");
    v.iconName = icon;
    auto bind = [&](const char* button, float step) {
        if (auto* b = BaseView::Find<UIButton>(root_, path + "/" + button)) {
            b->OnClick([&v, step](UIButton*) {
                v.set(v.get() + step);
                ShowVolume(v);
            });
        }
    };
    bind("btn_minus", -DesktopPrefs::kVolumeStep);
    bind("btn_plus", DesktopPrefs::kVolumeStep);
}

void DesktopSection::BindToggle(Toggle& t, const char* row, bool (*get)(), void (*set)(bool)) {
    const std::string path = row;
    t.get = get;
    t.set = set;
    t.knob.Bind(BaseView::Find<eng::Image>(root_, path + "/slide/img"), on_, off_);
    if (auto* b = BaseView::Find<UIButton>(root_, path)) {
        b->OnClick([&t](UIButton*) {
            // Flips the current setting, not the one last shown. Recording it in shown keeps
            // Follow from moving the knob again; if get still returns the old value by then,
            // Follow moves the knob back.
            const bool on = !t.get();
            t.set(on);
            t.shown = on;
            t.knob.Set(on, true);
        });
    }
}

// A volume of 0.3 fills the bar to 0.3 and picks UI/icon_music_on for the music row; 0 picks
// UI/icon_music_off.
void DesktopSection::ShowVolume(const Volume& v) {
    const float volume = v.get();
    if (v.fill) v.fill->fillAmount = volume;
    // Crossed out at 0, as the sound row's speaker is when the sound is off.
    if (v.icon) v.icon->SetSprite(v.iconName + (volume > 0 ? "_on" : "_off"));
}

void DesktopSection::Refresh() {
    ShowVolume(music_);
    ShowVolume(effects_);
    for (Toggle* t : {&fullscreen_, &focusPause_, &ballMarks_, &reducedFlashes_}) {
        t->shown = t->get();
        t->knob.Set(t->shown, false);
    }
}

// Moves only the knobs whose setting differs from shown, so repeated calls leave the others alone.
// Volumes are not followed; they are redrawn by Refresh and by their own buttons.
void DesktopSection::Follow() {
    for (Toggle* t : {&fullscreen_, &focusPause_, &ballMarks_, &reducedFlashes_}) {
        const bool on = t->get();
        if (on == t->shown) continue;
        t->shown = on;
        t->knob.Set(on, true);
    }
}
