#pragma once
// The level-pass dialog of the cash-reward programme: it asks the native host for the level's
// reward and shows what came back (cash, chips with the chip picture, a network error with a
// try-again button, or a message that today's or the challenge's rewards are used up). The
// lucky-day button opens the host's programme page; continue goes on to the next level.
#include <string>

#include "game/ui/dialog.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng
class LinkImageText;

class RewardDialog : public Dialog {
    ORB_VIEW(RewardDialog)
  public:
    std::string Path() const override { return "UI/RewardDialog"; }
    void Init() override;
    void OnShow() override;
    void OnClose() override {}
    void OnDestroy() override {}

    void OnClickContinue(eng::GameObject* go);
    /// The lucky-day button: the host's programme page; the dialog stays open.
    void OnClickNextLevel(eng::GameObject* go);
    void OnClickTryAgain(eng::GameObject* go);
    /// The host's reply: "status[:amount]".
    void GetCashRewardCallBack(const std::string& obj);

    /// The chip picture before a chip amount (LinkImageText's quad tag), then a space.
    static constexpr const char* kChipTag = "<quad name=\"smallchip\" width=96 offset=0></quad> ";

    LinkImageText* lb_money = nullptr;
    eng::GameObject* btn_tryAgain = nullptr;
    eng::Text* lb_des = nullptr;
    eng::Image* img_light = nullptr;
    eng::Image* img_money = nullptr;
    eng::Image* img_score = nullptr;

  private:
    /// Asks the host for the reward and covers the dialog while it waits.
    void RequestReward();
    void ShowIcons(bool light, bool money, bool score);
    void SetTexts(const std::string& des, const std::string& money);
};
