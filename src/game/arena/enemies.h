#pragma once
// A ball: shows its life, bounces between the floor and the walls by its own velocity rules,
// loses the fire power's worth of life to every bullet (adding it to the level's score), and
// when its life runs out explodes and splits into two smaller balls, or drops a coin if it is
// of the smallest kind. It ends the run when it touches the cannon.
#include <cstdint>
#include <vector>

#include "engine/core/process_state.h"
#include "engine/scene/component.h"
#include "game/arena/active_list.h"
#include "game/core/message_names.h"

namespace eng {
class Animator;
class Canvas;
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Text;
}  // namespace eng
class BallFeel;

class Enemies : public eng::Component {
    ORB_COMPONENT(Enemies)
    ORB_MESSAGES(Enemies, {Message::kSpwan, &Enemies::Spwan})
  public:
    /// Horizontal sense of the next floor bounce: +1 right, -1 left, 0 not chosen yet.
    float direction = 0;
    /// Remaining life.
    int32_t ballLife = 0;
    /// The number on the ball: the text of the first child of the first child.
    eng::Text* lifeText = nullptr;
    /// Bounds of the sideways offset of split balls while frozen.
    float q = 0.2f;
    float w = 0.6f;

    /// Seconds the explosion shows before the ball goes back to the pool.
    static constexpr float kExplosionSeconds = 0.16f;
    /// Below this height a ball is given the floor bounce every frame.
    static constexpr float kFloorHeight = -3.0f;
    /// A ball closer to the cannon than this share of the arena's width sounds the warning.
    static constexpr float kWarningReach = 0.22f;
    /// Uniform scale of each kind (index 1 to 4).
    static constexpr float kScales[5] = {1.0f, 0.32f, 0.25f, 0.2f, 0.17f};

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    /// Received from the pool at every hand-out: a new life, kinematic, the ice as the skill.
    void Spwan();

    /// 1 to 4 from the object name "ball_<k>(Clone)"; 0 for any other name.
    int kind() const { return kind_; }
    /// In play (not exploding) and not yet out of life.
    bool alive() const { return ballLife >= 1 && !exploding_; }
    eng::Rigidbody2D* body() const { return body_; }
    eng::SpriteRenderer* picture() const { return renderer_; }
    BallFeel* feel() const { return feel_; }
    /// Radius in world units (the collider's, scaled as the ball is).
    float radius() const;
    /// Every ball handed out and not yet given back (the autoplay bot reads them).
    static const std::vector<Enemies*>& Active() { return active_.items(); }

    /// Sort orders of a ball: its picture, its number one above, its ice one above the picture.
    static void SetSortOrder(eng::GameObject* ball, int order);
    /// Where a ball's colour-blind mark sits.
    static constexpr const char* kMarkPath = "Canvas/mark";
    /// Which of the four ball pictures (0..3) a renderer shows; -1 for none of them.
    static int PictureOf(const eng::SpriteRenderer* renderer);
    /// Shows the colour-blind mark of the ball's picture when the player turned marks on.
    static void ShowMark(eng::GameObject* ball);
    /// With fewer flashes: the burst's tint is scaled by this and drawn at this opacity.
    static constexpr float kSoftBurst = 0.7f, kSoftBurstAlpha = 0.55f;

  private:
    /// The warning sound when the ball, at p, is near the cannon.
    void WarnNearCannon(eng::Vec3 p) const;
    void Bounces();
    void PushFromWall(float sense);
    void Hit(eng::GameObject* bullet);
    void GenerateTypeOfBalls();
    void Split();
    void DropCoin();
    void BallDestruction();
    void SetIceShown(bool shown);
    /// The life on the ball's number.
    void ShowLife();

    int kind_ = 0;
    eng::Rigidbody2D* body_ = nullptr;
    eng::CircleCollider2D* collider_ = nullptr;
    eng::SpriteRenderer* renderer_ = nullptr;
    eng::Animator* animator_ = nullptr;
    eng::GameObject* ice_ = nullptr;
    BallFeel* feel_ = nullptr;
    bool exploding_ = false;
    double lastTick_ = -1;  // when a hit last ticked (the tick is rate-limited per ball)
    double returnAt_ = 0;   // game time at which the exploded ball goes back to the pool
    int activeSlot_ = -1;
    ORB_RESET_BY("World: each ball leaves it when destroyed");
    static inline ActiveList<Enemies> active_;
};
