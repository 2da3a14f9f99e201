#pragma once
// The process-wide run model: the host's A/B values, the cash-reward switch and the seconds left
// of the two skills. Nothing here is saved.
#include <cstdint>

#include "game/core/base_model.h"

class GameModel : public BaseModel<GameModel> {
  public:
    bool IsOpenLuckyDogSystem() const { return isOpenLuckyDogSystem; }
    void SetIsOpenLuckyDogSystem(bool on) { isOpenLuckyDogSystem = on; }
    float Variable_a() const { return variable_a; }
    void SetVariable_a(float value);
    float Variable_b() const { return variable_b; }
    void SetVariable_b(float value);
    float Variable_c() const { return variable_c; }
    void SetVariable_c(float value);
    int32_t ScatteringProps_t() const { return scatteringProps_t; }
    void SetScatteringProps_t(int32_t seconds) { scatteringProps_t = seconds; }
    int32_t FrozenProps_t() const { return frozenProps_t; }
    void SetFrozenProps_t(int32_t seconds) { frozenProps_t = seconds; }

  private:
    // Registers the reset that puts this back as at start-up (engine/core/process_state.h).
    static const bool kResetRegistered;
    friend class BaseModel<GameModel>;
    GameModel() = default;

    bool isOpenLuckyDogSystem = false;
    float variable_a = 2;
    float variable_b = 5;
    float variable_c = 5;
    int32_t scatteringProps_t = 0;
    int32_t frozenProps_t = 0;
};
