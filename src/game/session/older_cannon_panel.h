#pragma once
// The older cannon panel of the home screen: a paged list of six cannons, five behind lock
// covers. The unlock button waits until a locked cannon is centred, then buys it at a price that
// triples with each purchase (200, 600, 1800, 5400, 16200); choosing a cannon makes its picture
// the bullets'. Each lock's saved key is the lock object's name. A cannon bought on the cannon
// shop page shows here unlocked too; choosing one here wears it as the page does (the worn
// cannon is marked on both).
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng
class UIButton;

class CannonsShopManager : public eng::Component {
    ORB_COMPONENT(CannonsShopManager)
    ORB_MESSAGES(CannonsShopManager, {"UnlookButton", &CannonsShopManager::UnlookButton})
  public:
    std::vector<eng::GameObject*> lookedCannons;
    eng::RectTransform* content = nullptr;
    eng::Text* priceCannon = nullptr;
    eng::Text* numberOfCannons = nullptr;
    int unlookedCannonsNumber = 0;
    bool unlook = false;
    int price = 0;

    void Fields(eng::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    /// The unlock button: buys the next locked cannon once one is centred. With too few coins
    /// the button is greyed with its price in red, and a press only says so.
    void UnlookButton();
    /// Makes this cannon's picture the bullets' ("active_cannon") and saves it.
    void ChangeCannon(const std::string& name);
    /// Buys the cannon behind lookedCannon when the saved balance covers iPrice.
    void UnlookCannon(eng::GameObject* lookedCannon, int iPrice);

    /// The lock index centred at content x, or -1 (the windows are open at both ends).
    static int CentredLock(float x);

    /// The number at the end of an object's name ("cannon_3" -> 3); -1 without one.
    static int IndexOf(const std::string& name);

  private:
    /// The button that holds the price (its parent), or null.
    UIButton* UnlockButton() const;
    /// Greys the unlock button and reddens its price while the saved coins fall short.
    void ShowAffordable();
    int shownAffordable = -1;
    /// The cannon items under content, each a button that wears its cannon.
    void BindItems();
    /// Hides the locks of owned cannons and marks the worn one (either screen may change them).
    void ShowOwnedAndWorn();
};
