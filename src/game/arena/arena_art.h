#pragma once
// How large the arena's pictures are drawn: pixels of a picture per world unit, set before the
// pictures are first used. The balls, their explosion frames and their ice share one density,
// so the burst and the shell fit the ball whatever its kind's scale.
#include <string>
#include <vector>

#include "engine/scene/component.h"

class ArenaArt : public eng::Component {
    ORB_COMPONENT(ArenaArt)
  public:
    /// Picture paths and, at the same places, their pixels per world unit.
    std::vector<std::string> sprites;
    std::vector<float> pixelsPerUnit;

    void Fields(eng::FieldVisitor& v) override {
        v.Field("sprites", sprites);
        v.Field("pixelsPerUnit", pixelsPerUnit);
    }
    void Awake() override;
};
