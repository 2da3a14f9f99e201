/*
 * Converts points, directions, angles and scales between an object's own space and the world.
 * Nothing is cached: a world value is worked out on each call by walking the parent chain that
 * GameObject holds, so a change to a parent shows at once in its children. The world setters go
 * the other way and store the local value that gives the wanted world value under the present
 * parent.
 */
#include "engine/scene/transform.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace eng {
namespace {

// Scale first, then turn, then move. Point (1, 0, 0) with scale (2, 2, 1), 90 degrees and offset
// (5, 0, 0) is scaled to x 2, turned to y 2 and moved to (5, 2, 0).
Vec3 ApplyLocal(Vec3 p, float rotationDeg, Vec3 scale, Vec3 offset) {
    float sx = p.x * scale.x, sy = p.y * scale.y;
    // Most parents are not turned: the same sums without the sine and cosine of 0.
    if (rotationDeg == 0) return {offset.x + sx, offset.y + sy, offset.z + p.z * scale.z};
    float c = std::cos(rotationDeg * kDeg2Rad), s = std::sin(rotationDeg * kDeg2Rad);
    return {offset.x + c * sx - s * sy, offset.y + s * sx + c * sy, offset.z + p.z * scale.z};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = ApplyLocal(local, localRotation_, localScale_, localPosition_);
    for (Transform* t = parent(); t; t = t->parent()) {
        p = ApplyLocal(p, t->localRotation_, t->localScale_, t->localPosition_);
    }
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = world;
    // The recursion undoes the root first and this transform last, the reverse of TransformPoint.
    if (Transform* t = parent()) p = t->InverseTransformPoint(world);
    p = p - localPosition_;
    float c = std::cos(-localRotation_ * kDeg2Rad), s = std::sin(-localRotation_ * kDeg2Rad);
    Vec3 r{c * p.x - s * p.y, s * p.x + c * p.y, p.z};
    // An axis of scale 0 cannot be undone; dividing by 1 instead keeps infinities out.
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    return {r.x / safe(localScale_.x), r.y / safe(localScale_.y), r.z / safe(localScale_.z)};
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    float r = localRotation_;
    for (Transform* t = parent(); t; t = t->parent()) r += t->localRotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = parent();
    localRotation_ = worldDegrees - (p ? p->rotation() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* t = parent(); t; t = t->parent()) {
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    }
    return s;
}

Vec2 Transform::TransformVector(Vec2 local) const {
    // Subtracting the transformed origin cancels the offsets of the whole chain.
    Vec3 a = TransformPoint({0, 0, 0});
    Vec3 b = TransformPoint({local.x, local.y, 0});
    return {b.x - a.x, b.y - a.y};
}

Vec2 Transform::up() const {
    float r = rotation() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

}  // namespace eng
