#pragma once
// The splash screen of the loading scene: the terms-of-service tick box and a loading bar with a
// marker riding on its front. It reads the host's level-target A/B values and the cash-reward
// switch when shown, and enters the game once the bar has run, the server time has arrived and
// the box is ticked, in whatever order these come.
#include <memory>
#include <string>

#include "engine/scene/math.h"
#include "engine/tween/tween.h"
#include "game/ui/full_view.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

class SplashView : public FullView {
    ORB_VIEW(SplashView)
  public:
    std::string Path() const override { return "UI/Splash"; }

    /// The bar's run while the cash-reward programme is on, and while it is off.
    static constexpr float kLoadingSecondsOn = 4;
    static constexpr float kLoadingSecondsOff = 15;
    /// Where the bar stops: it never reaches its end.
    static constexpr float kBarEnd = 0.94f;
    static constexpr const char* kTermsToast =
        "You need to agree with the terms of service to enter the game";

    /// A new splash screen, kept for the whole process (the first one shown is Instance).
    static SplashView* Create();
    /// The first splash screen shown in this process.
    static SplashView* Instance() { return s_instance; }

    void Init() override;
    void OnShow() override;
    void UpdateData(int) override {}
    void OnClose() override;
    void OnDestroy() override {}

    /// The box: toggles the tick; unticking shows the toast.
    void boxClick();
    /// Opens the terms-of-use page in the browser.
    void openTermsOfService();
    /// The server time has arrived (the loading manager).
    void SetTimeGet();
    /// The single exit: closes the screen and loads the home scene.
    void EnterGame();
    /// Bar finished, time received and box ticked.
    bool ReadyToEnter() const { return isLoadingFinish && isTimeGet && ticked(); }
    bool ticked() const;

    bool IsOpenLuckyDogSystem() const { return isOpenLuckyDogSystem; }

    eng::Text* lb_des = nullptr;
    eng::Image* img_sliderqg = nullptr;
    eng::GameObject* tick = nullptr;
    eng::RectTransform* bulletRect = nullptr;
    eng::Vec2 sizeDelta{};
    float loadingDuration = kLoadingSecondsOn;
    bool isLoadingFinish = false;
    bool isTimeGet = false;
    bool isOpenLuckyDogSystem = false;
    int time = 0;

  private:
    void ReadLevelTargetAB();
    void RunBar();
    void SetBar(float v);
    static int WholeSecondsSinceStart();

    eng::RectTransform* fillRect_ = nullptr;
    eng::Tween::Ptr bar_;
    float barValue_ = 0;
    bool entered_ = false;
    static inline SplashView* s_instance = nullptr;
    // Registers the reset that puts this back as at start-up (engine/core/process_state.h).
    static const bool kResetRegistered;
};
