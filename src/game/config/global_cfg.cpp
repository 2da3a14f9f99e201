#include "game/config/global_cfg.h"

#include "engine/core/log.h"
#include "engine/platform/std_compat.h"
#include "game/config/config_row_reader.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The standard decimal parse: optional white space around, an optional sign, "." as the
// decimal separator, nothing else. Anything else is logged and gives 0.
float ParseDecimal(std::string_view text, std::string_view field) {
    std::string_view s = text;
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    float value = 0;
    auto [end, ec] = eng::FromChars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
        eng::Log::Error("GlobalCfg." + std::string(field) + " \"" + std::string(text) +
                        "\" is not a decimal number; read as 0");
        return 0;
    }
    return value;
}

}  // namespace

float GlobalCfg::DeltAttackSpeed() const {
    return ParseDecimal(deltAttackSpeed, "deltAttackSpeed");
}

float GlobalCfg::InitialCoins() const {
    return ParseDecimal(initialCoins, "initialCoins");
}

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
}
