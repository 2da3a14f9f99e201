#include "game/arena/bullet.h"

#include <string>

#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "game/arena/object_pool.h"
#include "game/arena/player.h"
#include "game/core/message_names.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(Bullet);

void Bullet::Spwan() {
    if (!clone) {
        const float speed = SavedKeys::Get(SavedKeys::kSpeedBullet);
        forceBullet = speed >= 1000 ? speed : 2000;
        clone = GetComponent<eng::Rigidbody2D>();
        std::string name = SavedKeys::Get(SavedKeys::kActiveCannon);
        if (name == "null") name = "cannon_1";
        // One buffer for the path: a bullet's first launch in play allocates nothing.
        ORB_KEPT_ACROSS_RESETS("a scratch buffer, refilled at every use");
        static std::string path;
        path.assign("Bullets/").append(name).append("_b");
        if (auto* renderer = GetComponent<eng::SpriteRenderer>()) {
            renderer->SetSprite(eng::Resources::LoadSprite(path));
        }
        if (Player* player = Player::instance()) player->activeBulletCannon5 = false;
    }
    if (rotateState == 0) {
        transform().SetRotation(0);
    } else if (rotateState == 1) {
        transform().SetRotation(Scatteringdegree);
    } else if (rotateState == 2) {
        transform().SetRotation(-Scatteringdegree);
    }
    if (clone) {
        // A recycled bullet starts from rest: its only push is this one.
        clone->SetVelocity({0, 0});
        clone->AddForce(transform().up() * (forceBullet * eng::Time::deltaTime()),
                        eng::ForceMode2D::Force);
    }
    // A return left pending by an earlier flight (a coin absorbed it) must not end this one.
    CancelInvoke(Message::kBulletTimeOut);
    Invoke(Message::kBulletTimeOut, kFlightSeconds);
}

void Bullet::StopInvoke() {
    CancelInvoke(Message::kBulletTimeOut);
}

void Bullet::Test() {
    if (gameObject()->activeSelf()) ObjectPool::Instance().UnSpawn(gameObject());
}
