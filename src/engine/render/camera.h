#pragma once
// An orthographic camera: orthographicSize is half the view's height in world units. It maps
// world points to view pixels and screen points (origin bottom left) to world points.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {

class Camera : public Component {
    ORB_COMPONENT(Camera)
  public:
    float orthographicSize = 5;
    Color backgroundColor = Color::FromBytes(20, 24, 48);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The first enabled camera (the one the world is drawn with), or nullptr.
    static Camera* main();

    /// Pixels of the view per world unit.
    float pixelsPerUnit() const;
    /// World point to view pixel (top-left origin).
    Vec2 WorldToViewPixel(Vec3 world) const;
    /// Screen point (pixels, origin bottom left, like the pointer) to world point.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Half the view's width in world units.
    float halfWidth() const;
};

}  // namespace eng
