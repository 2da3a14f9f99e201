#pragma once
// The ids of the sounds the game plays: keys of the "AudioCfg" table, one row each
// (resources/tables/AudioCfg.json). Callers pass these, never bare numbers.

namespace SoundId {

inline constexpr int kClick = 1;        // button and pointer-listener click, the default
inline constexpr int kShot = 2;         // a cannon volley
inline constexpr int kCoin = 3;         // a coin collected
inline constexpr int kExplode = 4;      // a ball destroyed
inline constexpr int kDialogOpen = 5;   // a dialog opens
inline constexpr int kDialogClose = 6;  // a dialog closes
inline constexpr int kLevelPass = 7;    // a level passed
inline constexpr int kDefeat = 8;       // a run lost
inline constexpr int kPurchase = 9;     // something bought
inline constexpr int kCantAfford = 10;  // "not enough coins"
inline constexpr int kRevive = 11;      // a run revived
inline constexpr int kMusic = 12;       // the looping background track (the arena's arrangement)
inline constexpr int kMusicHome = 13;   // its calmer home arrangement, played alongside
inline constexpr int kSpinTick = 14;    // a lucky-spin reel passes a symbol
inline constexpr int kSpinStop = 15;    // the lucky spin stops

/// Every id above, for checks that the table covers them all.
inline constexpr int kAll[] = {kClick,       kShot,      kCoin,      kExplode,  kDialogOpen,
                               kDialogClose, kLevelPass, kDefeat,    kPurchase, kCantAfford,
                               kRevive,      kMusic,     kMusicHome, kSpinTick, kSpinStop};

/// The looping ones (music).
inline constexpr bool Loops(int id) {
    return id == kMusic || id == kMusicHome;
}

}  // namespace SoundId
