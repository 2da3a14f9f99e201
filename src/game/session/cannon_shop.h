#pragma once
// The cannon shop page: every cannon, bought through CannonDialog and worn with a tap. Wearing
// one shows it on the home screen's cannon at once and gives the bullets its picture. The home
// screen's older cannon panel keeps its purchases in keys of its own; both screens show what
// either bought (Owned) and which is worn.
#include "game/session/shop_dialog.h"
#include "game/session/shop_page.h"

class CannonShop : public ShopPage {
    ORB_VIEW(CannonShop)
  public:
    std::string Path() const override { return "UI/CannonShop"; }

    /// Wears cannon key: the saved worn cannon, the bullets' picture, the set-up's sprite.
    static void WearCannon(int key);
    /// Unlocked cannons among the first kMaxItems.
    static int OwnedCount();
    /// Whether cannon key is owned: bought on this page, or its lock opened in the older panel.
    static bool Owned(int key);

  protected:
    int State(int key) const override;
    int Worn() const override;
    void SetWorn(int key) override;
    void ShowWorn() override;
    void OpenDialog(int key, int price) override;
    void OpenPanel() override;
};

class CannonDialog : public ShopDialog {
    ORB_VIEW(CannonDialog)
  public:
    std::string Path() const override { return "UI/CannonDialog"; }

  protected:
    std::string IconPath(int itemKey) const override;
    void BeforePurchase() override;
    void Unlock() override;
    void RefreshPage() override;
};
