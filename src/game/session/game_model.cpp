/*
 * Stores the three host values, tracing each as it arrives, and registers the reset that swaps the
 * shared model for a new one.
 */
#include "game/session/game_model.h"

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "game/core/number_text.h"

// A new object brings back the in-class defaults: 2, 5, 5, zero seconds and the switch off.
const bool GameModel::kResetRegistered =
    eng::RegisterReset(eng::ResetStage::State, "GameModel", [] { Instance() = GameModel(); });

void GameModel::SetVariable_a(float value) {
    variable_a = value;
    eng::Log::Trace("获取到Variable_a:" + FloatText(value));
}

void GameModel::SetVariable_b(float value) {
    variable_b = value;
    eng::Log::Trace("获取到Variable_b:" + FloatText(value));
}

void GameModel::SetVariable_c(float value) {
    variable_c = value;
    eng::Log::Trace("获取到Variable_c:" + FloatText(value));
}
