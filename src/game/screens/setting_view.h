#pragma once
// The settings dialog: the sound and vibration switches, the version with its update check and
// the red dot that announces a newer one, the privacy and terms pages, and a "Desktop" section
// (volumes, fullscreen, auto pause, ball marks, fewer flashes). Every click is reported.
#include <memory>

#include "game/screens/setting_switch.h"
#include "game/ui/dialog.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng
class DesktopSection;

class SettingView : public Dialog {
    ORB_VIEW(SettingView)
  public:
    SettingView();
    ~SettingView() override;
    std::string Path() const override { return "UI/SettingDialog"; }
    void Init() override;
    void OnShow() override;
    bool NeedUpdate() const override { return true; }
    void Update() override;
    void OnClose() override {}
    void OnDestroy() override {}

    void OnClickSound();
    void OnClickVibration();
    void OnClickUpdate();
    void OnClickPrivacy();
    void OnClickTerms();
    void OnClickClose();

    eng::Image* img_open = nullptr;
    eng::Image* img_close = nullptr;
    eng::Image* Sound = nullptr;
    eng::Image* Vibration = nullptr;
    eng::RectTransform* SoundSlider = nullptr;
    eng::RectTransform* VibrationSlider = nullptr;
    eng::Text* version = nullptr;
    eng::GameObject* img_red = nullptr;

  private:
    /// The row icons follow the two switches (crossed out when off).
    void ShowIcons() const;
    /// The installed version is older than the one the host announces.
    static bool NewerVersion();
    SettingSwitch sound_, vibration_;
    std::unique_ptr<DesktopSection> desktop_;
};
