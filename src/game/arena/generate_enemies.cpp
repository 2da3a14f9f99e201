/*
 * Feeds the arena with balls, one fixed step at a time, steered by the count of live balls.
 * FixedUpdate first slides the latest ball in and hands it to physics, then asks for a new one if
 * the count has dropped to n or less. HandOut dresses the ball and raises the count, while the
 * balls themselves adjust it as they split or burst. Start can hold the first ball back by setting
 * the count to 1 with no ball in play.
 */
#include "game/arena/generate_enemies.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "game/arena/aim_hint.h"
#include "game/arena/enemies.h"
#include "game/arena/object_pool.h"
#include "game/arena/player.h"
#include "game/core/run_stats.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"

ORB_REGISTER_COMPONENT(GenerateEnemies);

void GenerateEnemies::Fields(eng::FieldVisitor& v) {
    v.Field("leftPosSide", leftPosSide);
    v.Field("rightPosSide", rightPosSide);
    v.Field("n", n);
}

void GenerateEnemies::Start() {
    // The first spawner stays; a second one destroys its own object before touching any shared
    // state.
    if (instance_ && instance_ != this) {
        eng::World::Get().Destroy(gameObject());
        return;
    }
    instance_ = this;
    stopTranslate = false;
    if (!GameModel::Instance().IsOpenLuckyDogSystem()) {
        // The first level's lesson: nothing comes until the player has pressed once, so a new
        // player who is still reading the hint is never beaten by a ball already on its way.
        if (AimHint::Teaching()) {
            waitingForPress_ = true;
            // Stands for no real ball: with n at 0, a count of 1 keeps FixedUpdate from spawning
            // until the press sets it back to 0.
            numberAliveBalls = 1;
        }
        return;
    }
    // Held until the intro's chapter-start dialog lets the first ball in.
    numberAliveBalls = 1;
    if (startArenaIntro) {
        startArenaIntro();
    } else {
        eng::Log::Error("GenerateEnemies: no arena intro to run; the first ball comes at once");
        numberAliveBalls = 0;
        LevelGenerator::SendSkillEvents();  // what the intro's chapter-start dialog would send
    }
}

void GenerateEnemies::OnDestroy() {
    // The test matters for a duplicate, whose end must not clear the link to the running spawner.
    if (instance_ == this) instance_ = nullptr;
}

void GenerateEnemies::FixedUpdate() {
    if (waitingForPress_) {
        const Player* player = Player::instance();
        if (!player || !player->engaged()) return;
        // Control falls through after the release, so the first ball can come in this same step.
        waitingForPress_ = false;
        numberAliveBalls = 0;
    }
    if (!stopTranslate && clone) {
        const float step = eng::Time::fixedDeltaTime();
        const float x = clone->position().x;
        // Exact comparison works because whichSide is a copy of one of the two entry values, not a
        // computed one.
        const bool fromLeft = whichSide == leftPosSide;
        if (fromLeft ? x < newPosition : x > newPosition) {
            eng::Vec3 p = clone->localPosition();
            clone->SetLocalPosition({p.x + (fromLeft ? step : -step), p.y, p.z});
        } else if (auto* body = clone->gameObject()->GetComponent<eng::Rigidbody2D>()) {
            // From here gravity and the wall pushes act on the ball; PushFromWall ignores it while
            // it is kinematic.
            body->SetBodyType(eng::RigidbodyType2D::Dynamic);
            stopTranslate = true;
        }
    }
    // Comes after the slide, so a new ball makes its first move in the next step. One step spawns
    // at most one ball.
    if (numberAliveBalls <= n) {
        GenerateEnemy(leftPosSide, rightPosSide);
        stopTranslate = false;
    }
}

void GenerateEnemies::GenerateEnemy(float left, float right) {
    const float x = eng::Random::Range(0.0f, 10.0f) < 5 ? left : right;
    whichSide = x;
    const float height = eng::Random::Range(kLowestEntry, kHighestEntry);
    // Kind 4 is left out: it comes from splitting kind 3.
    const int k = eng::Random::RangeInclusive(1, 3);
    // The picture is drawn after the hand-out, as the order of the draws has always been.
    eng::GameObject* ball = HandOut(k, {x, height, 0}, -1);
    // A failed hand-out leaves the count as it was, so the next step tries again.
    if (!ball) return;
    clone = &ball->transform();
    // Entry at -3 ends the slide at -1, and entry at 3 ends it at 1.
    newPosition = x == left ? x + kSlide : x - kSlide;
}

eng::GameObject* GenerateEnemies::HandOut(int k, eng::Vec3 at, int picture) {
    eng::GameObject* ball = ObjectPool::Instance().Spawn("ball_" + std::to_string(k), at);
    if (!ball) return nullptr;
    const float s = Enemies::kScales[k];
    ball->transform().SetLocalScale({s, s, s});
    if (picture < 0) picture = eng::Random::RangeInclusive(0, 3);
    // Kept in the member because Split gives this same picture to the halves.
    sprite = eng::Resources::LoadSprite("Balls/balls_" + std::to_string(picture));
    if (auto* renderer = ball->GetComponent<eng::SpriteRenderer>()) renderer->SetSprite(sprite);
    // Needs the sprite set above, since the mark is chosen from the picture shown.
    Enemies::ShowMark(ball);
    if (GameManager* gm = GameManager::instace()) {
        gm->layer += 10;
        Enemies::SetSortOrder(ball, gm->layer);
    }
    // Reached once a ball is really out, so an empty hand-out does not block the spawner.
    ++numberAliveBalls;
    ++RunStats::Get().ballsSpawned;
    return ball;
}
