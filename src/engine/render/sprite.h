#pragma once
// A rectangle of a texture with a pivot and a size in world units.
#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/math.h"

namespace eng {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                  // in texture pixels
    Vec2 pivot{0.5f, 0.5f};     // 0..1 from the bottom left
    float pixelsPerUnit = 100;  // texture pixels per world unit
    /// Nine-slice borders in pixels (left, bottom, right, top); zero for none.
    float border[4] = {0, 0, 0, 0};

    Vec2 sizeInUnits() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float ppu = 100);
};

}  // namespace eng
