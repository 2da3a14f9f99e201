#pragma once
// The level generator of the arena. This holds the two numbers the balls read: the upper bound of
// a new ball's life and the level's target.
#include <cstdint>

#include "engine/scene/component.h"

class LevelGenerator : public eng::Component {
    ORB_COMPONENT(LevelGenerator)
public:
    /// The level generator of the running arena, set on its first frame.
    static LevelGenerator* instance() { return instance_; }

    /// Upper bound (inclusive) of a newly handed-out ball's life.
    int32_t harderStatusBalls = 0;
    /// Life points to destroy to pass the level.
    int32_t harderStatusLevel = 0;

    void Start() override;
    void OnDestroy() override;

private:
    static inline LevelGenerator* instance_ = nullptr;
};
