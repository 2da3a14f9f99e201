#pragma once
// The global tuning record, row 1 of "GlobalCfg": the cannon's growth and the game's economy.
// Read through ConfigMgr::Instance().Global() at every use; the game never changes it. The
// meaning of each number is written down in design/tuning.md.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/config/abstract_config.h"

class ConfigRowReader;

class GlobalCfg : public AbstractConfig {
  public:
    static constexpr std::string_view kTableName = "GlobalCfg";

    int32_t key = 0;
    std::string deltAttackSpeed;  // decimal text, "." as separator
    std::string initialCoins;     // decimal text, "." as separator
    int32_t initialAttackSpeed = 0;
    int32_t addBulletWayWasteLevels = 0;
    int32_t maxAttackSpeed = 0;
    int32_t initialFirePower = 0;
    int32_t percentageAddFirePowerLevels = 0;
    int32_t percentageAddMaxFirePowerLevels = 0;
    int32_t percentageAddCoinsLevels = 0;
    int32_t percentageAddMaxCoinsLevels = 0;
    int32_t initialUpgradeCoins = 0;
    int32_t initialUpgradeDeltCoins = 0;
    int32_t initialUserCoins = 0;

    int32_t Key() const override { return key; }
    /// deltAttackSpeed parsed at every call; text that is not a decimal number is logged and
    /// reads as 0.
    float DeltAttackSpeed() const;
    /// initialCoins parsed at every call, like DeltAttackSpeed.
    float InitialCoins() const;
    int32_t InitialAttackSpeed() const { return initialAttackSpeed; }
    int32_t AddBulletWayWasteLevels() const { return addBulletWayWasteLevels; }
    int32_t MaxAttackSpeed() const { return maxAttackSpeed; }
    int32_t InitialFirePower() const { return initialFirePower; }
    int32_t PercentageAddFirePowerLevels() const { return percentageAddFirePowerLevels; }
    int32_t PercentageAddMaxFirePowerLevels() const { return percentageAddMaxFirePowerLevels; }
    int32_t PercentageAddCoinsLevels() const { return percentageAddCoinsLevels; }
    int32_t PercentageAddMaxCoinsLevels() const { return percentageAddMaxCoinsLevels; }
    int32_t InitialUpgradeCoins() const { return initialUpgradeCoins; }
    int32_t InitialUpgradeDeltCoins() const { return initialUpgradeDeltCoins; }
    int32_t InitialUserCoins() const { return initialUserCoins; }

    /// Fills the row and checks every number against what the game can carry
    /// (game/config/tuning_range.h): out of range is one line and a clamped or shipped value.
    void Read(const ConfigRowReader& row);

  private:
    void CheckRanges();
};
