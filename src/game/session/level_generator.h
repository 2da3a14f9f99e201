#pragma once
// The level generator of the arena. This holds the level numbers the balls read: the upper bound
// of a new ball's life and the level's target, worked out from the level when it is created.
#include <cstdint>

#include "engine/scene/component.h"

class LevelGenerator : public eng::Component {
    ORB_COMPONENT(LevelGenerator)
  public:
    /// The level generator of the running arena, set on its first frame.
    static LevelGenerator* instance() { return instance_; }

    /// Upper bound (inclusive) of a newly handed-out ball's life.
    int32_t harderStatusBalls = 0;
    /// The current level number.
    int32_t initialLevel = 0;
    /// Life points to destroy to pass the level.
    int32_t harderStatusLevel = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// The target of level L: L^a + b·L + c rounded half to even, with the game model's a, b, c.
    static int32_t LevelTarget(int32_t level);
    /// The top ball life of level L: L·L × 0.125 + 2·L rounded half to even.
    static int32_t BallLifeBound(int32_t level);

  private:
    static inline LevelGenerator* instance_ = nullptr;
};
