#pragma once
// One prize row of the lucky-spin table "LotteryCfg". No screen reads it yet; the table is kept
// so the cash-reward programme's prizes stay data.
#include <cstdint>
#include <string_view>

#include "game/config/abstract_config.h"

class ConfigRowReader;

class LotteryCfg : public AbstractConfig {
  public:
    static constexpr std::string_view kTableName = "LotteryCfg";

    int32_t key = 0;
    int32_t lotteryId = 0;
    int32_t group = 0;
    int32_t limitInDay = 0;
    int32_t limitTimes = 0;
    int32_t cash = 0;  // hundredths

    int32_t Key() const override { return key; }
    int32_t LotteryId() const { return lotteryId; }
    int32_t Group() const { return group; }
    int32_t LimitInDay() const { return limitInDay; }
    int32_t LimitTimes() const { return limitTimes; }
    /// The cash prize: 150 hundredths read as 1.5.
    float Cash() const { return static_cast<float>(cash) / 100.0f; }

    void Read(const ConfigRowReader& row);
};
