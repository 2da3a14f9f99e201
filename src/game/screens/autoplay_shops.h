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
};
