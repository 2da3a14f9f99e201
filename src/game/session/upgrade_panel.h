#pragma once
// The home screen's upgrade panel: its tab bar over five tab contents (three upgrades, two
// skills) and the panel colour behind them, the three upgrade tabs with their labels, and the
// upgrade button (buying, inert with a red press while the coins fall short, covered once the
// upgrade is capped) with one purchase of its upgrade. A part of the GameManager.
#include <cstdint>
#include <string>

#include "game/session/shown_number.h"

namespace eng {
class FieldVisitor;
class GameObject;
class Image;
class Text;
}  // namespace eng
class EventTriggerListener;
class GameManager;
class GlobalCfg;
class UIButton;
struct UpgradeRecord;

class UpgradePanel {
  public:
    explicit UpgradePanel(GameManager& owner) : owner_(owner) {}
    UpgradePanel(const UpgradePanel&) = delete;
    UpgradePanel& operator=(const UpgradePanel&) = delete;

    /// The panel's scene fields (names as the scenes spell them).
    void Fields(eng::FieldVisitor& v);
    /// On creation: the prices as saved and the fire-rate tab's texts.
    void Initialize();
    /// Every physics step: the price, the cap cover and the three labels ("3 → 4 per second"
    /// while it can be bought), each text rebuilt only when what it shows changed.
    void UpdateLabels();

    /// The three upgrade tabs.
    void FireSpeed();
    void PowerSpeed();
    void CoinPower();
    /// Buys the selected upgrade.
    void Upgrade();
    /// Refreshes the upgrade button for the selected upgrade; call after any change of the coin
    /// balance.
    void InitUpgradeBtn();
    /// The upgrade button for the price key des: capped, buying, or inert with the red press.
    void initUpgradeBtn(const std::string& des);
    /// One purchase of upgrade: pays the price, raises the shown and the effect value up to
    /// the cap and the price by its percentage, and saves them.
    void UpgradePropreties(const UpgradeRecord& upgrade, const GlobalCfg& global);
    /// The price after one purchase at price: price × (100 + percent) / 100, halves to even.
    static int32_t NextPrice(int32_t price, int32_t percent);

    /// Shows the tab content of type (1 to 5) and hides the other four; the skill tabs too.
    void ShowTabContent(int type);
    void SetPanelColour(uint8_t r, uint8_t g, uint8_t b);
    /// The upgrade the button buys (the first set flag), or nullptr.
    const UpgradeRecord* Selected() const;

    /// The upgrade button and its price label, with its press feedback and the cap cover.
    UIButton* upGradeBtn = nullptr;
    eng::Text* upgradePrice = nullptr;
    EventTriggerListener* eventTriggerListener = nullptr;
    eng::GameObject* notEnoughMoney = nullptr;
    /// Labels of the three upgrade tabs: fire rate, fire power, coin value.
    eng::Text* fireSpeed = nullptr;
    eng::Text* firePower = nullptr;
    eng::Text* coinsPower = nullptr;
    /// The tab bar, the five tab contents and the panel behind them.
    eng::Image* downMenuBar = nullptr;
    eng::GameObject* fireSpeedData = nullptr;
    eng::GameObject* firePowerData = nullptr;
    eng::GameObject* coinsData = nullptr;
    eng::GameObject* scatteringData = nullptr;
    eng::GameObject* srozenData = nullptr;
    eng::Image* img_bottom = nullptr;
    /// Tab bar pictures (sprite paths) of fire rate, fire power and coin value.
    std::string redBar, yellowBar, blueBar;
    /// Selected tab: 1 fire rate ... 5 frozen.
    int32_t curType = 1;
    /// Which upgrade the button buys; the price on it; the prices saved at creation.
    bool uSpeed = false, uPower = false, uCoins = false;
    int32_t pUpgrade = 0;
    int32_t priceForSpeed = 0, priceForPower = 0, priceForCoins = 0;
    /// Price key of the last selected upgrade tab ("pSpeed", "pPower" or "pCoins").
    std::string curTextType;

  private:
    /// Tab selection common to the three upgrade tabs.
    void SelectUpgradeTab(const UpgradeRecord& upgrade, const std::string& bar);
    /// Shows or hides the upgrade button's face (its word, price and coin) under the cap cover.
    void ShowPrice(bool on);
    /// The label of the upgrade of tab (1 to 3).
    eng::Text* LabelOf(int tab) const;

    GameManager& owner_;
    /// What UpdateLabels last wrote.
    ShownNumber shownPrice_, shownLabels_[3];
    /// The tab's "MAX" flag, read again when the tab, the balance or the price changes (a
    /// purchase moves them), so a steady step reads no preference.
    ShownNumber cappedFor_;
    bool capped_ = false;
    std::string cappedType_;
};
