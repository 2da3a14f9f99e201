#pragma once
// The defeat dialog: the level, the score and how far the level had come, a revive through a
// rewarded video (the run goes on with score and level kept) or a way back home. With the
// cash-reward programme on it also shows how much of the level is left to claim the reward and
// gives up by itself after a ten-second countdown. The give-up button shows only after the
// host's delay.
#include <string>

#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "game/ui/dialog.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class UIButton;

class DieDialog : public Dialog {
    ORB_VIEW(DieDialog)
  public:
    /// Seconds the countdown of the cash-reward variant runs before it gives up.
    static constexpr float kCountdownSeconds = 10;
    /// Size of the rewarded percentage in the hint, and its colour.
    static constexpr const char* kHintFormatHead = "Complete the rest <size=71><color=#BA425F>";
    static constexpr const char* kHintFormatTail = "%</color></size> to claim CASH reward";
    static constexpr const char* kGiveUpText = "Give up";
    static constexpr const char* kTryAgainText = "Try again";

    std::string Path() const override { return "UI/DieDialog"; }

    /// Stores the level label, the score text and the level's progress (0..1), then opens.
    void Open(std::string levelText, std::string scoreText, float progress);
    using Dialog::Open;

    void Init() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override {}
    void OnSceneObjectLost() override;

    // Button handlers; the clicked object is not used.
    void OnClickWatchVideo(eng::GameObject* go);
    void OnClickBackHome(eng::GameObject* go);
    /// The host's reply to the rewarded video ("1" watched to the end).
    void RewardVideo(const std::string& isSuccess);

    /// The hint text for a progress fraction, and the percentage it names.
    static std::string HintText(float progress);
    static int RestPercent(float progress);
    /// Where the hint's arrow sits (canvas units) for a progress fraction.
    static eng::Vec2 ArrowPosition(float progress);

    // Widgets and state, in the order the dialog uses them.
    eng::Tween::Ptr tweener;
    eng::Image* img_slider = nullptr;
    /// The countdown's whole seconds left, on its bar.
    eng::Text* lb_seconds = nullptr;
    eng::Text* lb_score = nullptr;
    eng::Text* level_left_text = nullptr;
    eng::Image* img_valueSlider = nullptr;
    std::string level;
    std::string score;
    float value = 0;
    eng::Text* lb_des = nullptr;
    eng::Image* img_arrow = nullptr;
    eng::Image* level_square_right = nullptr;
    eng::GameObject* lb_failed = nullptr;
    eng::Image* img_natural = nullptr;
    UIButton* btn_giveup = nullptr;
    eng::RoutineHandle delay_routine;

  private:
    void KillCountdown();
    void ShowSecondsLeft(float seconds);
    void StartCountdown();
    /// Shows the hint box, the reward square and the countdown, or the plain caption and picture.
    void ShowVariant(bool programme);
    static void SetCannonEnabled(bool on);
    static void SetActive(eng::Component* c, bool on);
    static void SetParentActive(eng::Component* c, bool on);
};
