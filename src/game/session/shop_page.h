#pragma once
// What the cannon shop and the background shop pages share: the coin and cash balances at the
// top and a list whose child i is item i, each with its button, the worn outline
// ("img_outline"), the unlocked tick ("img_right"), and its price ("img_coins", "lb_money").
// A locked item opens the purchase dialog with the price its template gives; an unlocked one is
// worn with a tap; the worn one does nothing.
#include <string>

#include "engine/tween/tween.h"
#include "game/ui/full_view.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class UIButton;

class ShopPage : public FullView {
  public:
    eng::Text* lb_luckyCard = nullptr;
    eng::Text* lb_coins = nullptr;
    eng::GameObject* Content = nullptr;

    void Init() override;
    void OnShow() override;
    void UpdateData(int) override {}
    void OnClose() override {}
    void OnDestroy() override {}

    /// Sets every item from the saved states.
    void UpdateItem();
    /// Sets item key from its saved state.
    void SetBackGroundState(int key);
    /// Wears the tapped item (its Key is the index).
    void WearBackGroud(UIButton* go);
    /// Opens the purchase dialog for the tapped item at the price its template gives.
    void UnLockBackGround(UIButton* go);

    /// After a purchase: the balance counts down from what it was to what is saved, and a glow
    /// bursts on the item bought.
    void ShowPurchase(int key, int balanceBefore);
    static constexpr float kCountSeconds = 0.6f;
    static constexpr float kBurstSeconds = 0.5f;

    /// The price written on item key's "lb_money"; -1 (logged) when it is not a whole number.
    int ItemPrice(int key) const;

    /// The most items a shop counts when it reports what the player owns.
    static constexpr int kMaxItems = 32;

  protected:
    eng::Tween::Ptr count_;
    /// Saved state of item key: 0 locked, 1 unlocked, anything else is left as it is.
    virtual int State(int key) const = 0;
    virtual int Worn() const = 0;
    virtual void SetWorn(int key) = 0;
    /// Shows the newly worn item where it is used (the cannon, the background).
    virtual void ShowWorn() = 0;
    virtual void OpenDialog(int key, int price) = 0;
    /// Slides in the home screen's older panel of this kind.
    virtual void OpenPanel() = 0;
};
