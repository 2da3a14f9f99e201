#pragma once
// The three upgrades of the home screen's panel (fire rate, fire power, coin value) as one table:
// the keys each purchase saves, the tuning fields behind its steps and cap, how its tab looks
// and how its label reads. The panel's code is the same for all three.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/storage/saved_keys.h"

class GlobalCfg;
class PlayerPrefsMgr;

struct UpgradeRecord {
    /// The panel's tab: 1 fire rate, 2 fire power, 3 coin value.
    int tab;
    /// Price of the next purchase; its name also keys the saved "capped" flag.
    const SavedKeys::IntKey* price;
    /// The value the arena reads (bullet force, bullet damage, coins of a pickup).
    const SavedKeys::FloatKey* effect;
    /// The value the tab shows: a rate (fire rate) or a whole percentage (the other two).
    const SavedKeys::FloatKey* shownRate;
    const SavedKeys::IntKey* shownPercent;
    /// Tuning: what a purchase adds to the shown value; the effect's start (when its key is
    /// still absent), its step and its cap.
    float (*shownStep)(const GlobalCfg&);
    float (*effectStart)(const GlobalCfg&);
    float (*effectStep)(const GlobalCfg&);
    float (*effectCap)(const GlobalCfg&);
    /// The encrypted purchase counter and its progress line's name.
    int (PlayerPrefsMgr::*count)();
    void (PlayerPrefsMgr::*setCount)(int);
    const char* countName;
    /// A plain counter of purchases saved beside it, or nullptr.
    const SavedKeys::IntKey* plainCount;
    /// The analytics tab of a purchase.
    std::string_view analyticsTab;
    /// The tab's panel colour.
    uint8_t r, g, b;
    /// The label's unit: "3 per second", "110 %"; beside the next value it may be set smaller
    /// (rich text) so the longer form fits its label.
    const char* unit;
    const char* unitBesideNext;

    /// The shown value as the label gives it, rounded to a whole number.
    int64_t ShownValue() const;
    /// The shown value after one more purchase.
    int64_t NextShownValue(const GlobalCfg& global) const;
    /// "3 per second"; with the next value, "3 → 4 per second" (rich text).
    std::string Label(int64_t value) const;
    std::string Label(int64_t value, int64_t next) const;
};

namespace UpgradeRecords {
/// The three upgrades in tab order.
std::span<const UpgradeRecord> All();
/// The upgrade of tab (1 to 3), or nullptr (a skill tab).
const UpgradeRecord* OfTab(int tab);
}  // namespace UpgradeRecords
