#pragma once
// How a buy button answers the coins the player has, before any press: with enough, its own
// colours and a white price; with too few, greyed with its price in red, and a press shows the
// message "not_enough_coins" and shakes the price. What a press buys stays the caller's.
namespace eng {
class Text;
}
class UIButton;

namespace PriceButton {

/// The message-table key a refused purchase shows.
inline constexpr const char* kNotEnoughCoins = "not_enough_coins";

void Show(UIButton* button, eng::Text* price, bool affordable);

}  // namespace PriceButton
