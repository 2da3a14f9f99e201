#include "game/session/level_generator.h"

#include <cmath>

#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "game/session/game_model.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(LevelGenerator);

int32_t LevelGenerator::LevelTarget(int32_t level) {
    const GameModel& model = GameModel::Instance();
    const float l = static_cast<float>(level);
    return eng::RoundToInt(std::pow(l, model.Variable_a()) + model.Variable_b() * l +
                           model.Variable_c());
}

int32_t LevelGenerator::BallLifeBound(int32_t level) {
    return eng::RoundToInt(static_cast<float>(level * level) * 0.125f +
                           static_cast<float>(2 * level));
}

void LevelGenerator::Awake() {
    initialLevel = SavedKeys::Get(SavedKeys::kLevel);
    harderStatusLevel = SavedKeys::Get(SavedKeys::kHarderLevel);
    harderStatusBalls = SavedKeys::Get(SavedKeys::kHarderBalls);
    if (harderStatusBalls == 0) harderStatusBalls = 2;
    // The saved target is a record only: the formula wins.
    harderStatusLevel = LevelTarget(initialLevel);
}

void LevelGenerator::Start() {
    instance_ = this;
}

void LevelGenerator::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}
