/*
 * Copies the row's columns into the fields by name; cash stays in whole hundredths until read.
 */
#include "game/config/lottery_cfg.h"

#include "game/config/config_row_reader.h"

void LotteryCfg::Read(const ConfigRowReader& row) {
    row.Int("key", key);
    row.Int("lotteryId", lotteryId);
    row.Int("group", group);
    row.Int("limitInDay", limitInDay);
    row.Int("limitTimes", limitTimes);
    row.Int("cash", cash);
}
