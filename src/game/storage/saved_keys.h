#pragma once
// The plain keys of the player's saved state: each key's name, type and the value an absent
// key reads as. Use these instead of writing key names out:
//   SavedKeys::Get(SavedKeys::kAmountOfCoins), SavedKeys::Set(SavedKeys::kLevel, 2).
// The encrypted entries are PlayerPrefsMgr's.
#include <array>
#include <string_view>

#include "engine/prefs/player_prefs.h"

namespace SavedKeys {

struct IntKey {
    std::string_view name;
    int absent;
};
struct FloatKey {
    std::string_view name;
    float absent;
};
struct TextKey {
    std::string_view name;
    std::string_view absent;
};

// Coins and level.
inline constexpr IntKey kAmountOfCoins{"amountOfCoins", 0};  // coin balance
inline constexpr IntKey kLevel{"level", 0};  // current level; the home screen turns 0 into 1
inline constexpr IntKey kHarderLevel{"harderLevel", 0};  // target of the level, a record only
inline constexpr IntKey kHarderBalls{"harderBalls", 0};  // top ball life; 0 is read as 2

// Upgrades: prices, shown values and the values the arena uses.
inline constexpr IntKey kPSpeed{"pSpeed", 0};       // price of the next fire-rate upgrade
inline constexpr IntKey kPPower{"pPower", 0};       // price of the next fire-power upgrade
inline constexpr IntKey kPCoins{"pCoins", 0};       // price of the next coin-value upgrade
inline constexpr FloatKey kISpeed{"iSpeed", 0.0f};  // fire rate, shots per second
inline constexpr IntKey kIPower{"iPower", 0};       // fire power shown, percent of the start
inline constexpr IntKey kICoins{"iCoins", 0};       // coin value shown, percent of the start
inline constexpr FloatKey kSpeedBullet{"speedBullet", 0.0f};  // capped fire rate; bullet force
inline constexpr FloatKey kPowerBullet{"powerBullet", 0.0f};  // damage of one bullet
inline constexpr FloatKey kPowerCoins{"powerCoins", 0.0f};    // coins of one pickup; 0: the table's
inline constexpr IntKey kDengjis{"dengjis", 0};               // fire-rate upgrades bought

// Progress records and first-time flags.
inline constexpr IntKey kNumberOfPlayedGames{"numberOfPlayedGames", 0};  // defeats
inline constexpr IntKey kUnlookedSkins{"unlookedSkins", 0};              // unlocked skins, a record
inline constexpr IntKey kIsOpenHelp{"IS_OPEN_HELP", 0};  // 1: the help view was shown
inline constexpr IntKey kAimTaught{"aimTaught", 0};  // 1: a bullet hit a ball (the aim hint went)

// Switches: 1 means off (sound, vibration) or muted.
inline constexpr IntKey kSound{"Sound", 0};
inline constexpr IntKey kVibration{"Vibration", 0};
inline constexpr IntKey kIsMute{"_IsMute", 0};
inline constexpr IntKey kIsMuteBGM{"_IsMuteBGM", 0};
// 1: this save's "Sound" is the effects switch. Before it, "Sound" off silenced the music as
// well; such a save gets its music volume turned down once when this is first set.
inline constexpr IntKey kSoundIsEffects{"soundIsEffects", 0};

// The old cannon shop.
inline constexpr IntKey kPriceCannon{"priceCannon", 0};  // next cannon's price; 0 is read as 200
inline constexpr IntKey kCannonsNumber{"cannonsNumber", 0};  // cannons unlocked; 0 is read as 1
inline constexpr TextKey kActiveCannon{"active_cannon", "null"};  // chosen cannon's name
/// One key per cannon of the old cannon shop, named after the cannon's lock object in the
/// scene: 1 hides the lock.
constexpr IntKey CannonLock(std::string_view lockObjectName) {
    return {lockObjectName, 0};
}

/// Every fixed key name, for checks that two keys never share a name.
inline constexpr std::array<std::string_view, 26> kAllNames{
    kAmountOfCoins.name, kLevel.name,         kHarderLevel.name,
    kHarderBalls.name,   kPSpeed.name,        kPPower.name,
    kPCoins.name,        kISpeed.name,        kIPower.name,
    kICoins.name,        kSpeedBullet.name,   kPowerBullet.name,
    kPowerCoins.name,    kDengjis.name,       kNumberOfPlayedGames.name,
    kUnlookedSkins.name, kIsOpenHelp.name,    kSound.name,
    kVibration.name,     kIsMute.name,        kIsMuteBGM.name,
    kPriceCannon.name,   kCannonsNumber.name, kActiveCannon.name,
    kAimTaught.name,     kSoundIsEffects.name};

constexpr bool AllNamesDiffer() {
    for (size_t i = 0; i < kAllNames.size(); ++i) {
        for (size_t j = i + 1; j < kAllNames.size(); ++j) {
            if (kAllNames[i] == kAllNames[j]) return false;
        }
    }
    return true;
}
static_assert(AllNamesDiffer(), "two saved keys share a name");

inline int Get(const IntKey& key) {
    return eng::PlayerPrefs::GetInt(key.name, key.absent);
}
inline float Get(const FloatKey& key) {
    return eng::PlayerPrefs::GetFloat(key.name, key.absent);
}
inline std::string Get(const TextKey& key) {
    return eng::PlayerPrefs::GetString(key.name, key.absent);
}
inline void Set(const IntKey& key, int value) {
    eng::PlayerPrefs::SetInt(key.name, value);
}
inline void Set(const FloatKey& key, float value) {
    eng::PlayerPrefs::SetFloat(key.name, value);
}
inline void Set(const TextKey& key, std::string_view value) {
    eng::PlayerPrefs::SetString(key.name, value);
}

}  // namespace SavedKeys
