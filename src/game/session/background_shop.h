#pragma once
// The background shop page and its purchase dialog: the cannon shop's rules for the pictures
// behind the arena and the home screen. Wearing one changes the background at once, through
// the game manager.
#include "game/session/shop_dialog.h"
#include "game/session/shop_page.h"

class BackgroundShop : public ShopPage {
    ORB_VIEW(BackgroundShop)
  public:
    std::string Path() const override { return "UI/BackgroundShop"; }
    /// Unlocked backgrounds among the first kMaxItems.
    static int OwnedCount();

  protected:
    int State(int key) const override;
    int Worn() const override;
    void SetWorn(int key) override;
    void ShowWorn() override;
    void OpenDialog(int key, int price) override;
    void OpenPanel() override;
};

class BackGroundDialog : public ShopDialog {
    ORB_VIEW(BackGroundDialog)
  public:
    std::string Path() const override { return "UI/BackGroundDialog"; }

  protected:
    std::string IconPath(int itemKey) const override;
    void Unlock() override;
    void RefreshPage() override;
};
