#pragma once
// What the cannon and background purchase dialogs share: the item's picture and price, a buy
// button that buys when the saved balance covers the price and otherwise only turns the price
// red while it is held, and a button that closes. A purchase takes the price from the saved
// balance as it is at that moment, so no other copy of the balance can be written back.
#include <string>

#include "game/ui/dialog.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class UIButton;
class EventTriggerListener;

class ShopDialog : public Dialog {
  public:
    eng::Image* img_icon = nullptr;
    UIButton* btn_ok = nullptr;
    UIButton* btn_no = nullptr;
    eng::Text* lb_money = nullptr;
    int key = 0;
    int price = 0;
    EventTriggerListener* listener = nullptr;

    /// Stores the item and its price, then opens.
    void Open(int itemKey, int itemPrice);
    using Dialog::Open;

    void Init() override;
    void OnShow() override;
    void OnClose() override {}
    void OnDestroy() override {}

    /// Buys the item (the buy button's click when the balance covers the price).
    void Purchase();

  protected:
    /// The saved balance just before the purchase being shown.
    int balanceBefore = 0;
    /// The picture shown for item key.
    virtual std::string IconPath(int itemKey) const = 0;
    /// Before the dialog closes (an analytics event).
    virtual void BeforePurchase() {}
    /// Marks the item unlocked and worn and shows it where it is used.
    virtual void Unlock() = 0;
    /// Shows the shop page again (balance and items).
    virtual void RefreshPage() = 0;
};
