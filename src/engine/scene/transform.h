#pragma once
// Position, rotation (degrees about the view axis) and scale of an object, relative to its
// parent; world values are worked out through the chain of parents.
#include "engine/scene/math.h"

namespace eng {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// Product of the scales up the chain.
    Vec3 lossyScale() const;

    /// Local point to world point.
    Vec3 TransformPoint(Vec3 local) const;
    /// World point to local point.
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Local direction (rotated and scaled, not moved) to world.
    Vec2 TransformVector(Vec2 local) const;
    /// The local up axis in world space, unit length.
    Vec2 up() const;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

  private:
    GameObject* owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace eng
