/*
 * Supplies the panel with the points in which the three upgrades differ. The small functions turn
 * tuning fields into float steps, starts and caps, and each table row joins them with its
 * preference keys and counter accessors, so one purchase routine serves all rows. Shown values are
 * read from the save at each call, not kept in the table.
 */
#include "game/session/upgrade_records.h"

#include <cmath>

#include "game/bridge/analytics_events.h"
#include "game/config/global_cfg.h"
#include "game/storage/player_prefs_mgr.h"

namespace {

// The fire rate: the shown and the effect value grow by the same step; the effect stops at the
// table's top rate while the shown rate keeps the sum.
float RateStep(const GlobalCfg& g) {
    return g.DeltAttackSpeed();
}
float RateStart(const GlobalCfg& g) {
    return static_cast<float>(g.InitialAttackSpeed());
}
float RateCap(const GlobalCfg& g) {
    return static_cast<float>(g.MaxAttackSpeed());
}

// Fire power: a percentage of the starting damage per purchase, up to a whole multiple of it.
float PowerShownStep(const GlobalCfg& g) {
    return static_cast<float>(g.PercentageAddFirePowerLevels());
}
float PowerStart(const GlobalCfg& g) {
    return static_cast<float>(g.InitialFirePower());
}
float PowerStep(const GlobalCfg& g) {
    // With a starting damage of 20 and 50 percent per level, a purchase adds 0.5 × 20 = 10.
    return static_cast<float>(g.PercentageAddFirePowerLevels()) / 100.0f *
           static_cast<float>(g.InitialFirePower());
}
float PowerCap(const GlobalCfg& g) {
    // The percentage is cut to a whole multiple before multiplying: 250 percent of 20 gives 2 × 20
    // = 40, not 50. Widening to int64_t keeps a large product from overflowing an int.
    return static_cast<float>(static_cast<int64_t>(g.PercentageAddMaxFirePowerLevels() / 100) *
                              g.InitialFirePower());
}

// Coin value: the same rule over the coins of one pickup.
float CoinsShownStep(const GlobalCfg& g) {
    return static_cast<float>(g.PercentageAddCoinsLevels());
}
float CoinsStart(const GlobalCfg& g) {
    return g.InitialCoins();
}
float CoinsStep(const GlobalCfg& g) {
    return g.InitialCoins() * (static_cast<float>(g.PercentageAddCoinsLevels()) / 100.0f);
}
float CoinsCap(const GlobalCfg& g) {
    return g.InitialCoins() * static_cast<float>(g.PercentageAddMaxCoinsLevels() / 100);
}

// Exactly one of shownRate and shownPercent is set per row, and the code tests shownRate to
// choose. Tabs must stay within 1 to 3, because the panel indexes its flags and labels by tab - 1.
const UpgradeRecord kRecords[] = {
    {1, &SavedKeys::kPSpeed, &SavedKeys::kSpeedBullet, &SavedKeys::kISpeed, nullptr, RateStep,
     RateStart, RateStep, RateCap, &PlayerPrefsMgr::Property1, &PlayerPrefsMgr::SetProperty1,
     "Property1", &SavedKeys::kDengjis, HomeClickTab::kFireRateUpgrade, 91, 195, 255, "per second",
     "<size=24>per second</size>"},
    {2, &SavedKeys::kPPower, &SavedKeys::kPowerBullet, nullptr, &SavedKeys::kIPower, PowerShownStep,
     PowerStart, PowerStep, PowerCap, &PlayerPrefsMgr::Property2, &PlayerPrefsMgr::SetProperty2,
     "Property2", nullptr, HomeClickTab::kFirePowerUpgrade, 246, 204, 83, "%", "%"},
    {3, &SavedKeys::kPCoins, &SavedKeys::kPowerCoins, nullptr, &SavedKeys::kICoins, CoinsShownStep,
     CoinsStart, CoinsStep, CoinsCap, &PlayerPrefsMgr::Property3, &PlayerPrefsMgr::SetProperty3,
     "Property3", nullptr, HomeClickTab::kCoinValueUpgrade, 130, 213, 75, "%", "%"},
};

}  // namespace

int64_t UpgradeRecord::ShownValue() const {
    if (shownRate) return static_cast<int64_t>(std::nearbyint(SavedKeys::Get(*shownRate)));
    return SavedKeys::Get(*shownPercent);
}

// Uses the same step as a purchase, so the preview matches what buying will save. With a step of
// 0.2, a rate of 3.2 previews 3 and a rate of 3.4 previews 4.
int64_t UpgradeRecord::NextShownValue(const GlobalCfg& global) const {
    if (shownRate) {
        return static_cast<int64_t>(std::nearbyint(SavedKeys::Get(*shownRate) + shownStep(global)));
    }
    return static_cast<int64_t>(SavedKeys::Get(*shownPercent)) +
           static_cast<int>(shownStep(global));
}

std::string UpgradeRecord::Label(int64_t value) const {
    return std::to_string(value) + " " + unit;
}

std::string UpgradeRecord::Label(int64_t value, int64_t next) const {
    return std::to_string(value) + " \u2192 " + std::to_string(next) + " " + unitBesideNext;
}

std::span<const UpgradeRecord> UpgradeRecords::All() {
    // The span points at static storage, so pointers to its records stay valid after the call.
    return kRecords;
}

const UpgradeRecord* UpgradeRecords::OfTab(int tab) {
    for (const UpgradeRecord& record : kRecords) {
        if (record.tab == tab) return &record;
    }
    return nullptr;
}
