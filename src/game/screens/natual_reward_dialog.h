#pragma once
// The level-pass dialog while the cash-reward programme is off: the passed level and its score,
// with the next level or the way home (which saves the next level as current first).
#include "game/ui/dialog.h"

namespace eng {
class Text;
}
class UIButton;

class NatualRewardDialog : public Dialog {
    ORB_VIEW(NatualRewardDialog)
  public:
    std::string Path() const override { return "UI/NatualRewardDialog"; }
    void Init() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override {}
    void OnClickNextLevel(eng::GameObject* go);
    void OnClickBackHome(eng::GameObject* go);

    eng::Text* lb_score = nullptr;
    eng::Text* level_left_text = nullptr;
    UIButton* btn_NextLevel = nullptr;
    UIButton* btn_backHome = nullptr;
    /// Opened in place of the cash-reward dialog (the programme is on but that dialog cannot
    /// open): it is shown as that dialog would be ("bs_pass_show" entrance "2").
    bool standsInForCashDialog = false;
};

/// Shows or hides the level generator's status strip, when an arena runs.
void ShowLevelStatus(bool shown);
