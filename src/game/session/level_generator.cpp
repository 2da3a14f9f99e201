#include "game/session/level_generator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "game/session/game_model.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(LevelGenerator);

int64_t LevelGenerator::RawLevelTarget(int32_t level, float a, float b, float c) {
    const float l = static_cast<float>(level);
    const float t = std::pow(l, a) + b * l + c;
    if (!std::isfinite(t)) return 0;
    if (t >= 2147483647.0f) return INT32_MAX;
    return static_cast<int64_t>(std::nearbyint(t));  // the default rounding: halves to even
}

int32_t LevelGenerator::LevelTarget(int32_t level) {
    const GameModel& model = GameModel::Instance();
    int64_t target =
        RawLevelTarget(level, model.Variable_a(), model.Variable_b(), model.Variable_c());
    if (target < 1) {
        // A target below one would divide by zero or pass the level at once.
        eng::Log::Error("level " + std::to_string(level) + ": the A/B values give a target of " +
                        std::to_string(target) + "; the default curve is used");
        target = RawLevelTarget(level, 2, 5, 5);
    }
    return static_cast<int32_t>(std::max<int64_t>(target, 1));
}

int32_t LevelGenerator::BallLifeBound(int32_t level) {
    // The products in integers first (64 bits: no overflow for any saved level).
    const int64_t square = static_cast<int64_t>(level) * level;
    const float bound =
        static_cast<float>(square) * 0.125f + static_cast<float>(2 * static_cast<int64_t>(level));
    if (bound >= 2147483647.0f) return INT32_MAX;
    return eng::RoundToInt(bound);
}

void LevelGenerator::Awake() {
    initialLevel = SavedKeys::Get(SavedKeys::kLevel);
    harderStatusLevel = SavedKeys::Get(SavedKeys::kHarderLevel);
    harderStatusBalls = SavedKeys::Get(SavedKeys::kHarderBalls);
    if (harderStatusBalls == 0) harderStatusBalls = 2;
    // The saved target is a record only: the formula wins.
    harderStatusLevel = LevelTarget(initialLevel);
}

void LevelGenerator::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}
