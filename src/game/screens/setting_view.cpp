/*
 * Connects the settings panel to the device switches, the host and the browser. Init finds the
 * widgets, binds the two knobs and the buttons and builds the desktop section. OnShow then reads
 * the switches, version and red-dot state afresh each time the dialog is shown. The toggle
 * handlers flip a switch through DeviceSwitches first and then redraw from its new state.
 */
#include "game/screens/setting_view.h"

#include <string>
#include <utility>

#include "engine/core/application.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/audio_mgr.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/utils.h"
#include "game/screens/desktop_section.h"
#include "game/screens/page_links.h"
#include "game/screens/utils_pages.h"
#include "game/session/device_switches.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(SettingView);

namespace {

void Click(std::string_view tab) {
    Utils::Upload103(AnalyticsEvent::kSettingsClick, {}, tab);
}

}  // namespace

// Both are defaulted here, where DesktopSection is a complete type, because destroying a
// unique_ptr to it needs the full definition.
SettingView::SettingView() = default;
SettingView::~SettingView() = default;

void SettingView::Init() {
    img_open = Find<eng::Image>("Panel/img_open");
    img_close = Find<eng::Image>("Panel/img_close");
    Sound = Find<eng::Image>("Panel/Sounds/slide/img");
    Vibration = Find<eng::Image>("Panel/Vibration/slide/img");
    // Both knobs share the same two pictures as their on and off looks, and the desktop section
    // receives them as well.
    sound_.Bind(Sound, img_open, img_close);
    vibration_.Bind(Vibration, img_open, img_close);
    SoundSlider = sound_.slider();
    VibrationSlider = vibration_.slider();
    version = Find<eng::Text>("Panel/version");
    img_red = Find("Panel/img_red");

    // One row per button, each naming a handler without arguments; a button missing from the
    // template is skipped.
    const std::pair<const char*, void (SettingView::*)()> buttons[] = {
        {"Panel/Close", &SettingView::OnClickClose},
        {"Panel/Sounds", &SettingView::OnClickSound},
        {"Panel/Vibration", &SettingView::OnClickVibration},
        {"Panel/Update", &SettingView::OnClickUpdate},
        {"Panel/PrivacyPolicy", &SettingView::OnClickPrivacy},
        {"Panel/TermsOfService", &SettingView::OnClickTerms},
    };
    for (const auto& button : buttons) {
        // A named copy: clang 14 cannot capture a structured binding.
        const auto action = button.second;
        if (auto* b = Find<UIButton>(button.first))
            b->OnClick([this, action](UIButton*) { (this->*action)(); });
    }
    desktop_ = std::make_unique<DesktopSection>(Find("Panel/Desktop"), img_open, img_close);
}

void SettingView::ShowIcons() const {
    const std::pair<const char*, std::string> icons[] = {
        {"Panel/Sounds/img_icon",
         DeviceSwitches::SoundOn() ? "UI/icon_sound_on" : "UI/icon_sound_off"},
        {"Panel/Vibration/img_icon",
         DeviceSwitches::VibrationOn() ? "UI/icon_vibration_on" : "UI/icon_vibration_off"},
    };
    for (const auto& [path, sprite] : icons) {
        if (auto* icon = Find<eng::Image>(path)) icon->SetSprite(sprite);
    }
}

// Compares the host's version code with the number from GetUpdateAB: 12 against 13 means a newer
// version, 13 against 13 does not.
bool SettingView::NewerVersion() {
    return GameToPlatform::GetVersionCode() < Utils::GetUpdateAB();
}

void SettingView::OnShow() {
    const bool soundOn = DeviceSwitches::SoundOn();
    AudioMgr::ApplyEffectsSwitch();
    // Placed without animation, so the dialog appears with its knobs already at rest; only a press
    // makes them slide.
    sound_.Set(soundOn, false);
    vibration_.Set(DeviceSwitches::VibrationOn(), false);
    ShowIcons();
    if (version) version->SetText(std::string("V").append(GameToPlatform::GetVersionName()));
    Utils::Upload103(AnalyticsEvent::kSettingsShow);
    if (img_red) {
        // The dot needs both a newer version and the stored flag, which OnClickUpdate clears.
        img_red->SetActive(NewerVersion() && PlayerPrefsMgr::Instance().SettingShowRedDot());
    }
    if (desktop_) desktop_->Refresh();
}

void SettingView::Update() {
    // This override replaces the base method, so the base's own per-frame work has to be called
    // here.
    Dialog::Update();
    if (desktop_) desktop_->Follow();
}

void SettingView::OnClickSound() {
    Click(SettingsClickTab::kSound);
    // The knob takes the value the toggle returns. ShowIcons has to follow the toggle, since it
    // asks DeviceSwitches again.
    sound_.Set(DeviceSwitches::ToggleSound(), true);
    ShowIcons();
}

void SettingView::OnClickVibration() {
    vibration_.Set(DeviceSwitches::ToggleVibration(), true);
    ShowIcons();
    Click(SettingsClickTab::kVibration);
}

void SettingView::OnClickUpdate() {
    Click(SettingsClickTab::kUpdateCheck);
    // An equal or higher installed code ends here, leaving the dot's stored flag untouched.
    if (!NewerVersion()) {
        UIMgr::GetView<Toast>()->OpenMsg("It's already the latest version");
        return;
    }
    eng::Application::OpenURL(PageLinks::Get().storePage);
    PlayerPrefsMgr& prefs = PlayerPrefsMgr::Instance();
    // Once the store page has been opened the flag is stored as false, so the next OnShow keeps
    // the dot hidden even while NewerVersion still holds. The dot on the open panel is hidden
    // here, as OnShow will not run again until the dialog is next shown.
    if (prefs.SettingShowRedDot()) {
        prefs.SetSettingShowRedDot(false);
        if (img_red) img_red->SetActive(false);
    }
}

void SettingView::OnClickPrivacy() {
    Click(SettingsClickTab::kPrivacy);
    eng::Application::OpenURL(PageLinks::Get().privacy);
}

void SettingView::OnClickTerms() {
    Click(SettingsClickTab::kTerms);
    Utils::GoToTermsOfUser();
}

void SettingView::OnClickClose() {
    Click(SettingsClickTab::kClose);
    Close();
}
