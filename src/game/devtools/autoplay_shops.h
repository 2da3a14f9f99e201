#pragma once
// The autoplay bot's shopping: on each visit of the home screen it looks into the cannon shop
// and the background shop (once at first, later only when it can afford something), buys the
// cheapest locked item its saved coins cover, which wears it, and closes the shop again.
class IView;
namespace eng {
class GameObject;
}

class AutoplayShops {
  public:
    /// What to tap for the shops: on the home screen (current is nullptr) a shop button, in a
    /// shop or its dialog the next button; nullptr when the shops have nothing to do.
    static eng::GameObject* Next(IView* current);
    /// A new home visit: each shop may be looked into once more.
    static void NewVisit();
    /// Whether a shop should come before the upgrades on this visit: it has a locked item the
    /// coins cover that costs no more than twice the cheapest upgrade, so upgrades that only
    /// grow dearer never take every coin for good.
    static bool Ahead();
    /// Whether a shop page covers the home screen (it may be no longer current once a dialog
    /// over it has closed).
    static bool InFront();
};
