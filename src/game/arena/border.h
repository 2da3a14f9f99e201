#pragma once
// An edge of the arena (a side wall or the floor). On its first frame it fits itself to the
// arena's width: walls move to the sides, the floor stretches across.
#include <cstdint>

#include "engine/scene/component.h"

class Border : public eng::Component {
    ORB_COMPONENT(Border)
  public:
    /// 0 left wall, 1 right wall, 2 an edge spanning the arena's width; anything else: no fit.
    int32_t isLeft = -1;

    void Fields(eng::FieldVisitor& v) override { v.Field("isLeft", isLeft); }
    void Start() override;

    /// The arena's width W in world units: the fitted background's, or the camera's view when
    /// there is no background.
    static float ArenaWidth();
    /// The velocity a wall gives what touches it: along the object's own right direction
    /// (sense +1) or against it (-1), at speed.
    static eng::Vec2 WallPush(const eng::Transform& t, float sense, float speed);
};
