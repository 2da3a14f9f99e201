#pragma once
// The cannon: follows the finger across the bottom of the arena while it is down and fires
// volleys of pooled bullets upward at the fire rate, in the pattern of the fire level, with two
// tilted extra bullets while the scattering skill runs. Disabling the component holds it.
#include <string>

#include "engine/core/process_state.h"
#include "engine/scene/component.h"

namespace eng {
class Rigidbody2D;
}

class Player : public eng::Component {
    ORB_COMPONENT(Player)
  public:
    /// The cannon of the running arena, set on its first frame.
    static Player* instance() { return instance_; }
    /// The player has pressed to fire (pointer or key) at least once in this arena.
    bool engaged() const { return engaged_; }

    /// The bullet template's body (from "templateRocket", a template path).
    eng::Rigidbody2D* templateRocket = nullptr;
    /// The special bullet template's body.
    eng::Rigidbody2D* templateRocket5 = nullptr;
    /// The muzzle; its position is read at every shot. Set in the scene.
    eng::GameObject* posRocket = nullptr;
    /// Push of a special bullet.
    float forceBullet = 0;
    /// The fire clock, in physics steps' worth of seconds since the finger went down.
    float time = 0;
    /// Fire clock at which the next volley is due.
    float TTTT = 0;
    /// Each volley is one special bullet instead of a pattern.
    bool activeBulletCannon5 = false;
    /// Last finger position in world units.
    eng::Vec2 touchPos{};
    /// How far below the muzzle bullets appear.
    float delt = 0.8f;
    /// Horizontal distance between neighbouring parallel bullets.
    float dis = 0.125f;

    /// Highest fire level with a pattern of its own; higher levels fire this one.
    static constexpr int kTopFireLevel = 4;
    /// The frame rate the fire clock is tuned for.
    static constexpr float kFramesPerSecond = 60;
    /// World units a second the cannon moves under the keys, the d-pad or a full stick.
    static constexpr float kSteerSpeed = 7;

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The fire level: saved "dengjis" ÷ AddBulletWayWasteLevels, 0 when that is not positive.
    static int FireLevel();

  private:
    void Move();
    /// Moves by keyboard or gamepad (direction -1 to 1), kept inside the arena.
    void Steer(float direction);
    void Volley();
    void FireSpecialBullet();
    void SpawnBullet(float offset, int rotateState);
    void StartShotSound();
    /// Readies as many bullets as the fire rate can keep in the air, so none is made in play.
    void PrewarmBullets();

    std::string templateRocketPath_, templateRocket5Path_;
    bool engaged_ = false;
    bool fireHeld_ = false;  // firing by key or button in the last frame
    ORB_RESET_BY("the world's reset destroys its owner, which clears it");
    static inline Player* instance_ = nullptr;
};
