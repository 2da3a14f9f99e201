/*
 * Fills the tuning record from its JSON row and brings each tuning number within fixed bounds
 * before the game sees it. Read copies the members and then runs the range checks, so the integer
 * getters can hand out plain fields. Two numbers are kept as decimal text: they are parsed once
 * for the check, stored again as text and parsed anew at each getter call. One strict parser
 * serves both uses, so the check and the getters agree on what counts as a number.
 */
#include "game/config/global_cfg.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/platform/std_compat.h"
#include "game/config/config_row_reader.h"
#include "game/config/tuning_range.h"

namespace {

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return,
// independent of the locale.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The standard decimal parse: optional white space around, an optional sign, "." as the
// decimal separator, nothing else.
std::optional<float> TryDecimal(std::string_view text) {
    std::string_view s = text;
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    // The plus is removed by hand, since a from_chars style parse accepts only a minus. "+5"
    // becomes "5"; "+-5" is left alone, because stripping it would let it pass as -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    float value = 0;
    auto [end, ec] = eng::FromChars(s.data(), s.data() + s.size(), value);
    // The parse must use up the whole text: "1,5" stops at the comma and is refused, not read as
    // 1.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// As TryDecimal; anything else is logged and gives 0.
float ParseDecimal(std::string_view text, std::string_view field) {
    const std::optional<float> value = TryDecimal(text);
    if (!value) {
        eng::Log::Error("GlobalCfg." + std::string(field) + " \"" + std::string(text) +
                        "\" is not a decimal number; read as 0");
        return 0;
    }
    return *value;
}

// What each number may be. The products the game makes stay within 32 bits: the coin value's
// cap is initialCoins times percentageAddMaxCoinsLevels / 100 (at most 10^6 x 10^3), the fire
// power's likewise; prices grow by their own clamped rounding. Attack speeds above one volley a
// frame fire no faster.
constexpr std::string_view kTable = "GlobalCfg";
// In each range the first two numbers are the inclusive bounds, and the third lies within them.
constexpr TuningRange kDeltAttackSpeed{0.01, 60, 1, kTable};
constexpr TuningRange kInitialCoins{1, 1e6, 10, kTable};
constexpr TuningRange kInitialAttackSpeed{1, 60, 3, kTable};
constexpr TuningRange kAddBulletWayWasteLevels{0, 1000, 2, kTable};  // 0: one way throughout
constexpr TuningRange kMaxAttackSpeed{1, 60, 11, kTable};
constexpr TuningRange kInitialFirePower{1, 1e6, 2, kTable};
constexpr TuningRange kPercentageAddFirePowerLevels{1, 1e5, 50, kTable};
// With a fire power of 2 and 1500 here, the cap is 2 x 1500 / 100 = 30.
constexpr TuningRange kPercentageAddMaxFirePowerLevels{1, 1e5, 1500, kTable};
constexpr TuningRange kPercentageAddCoinsLevels{1, 1e5, 20, kTable};
// With 10 coins and 500 here, the cap is 10 x 500 / 100 = 50. At both upper bounds it is 10^9,
// still below the 32-bit limit of 2,147,483,647.
constexpr TuningRange kPercentageAddMaxCoinsLevels{1, 1e5, 500, kTable};
constexpr TuningRange kInitialUpgradeCoins{1, 1e9, 50, kTable};
constexpr TuningRange kInitialUpgradeDeltCoins{0, 1000, 15, kTable};  // 0: prices stay
constexpr TuningRange kInitialUserCoins{0, 1e9, 100, kTable};

// Uses TryDecimal rather than ParseDecimal, so text that is no number is not also logged as read
// as 0. The 0 passed in that case is only a filler, and the last argument tells CheckText so.
std::string CheckedText(const TuningRange& range, std::string_view field, const std::string& text) {
    const std::optional<float> value = TryDecimal(text);
    return range.CheckText(field, text, value.value_or(0), value.has_value());
}

}  // namespace

// After Read the text has been through CheckedText. On a row that was never read the text is
// empty, which is logged and gives 0.
float GlobalCfg::DeltAttackSpeed() const {
    return ParseDecimal(deltAttackSpeed, "deltAttackSpeed");
}

float GlobalCfg::InitialCoins() const {
    return ParseDecimal(initialCoins, "initialCoins");
}

// An absent integer member stays 0. Where the range starts at 1 the check then replaces it; where
// it starts at 0, as for addBulletWayWasteLevels, initialUpgradeDeltCoins and initialUserCoins,
// the 0 stands as a real setting.
void GlobalCfg::Read(const ConfigRowReader& row) {
    row.Int("key", key);
    row.Text("deltAttackSpeed", deltAttackSpeed);
    row.Text("initialCoins", initialCoins);
    row.Int("initialAttackSpeed", initialAttackSpeed);
    row.Int("addBulletWayWasteLevels", addBulletWayWasteLevels);
    row.Int("maxAttackSpeed", maxAttackSpeed);
    row.Int("initialFirePower", initialFirePower);
    row.Int("percentageAddFirePowerLevels", percentageAddFirePowerLevels);
    row.Int("percentageAddMaxFirePowerLevels", percentageAddMaxFirePowerLevels);
    row.Int("percentageAddCoinsLevels", percentageAddCoinsLevels);
    row.Int("percentageAddMaxCoinsLevels", percentageAddMaxCoinsLevels);
    row.Int("initialUpgradeCoins", initialUpgradeCoins);
    row.Int("initialUpgradeDeltCoins", initialUpgradeDeltCoins);
    row.Int("initialUserCoins", initialUserCoins);
    // Has to come last, since it judges and overwrites the fields filled above. The key is not
    // checked; Global() finds the record by key 1.
    CheckRanges();
}

// Each number is checked on its own, so the order of these lines does not matter. A new tuning
// field needs a range above, a line in Read and a line here.
void GlobalCfg::CheckRanges() {
    // The checked value goes back as text, because DeltAttackSpeed and InitialCoins parse these
    // fields again at each call.
    deltAttackSpeed = CheckedText(kDeltAttackSpeed, "deltAttackSpeed", deltAttackSpeed);
    initialCoins = CheckedText(kInitialCoins, "initialCoins", initialCoins);
    initialAttackSpeed = kInitialAttackSpeed.Check("initialAttackSpeed", initialAttackSpeed);
    addBulletWayWasteLevels =
        kAddBulletWayWasteLevels.Check("addBulletWayWasteLevels", addBulletWayWasteLevels);
    maxAttackSpeed = kMaxAttackSpeed.Check("maxAttackSpeed", maxAttackSpeed);
    initialFirePower = kInitialFirePower.Check("initialFirePower", initialFirePower);
    percentageAddFirePowerLevels = kPercentageAddFirePowerLevels.Check(
        "percentageAddFirePowerLevels", percentageAddFirePowerLevels);
    percentageAddMaxFirePowerLevels = kPercentageAddMaxFirePowerLevels.Check(
        "percentageAddMaxFirePowerLevels", percentageAddMaxFirePowerLevels);
    percentageAddCoinsLevels =
        kPercentageAddCoinsLevels.Check("percentageAddCoinsLevels", percentageAddCoinsLevels);
    percentageAddMaxCoinsLevels = kPercentageAddMaxCoinsLevels.Check("percentageAddMaxCoinsLevels",
                                                                     percentageAddMaxCoinsLevels);
    initialUpgradeCoins = kInitialUpgradeCoins.Check("initialUpgradeCoins", initialUpgradeCoins);
    initialUpgradeDeltCoins =
        kInitialUpgradeDeltCoins.Check("initialUpgradeDeltCoins", initialUpgradeDeltCoins);
    initialUserCoins = kInitialUserCoins.Check("initialUserCoins", initialUserCoins);
}
