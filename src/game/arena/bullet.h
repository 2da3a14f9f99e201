#pragma once
// A pooled bullet: at each launch it takes its tilt from the rotate state, gets one push along
// its nose and flies on; it goes back to the pool after a second or when a ball or a coin
// absorbs it.
#include <cstdint>

#include "engine/scene/component.h"
#include "game/core/message_names.h"

namespace eng {
class Rigidbody2D;
}

class Bullet : public eng::Component {
    ORB_COMPONENT(Bullet)
    ORB_MESSAGES(Bullet, {Message::kRotateState0, &Bullet::rotateState0},
                 {Message::kRotateState1, &Bullet::rotateState1},
                 {Message::kRotateState2, &Bullet::rotateState2}, {Message::kSpwan, &Bullet::Spwan},
                 {Message::kStopInvoke, &Bullet::StopInvoke},
                 {Message::kBulletTimeOut, &Bullet::Test})
  public:
    /// The bullet's own body, found at its first launch (which it marks).
    eng::Rigidbody2D* clone = nullptr;
    /// Push given at every launch; fixed at the first.
    float forceBullet = 0;
    /// 0 straight up, 1 tilted left, 2 tilted right.
    int32_t rotateState = 0;
    /// Tilt of a scattered bullet in degrees.
    float Scatteringdegree = 10;

    /// Seconds a bullet that hits nothing flies.
    static constexpr float kFlightSeconds = 1.0f;

    void Fields(eng::FieldVisitor& v) override { v.Field("Scatteringdegree", Scatteringdegree); }

    void rotateState0() { rotateState = 0; }
    void rotateState1() { rotateState = 1; }
    void rotateState2() { rotateState = 2; }
    /// Set-up (first time) and launch.
    void Spwan();
    /// Drops the pending return (a ball absorbed the bullet).
    void StopInvoke();
    /// Back to the pool if still flying.
    void Test();
};
