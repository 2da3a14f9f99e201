#pragma once
// The kinds of reply the native host sends back, by the number that starts the reply text
// ("103:1"). The numbers are shared with the host and must not change.
#include <cstdint>

enum class ENotice : int32_t {
    None = 0,                    // no reply kind; never registered
    WatchVideo = 103,            // rewarded video: a decimal integer, 1 = watched to the end
    CashReward = 104,            // cash reward: "<status>[:<amount>]"
    UserInfo = 106,              // account data: a JSON object with "timestamp" (ms, UTC)
    CurrencyRate = 107,          // currency rate: any text, not read
    DailyChallengeReward = 108,  // daily-challenge reward: any text, handed on unread
};
