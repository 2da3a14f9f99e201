#pragma once
// Figures of one run of the application, for --report: what the player did and what happened.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RunStats {
    int32_t level = 0;
    int32_t score = 0;
    int32_t coins = 0;
    int64_t ballsSpawned = 0;
    int64_t ballsDestroyed = 0;
    int64_t bulletsFired = 0;
    int64_t coinsCollected = 0;
    int64_t defeats = 0;
    int64_t revives = 0;
    int64_t upgradesBought = 0;
    int64_t coinsSpent = 0;
    int64_t skillVideosWatched = 0;
    int64_t skillChargesSpent = 0;
    /// Where each scene began in the sound output: frames the mixer had sent, and the scene.
    std::vector<std::pair<uint64_t, std::string>> audioScenes;

    static RunStats& Get() {
        static RunStats stats;
        return stats;
    }
};
