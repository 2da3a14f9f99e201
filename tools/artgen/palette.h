// Every named colour of the game's art in one place. Change a colour here and rebuild
// orb_resources; all pictures that use it follow.
#pragma once

#include <array>

#include "colour.h"

namespace artgen::palette {

// Ball hues, also spread in lightness (yellow lightest, red-pink darkest) so players who cannot
// tell the hues apart still see four different balls.
inline const std::array<Rgb, 4> kBalls = {
    Rgb{0.86, 0.13, 0.34},  // 0 red-pink, darkest
    Rgb{1.00, 0.80, 0.15},  // 1 orange-yellow, lightest
    Rgb{0.24, 0.62, 0.20},  // 2 green
    Rgb{0.30, 0.70, 0.98},  // 3 sky blue
};

// UI accents.
inline const Rgb kBlue = {91 / 255.0, 195 / 255.0, 255 / 255.0};
inline const Rgb kYellow = {246 / 255.0, 204 / 255.0, 83 / 255.0};
inline const Rgb kGreen = {130 / 255.0, 213 / 255.0, 75 / 255.0};
inline const Rgb kOrange = {253 / 255.0, 110 / 255.0, 68 / 255.0};
inline const Rgb kCyan = {20 / 255.0, 228 / 255.0, 221 / 255.0};
inline const Rgb kGrey = {0.70, 0.72, 0.76};
inline const Rgb kRed = {0.93, 0.20, 0.22};

// Coin gold and its darker edge.
inline const Rgb kGold = {1.0, 196 / 255.0, 0.0};
inline const Rgb kGoldEdge = {0.80, 0.47, 0.0};

// Panels.
inline const Rgb kPanel = {1.0, 1.0, 1.0};
inline const Rgb kPanelInner = {0.93, 0.95, 0.98};

// Ice.
inline const Rgb kIce = {0.42, 0.88, 1.0};

}  // namespace artgen::palette
