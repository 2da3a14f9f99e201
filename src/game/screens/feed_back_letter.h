#pragma once
// The feedback form: the player types a line and sends it (as an analytics event) or cancels.
// After sending, a waiting cover shows for a second, then a thank-you overlay for two, and the
// next level starts.
#include <memory>

#include "game/screens/desktop_keyboard.h"
#include "game/ui/dialog.h"

namespace eng {
class GameObject;
class InputField;
}  // namespace eng

class FeedBackLetter : public Dialog {
    ORB_VIEW(FeedBackLetter)
  public:
    std::string Path() const override { return "UI/FeedBackLetter"; }
    bool NeedUpdate() const override { return true; }

    static constexpr float kWaitingSeconds = 1;
    static constexpr float kThanksSeconds = 2;

    void Init() override;
    void OnShow() override;
    void Update() override;
    void OnClose() override;
    void OnDestroy() override {}
    void OnClickCancel();
    void OnClickSend();

    eng::InputField* input_bg = nullptr;
    eng::GameObject* mask = nullptr;
    std::unique_ptr<DesktopKeyboard> keyboard;

  private:
    bool sending_ = false;
};
