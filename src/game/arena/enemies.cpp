/*
 * Runs one ball from hand-out to return. Spwan sets up a fresh life, then trigger contacts drive
 * the rest: floor and walls rewrite the velocity, and a bullet goes through Hit, which lowers the
 * life and raises the score. When the life drops below 1, GenerateTypeOfBalls picks a split or a
 * coin, and both end in BallDestruction, which starts the explosion. Update then waits out that
 * explosion and gives the ball back to the pool. The spawner's count of live balls is kept in step
 * here, because it decides when the next ball comes.
 */
#include "game/arena/enemies.h"

#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/arena/aim_hint.h"
#include "game/arena/ball_feel.h"
#include "game/arena/border.h"
#include "game/arena/generate_enemies.h"
#include "game/arena/number_depth.h"
#include "game/arena/object_pool.h"
#include "game/arena/player.h"
#include "game/arena/tags.h"
#include "game/audio/sound_fx.h"
#include "game/core/anim_params.h"
#include "game/core/desktop_prefs.h"
#include "game/core/message_names.h"
#include "game/core/run_stats.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(Enemies);

namespace {

/// The explosion is tinted with a light shade of the ball's own colour; with fewer flashes, a
/// deeper shade at little more than half strength, so no burst goes near full brightness.
eng::Color BurstTint(const eng::SpriteRenderer* renderer) {
    // Indexed by the picture number from PictureOf, so the order must match Balls/balls_0 to
    // balls_3.
    static constexpr eng::Color kTints[4] = {
        eng::Color::FromBytes(255, 120, 160), eng::Color::FromBytes(255, 205, 90),
        eng::Color::FromBytes(140, 235, 115), eng::Color::FromBytes(120, 205, 255)};
    const int picture = Enemies::PictureOf(renderer);
    eng::Color tint = picture >= 0 ? kTints[picture] : eng::Color::White();
    // A full channel of 1.0 becomes 0.7 here, drawn at 0.55 opacity.
    if (DesktopPrefs::ReducedFlashes()) {
        tint = {tint.r * Enemies::kSoftBurst, tint.g * Enemies::kSoftBurst,
                tint.b * Enemies::kSoftBurst, Enemies::kSoftBurstAlpha};
    }
    return tint;
}

// The whole name must match: "ball_3(Clone)" gives 3, while "ball_3" or "ball_5(Clone)" gives 0,
// which GenerateTypeOfBalls treats as a ball that neither splits nor pays.
int KindFromName(const std::string& name) {
    for (int k = 1; k <= 4; ++k) {
        if (name == "ball_" + std::to_string(k) + "(Clone)") return k;
    }
    return 0;
}

}  // namespace

void Enemies::Fields(eng::FieldVisitor& v) {
    v.Field("q", q);
    v.Field("w", w);
}

void Enemies::Awake() {
    // These lookups may come back null; the code below tests each one before use, so a ball
    // without some part still plays.
    body_ = GetComponent<eng::Rigidbody2D>();
    collider_ = GetComponent<eng::CircleCollider2D>();
    renderer_ = GetComponent<eng::SpriteRenderer>();
    animator_ = GetComponent<eng::Animator>();
    ice_ = gameObject()->Find("ice");
    feel_ = GetComponent<BallFeel>();
    // The numbers' depth fade joins the frame with the first ball.
    NumberDepth::Instance();
    kind_ = KindFromName(gameObject()->name());
    // The parameter exists from the start, so the first explosion in play allocates nothing.
    if (animator_) animator_->SetBool(AnimParam::kExplosion, false);
}

void Enemies::OnEnable() {
    // The list follows enabling, not life: a ball stays in it while it explodes, so a reader of
    // Active() needs alive() to tell the two apart.
    active_.Add(this, activeSlot_);
}

void Enemies::OnDisable() {
    active_.Remove(this, activeSlot_, &Enemies::activeSlot_);
}

float Enemies::radius() const {
    // Without a collider the local radius counts as 0.5, so a ball at scale 0.32 gives 0.16. The
    // absolute value keeps the radius positive if the scale is mirrored.
    const float r = collider_ ? collider_->radius() : 0.5f;
    return r * std::fabs(transform().lossyScale().x);
}

void Enemies::SetIceShown(bool shown) {
    if (ice_) ice_->SetActive(shown);
}

void Enemies::SetSortOrder(eng::GameObject* ball, int order) {
    if (!ball) return;
    if (auto* renderer = ball->GetComponent<eng::SpriteRenderer>())
        renderer->SetSortingOrder(order);
    // Callers raise the layer in tens, which leaves room for the overlays: a ball at 20 has its
    // number and ice at 21, still under the next ball at 30.
    if (eng::GameObject* first = ball->GetChild(0)) {
        if (auto* canvas = first->GetComponent<eng::Canvas>()) canvas->sortingOrder = order + 1;
    }
    if (eng::GameObject* ice = ball->Find("ice")) {
        if (auto* renderer = ice->GetComponent<eng::SpriteRenderer>())
            renderer->SetSortingOrder(order + 1);
    }
}

// Finds the picture by comparing sprites, so it relies on LoadSprite giving the same sprite for
// the same path. A null renderer skips the loop and gives -1.
int Enemies::PictureOf(const eng::SpriteRenderer* renderer) {
    for (int i = 0; renderer && i < 4; ++i) {
        if (renderer->sprite() == eng::Resources::LoadSprite("Balls/balls_" + std::to_string(i)))
            return i;
    }
    return -1;
}

// Reads the picture from the renderer, so call it after the ball's sprite is set.
void Enemies::ShowMark(eng::GameObject* ball) {
    // On the ball's own canvas, under the number: drawn over the ball with it.
    eng::GameObject* mark = ball ? ball->Find(kMarkPath) : nullptr;
    if (!mark) return;
    const int picture = PictureOf(ball->GetComponent<eng::SpriteRenderer>());
    const bool shown = picture >= 0 && DesktopPrefs::BallMarks();
    // Set in both cases, since a recycled ball may still carry the mark's earlier state.
    mark->SetActive(shown);
    if (!shown) return;
    if (auto* image = mark->GetComponent<eng::Image>())
        image->SetSprite("Balls/mark_" + std::to_string(picture));
}

// Undoes what the last flight and BallDestruction left behind: the hidden number, the running
// animator, the static body, the frozen position and the burst tint.
void Enemies::Spwan() {
    lifeText = nullptr;
    if (eng::GameObject* first = gameObject()->GetChild(0)) {
        if (eng::GameObject* label = first->Find("lb_life"))
            lifeText = label->GetComponent<eng::Text>();
    }
    const LevelGenerator* level = LevelGenerator::instance();
    // Both ends can be drawn: a saved level of 3 with harderStatusBalls at 8 gives a life from 3
    // to 8.
    ballLife = eng::Random::RangeInclusive(SavedKeys::Get(SavedKeys::kLevel),
                                           level ? level->harderStatusBalls : 0);
    if (feel_) feel_->Reset();
    ShowLife();
    if (lifeText) lifeText->SetEnabled(true);
    if (animator_) animator_->SetEnabled(false);
    if (body_) {
        // Kinematic keeps physics off the ball until the spawner's slide ends or Split sets it
        // moving; each of them then makes the body dynamic.
        body_->SetBodyType(eng::RigidbodyType2D::Kinematic);
        body_->SetConstraints(eng::RigidbodyConstraints2D::None);
    }
    SetIceShown(GameModel::Instance().FrozenProps_t() > 0);
    // A new life: an explosion still pending from the last one is forgotten.
    exploding_ = false;
    if (renderer_) renderer_->SetColor(eng::Color::White());
}

void Enemies::Update() {
    // An exploding ball neither bounces nor warns. The flag is cleared before the return, so the
    // ball is given back once.
    if (exploding_) {
        if (eng::Time::time() >= returnAt_) {
            exploding_ = false;
            ObjectPool::Instance().UnSpawn(gameObject());
        }
        return;
    }
    // Read once: a bounce only changes the ball's velocity.
    const eng::Vec3 p = transform().position();
    // Backs up the edge trigger: a ball that has sunk below the floor height is sent up again even
    // without a new contact.
    if (p.y < kFloorHeight) Bounces();
    WarnNearCannon(p);
}

void Enemies::WarnNearCannon(eng::Vec3 p) const {
    const Player* cannon = Player::instance();
    if (!cannon || !alive()) return;
    const eng::Vec3 c = cannon->transform().position();
    const float reach = kWarningReach * Border::ArenaWidth();
    const float dx = p.x - c.x, dy = p.y - c.y;
    // Compares squares, which needs no root. In an arena 6 wide the reach is 1.32, so a ball 1
    // across and 0.8 up is inside: 1.64 is less than 1.7424.
    if (dx * dx + dy * dy < reach * reach) SoundFx::Warning();
}

void Enemies::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || !gameObject()->activeInHierarchy()) return;
    eng::GameObject* go = other->gameObject();
    if (go->CompareTag(Tag::kEdge)) {
        Bounces();
    } else if (go->CompareTag(Tag::kBorderLeft)) {
        PushFromWall(1);
    } else if (go->CompareTag(Tag::kBorderRight)) {
        PushFromWall(-1);
    } else if (go->CompareTag(Tag::kBullet)) {
        // An exploding ball can still get here; Hit then absorbs the bullet without scoring.
        Hit(go);
    } else if (go->CompareTag(Tag::kPlayer)) {
        if (GameManager* gm = GameManager::instace()) gm->GameOver();
    } else if (go->CompareTag(Tag::kBallsDestroy)) {
        ObjectPool::Instance().UnSpawn(gameObject());
    } else if (go->CompareTag(Tag::kFreeze)) {
        if (body_) body_->SetConstraints(eng::RigidbodyConstraints2D::FreezePosition);
        SetIceShown(GameModel::Instance().FrozenProps_t() >= 1);
        // The order itself stays the same; applying it again puts the ice just above the picture.
        if (renderer_) SetSortOrder(gameObject(), renderer_->sortingOrder());
    } else if (go->CompareTag(Tag::kUnfreeze)) {
        SetIceShown(false);
        if (body_) body_->SetConstraints(eng::RigidbodyConstraints2D::None);
    }
}

// Replaces the velocity instead of adding to it, so the height of a bounce does not depend on how
// fast the ball fell. With a frame time of 0.02 it leaves at 7 up and 0.7 sideways.
void Enemies::Bounces() {
    // An even draw, made while no sense is chosen yet; after that the walls decide it.
    if (direction == 0) direction = eng::Random::Range(0.0f, 10.0f) < 5 ? 1.0f : -1.0f;
    const float dt = eng::Time::frameDeltaTime();
    if (body_) body_->SetVelocity({direction * 350 * dt / 10, 350 * dt});
}

void Enemies::PushFromWall(float sense) {
    // A ball the spawner is still sliding in belongs to the slide, at one unit a second.
    if (body_ && body_->isKinematic()) return;
    if (body_)
        body_->SetVelocity(Border::WallPush(transform(), sense, 50 * eng::Time::frameDeltaTime()));
    // Remembered so that the next floor bounce carries the ball on away from this wall.
    direction = sense;
}

void Enemies::Hit(eng::GameObject* bullet) {
    // The bullet's timed return is dropped first, so it cannot cut short a later flight of the
    // same pooled bullet.
    bullet->SendMessage(Message::kStopInvoke);
    ObjectPool::Instance().UnSpawn(bullet);
    if (ballLife < 1) return;
    const float power = SavedKeys::Get(SavedKeys::kPowerBullet);
    // The smallest kind rounds and the others cut off the fraction: a power of 2.6 takes 3 from
    // kind 4 but 2 from kinds 1 to 3.
    const int damage = kind_ == 4 ? eng::RoundToInt(power) : static_cast<int>(std::trunc(power));
    ballLife -= damage;
    AimHint::OnHit();
    ShowLife();
    if (feel_) feel_->Hit();
    GameManager* gm = GameManager::instace();
    if (gm) {
        // Summed in 64 bits, so a large score plus damage cannot overflow before the cap is
        // applied.
        int64_t s = static_cast<int64_t>(gm->score) + damage;
        // Takes back the damage beyond the ball's life: a life of 3 hit for 5 ends at -2, and the
        // score gains 5 - 2 = 3.
        if (ballLife < 1) s += ballLife;
        const LevelGenerator* level = LevelGenerator::instance();
        // Without a level the cap equals the sum, so nothing is cut.
        const int64_t cap = level ? level->harderStatusLevel : s;
        gm->score = static_cast<int32_t>(s < cap ? s : cap);
    }
    if (ballLife >= 1) {
        SoundFx::Hit(lastTick_);
        return;
    }
    GenerateTypeOfBalls();
}

void Enemies::GenerateTypeOfBalls() {
    // Each split moves one kind down, so a ball of kind 1 can become 2, then 4, then 8 balls, and
    // those 8 of kind 4 drop the coins.
    if (kind_ >= 1 && kind_ <= 3) {
        Split();
    } else if (kind_ == 4) {
        DropCoin();
    } else {
        // Not a pooled kind: it only goes.
        if (GenerateEnemies* spawner = GenerateEnemies::instance()) --spawner->numberAliveBalls;
        BallDestruction();
    }
}

void Enemies::Split() {
    SoundFx::Split(kind_);
    const eng::Vec3 p = transform().position();
    eng::Vec3 first = p, second = p;
    // During a freeze the halves start to either side of the parent instead of on one spot: from x
    // = 1 with offsets 0.3 and 0.5 they appear at 0.7 and 1.5.
    if (GameModel::Instance().FrozenProps_t() >= 1) {
        const float r1 = eng::Random::Range(q, w);
        const float r2 = eng::Random::Range(q, w);
        first = {p.x - r1, p.y, 0};
        second = {p.x + r2, p.y, 0};
    }
    const std::string next = "ball_" + std::to_string(kind_ + 1);
    eng::GameObject* halves[2] = {ObjectPool::Instance().Spawn(next, first),
                                  ObjectPool::Instance().Spawn(next, second)};
    GenerateEnemies* spawner = GenerateEnemies::instance();
    GameManager* gm = GameManager::instace();
    const float dt = eng::Time::frameDeltaTime();
    // Opposite speeds drive the halves apart, the first to the right and the second to the left.
    const float speeds[2] = {60 * dt, -60 * dt};
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* half = halves[i];
        if (!half) continue;
        if (auto* renderer = half->GetComponent<eng::SpriteRenderer>(); renderer && spawner) {
            renderer->SetSprite(spawner->sprite);
        }
        ShowMark(half);
        if (gm) {
            gm->layer += 10;
            SetSortOrder(half, gm->layer);
        }
        if (auto* body = half->GetComponent<eng::Rigidbody2D>()) {
            // Must follow the hand-out, because Spwan has just made the half kinematic.
            body->SetBodyType(eng::RigidbodyType2D::Dynamic);
            body->SetVelocity({speeds[i], 0});
        }
        // Stays within the table, since Split is reached with kinds 1 to 3 and so reads index 2 to
        // 4.
        const float s = kScales[kind_ + 1];
        half->transform().SetLocalScale({s, s, s});
    }
    // One ball goes and two come, so the count rises by one.
    if (spawner) ++spawner->numberAliveBalls;
    BallDestruction();
}

void Enemies::ShowLife() {
    if (feel_) {
        feel_->ShowLife(ballLife);
    } else if (lifeText) {
        lifeText->SetText(std::to_string(ballLife));
    }
}

void Enemies::DropCoin() {
    if (eng::GameObject* coin = ObjectPool::Instance().Spawn("money", transform().position())) {
        if (auto* body = coin->GetComponent<eng::Rigidbody2D>()) {
            const float dt = eng::Time::frameDeltaTime();
            // With a frame time of 0.02 the sideways push runs from -10 to 9.98, against 9
            // upwards.
            const int k = eng::Random::RangeInclusive(-500, 499);
            // A recycled coin starts from rest: this push is its whole start.
            body->SetVelocity({0, 0});
            body->AddForce({dt * static_cast<float>(k), dt * 450}, eng::ForceMode2D::Force);
        }
    }
    // Counted down even when the pool gives no coin; otherwise the spawner would go on waiting for
    // a ball that is gone.
    if (GenerateEnemies* spawner = GenerateEnemies::instance()) --spawner->numberAliveBalls;
    // The last, smallest ball bursts; a split pops instead (above).
    if (GameManager* gm = GameManager::instace()) gm->BallDestructionSound();
    BallDestruction();
}

void Enemies::BallDestruction() {
    ++RunStats::Get().ballsDestroyed;
    if (feel_) feel_->Burst(kind_);
    SetIceShown(false);
    if (eng::GameObject* mark = gameObject()->Find(kMarkPath)) mark->SetActive(false);
    // Taken before the animator is switched on, while the renderer still shows a ball picture;
    // another sprite would give plain white.
    if (renderer_) renderer_->SetColor(BurstTint(renderer_));
    if (animator_) {
        animator_->SetEnabled(true);
        // A recycled ball's animator still holds the last explosion's value: the burst starts
        // on the change to true.
        animator_->SetBool(AnimParam::kExplosion, false);
        animator_->SetBool(AnimParam::kExplosion, true);
    }
    if (lifeText) lifeText->SetEnabled(false);
    // Holds the burst in place until the ball is returned; the next Spwan makes the body kinematic
    // again.
    if (body_) body_->SetBodyType(eng::RigidbodyType2D::Static);
    exploding_ = true;
    // A burst at game time 2.00 is over at 2.16. Until then alive() is false.
    returnAt_ = eng::Time::time() + kExplosionSeconds;
}
