#include "game/arena/player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/arena/border.h"
#include "game/arena/bullet.h"
#include "game/arena/object_pool.h"
#include "game/arena/set_up_player.h"
#include "game/audio/sound_fx.h"
#include "game/config/config_mgr.h"
#include "game/core/run_stats.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(Player);

namespace {

eng::Rigidbody2D* TemplateBody(const std::string& path) {
    if (path.empty()) return nullptr;
    eng::GameObject* templ = eng::Templates::Load(path);
    return templ ? templ->GetComponent<eng::Rigidbody2D>() : nullptr;
}

/// A bullet's push: the saved attack speed once it is 1000 or more, else 2000.
float BulletForce() {
    const float speed = SavedKeys::Get(SavedKeys::kSpeedBullet);
    return speed >= 1000 ? speed : 2000;
}

eng::Routine DestroyAfter(eng::ObjectHandle object, float seconds) {
    co_await eng::WaitForSeconds(seconds);
    if (eng::GameObject* go = object.get()) eng::World::Get().Destroy(go);
}

}  // namespace

void Player::Fields(eng::FieldVisitor& v) {
    v.Field("templateRocket", templateRocketPath_);
    v.Field("templateRocket5", templateRocket5Path_);
    v.Ref("posRocket", posRocket);
    v.Field("activeBulletCannon5", activeBulletCannon5);
    v.Field("delt", delt);
    v.Field("dis", dis);
}

void Player::Awake() {
    templateRocket = TemplateBody(templateRocketPath_);
    templateRocket5 = TemplateBody(templateRocket5Path_);
}

void Player::Start() {
    instance_ = this;
    forceBullet = BulletForce();
    SetUpPlayer::ShowCannon(gameObject(), PlayerPrefsMgr::Instance().CurCannon());
    PrewarmBullets();
}

void Player::PrewarmBullets() {
    if (!templateRocket) return;
    // The clock gains one physics step a frame, and a frame fires one volley at most.
    const float clockPerSecond = eng::Time::fixedDeltaTime() * kFramesPerSecond;
    const float volleys =
        std::min(SavedKeys::Get(SavedKeys::kISpeed) * clockPerSecond, kFramesPerSecond);
    const int perVolley = std::min(FireLevel(), kTopFireLevel) + 1 + 2;  // scattering may start
    const float inFlight =
        std::max(volleys, 0.0f) * Bullet::kFlightSeconds * static_cast<float>(perVolley);
    ObjectPool::Instance().Prewarm(
        templateRocket->gameObject(),
        static_cast<size_t>(std::ceil(inFlight)) + static_cast<size_t>(perVolley));
}

void Player::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

int Player::FireLevel() {
    const GlobalCfg* global = ConfigMgr::Instance().Global();
    const int perWay = global ? global->AddBulletWayWasteLevels() : 0;
    if (perWay <= 0) return 0;
    const int level = SavedKeys::Get(SavedKeys::kDengjis) / perWay;
    return level < 0 ? 0 : level;
}

void Player::Update() {
    // While time stands still (the pause dialog) the cannon neither moves nor fires: its bullets
    // come back on game time, so firing now would only pile them up.
    if (eng::Time::timeScale() <= 0) return;
    // A press that began on a button or a dialog is theirs, for as long as it is held.
    const eng::EventSystem& events = eng::EventSystem::Instance();
    const bool pointer = eng::Input::GetMouseButton(0) && !events.currentSelectedGameObject() &&
                         !events.pressBeganOnWidget();
    const bool fire = eng::Input::fireHeld();
    if (pointer) {
        Move();
    } else if (const float direction = eng::Input::horizontal(); direction != 0) {
        Steer(direction);
    }
    if (pointer || fire) {
        engaged_ = true;
        // The clock follows rendered frames, one physics step per frame.
        time += eng::Time::fixedDeltaTime();
        if (TTTT <= time) {
            StartShotSound();
            Volley();
            TTTT += 1.0f / SavedKeys::Get(SavedKeys::kISpeed);
        }
    }
    // Letting go of the finger, or of the fire key while no finger is down, restarts the clock.
    const bool fireReleased = fireHeld_ && !fire && !eng::Input::GetMouseButton(0);
    if (eng::Input::GetMouseButtonUp(0) || fireReleased) {
        time = 0;
        TTTT = 0;
    }
    fireHeld_ = fire;
}

void Player::Steer(float direction) {
    eng::Transform& t = transform();
    eng::Vec3 p = t.position();
    const float half = 0.5f * Border::ArenaWidth();
    p.x = eng::Clamp(p.x + direction * kSteerSpeed * eng::Time::deltaTime(), -half, half);
    t.SetPosition(p);
}

void Player::Move() {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    const eng::Vec3 world = camera->ScreenToWorldPoint(
        {eng::Input::mousePosition().x, eng::Input::mousePosition().y, 0});
    touchPos = {world.x, world.y};
    eng::Transform& t = transform();
    eng::Vec3 p = t.position();
    p.x = eng::Lerp(p.x, touchPos.x, 0.25f);
    t.SetPosition(p);
    const float w = Border::ArenaWidth();
    const float screenX = camera->WorldToScreenPoint(p).x;
    if (screenX <= 0) {
        t.SetPosition({-0.5f * w, p.y, 0});
    } else if (screenX >= static_cast<float>(eng::Screen::width())) {
        t.SetPosition({0.5f * w, p.y, 0});
    }
}

void Player::StartShotSound() {
    // The game manager's shot-sound routine plays the sound and ends at once; played as a call
    // it is the same sound at the same moment without a routine's two allocations a volley.
    if (GameManager::instace()) SoundFx::Shot();
}

void Player::SpawnBullet(float offset, int rotateState) {
    if (!templateRocket) return;
    const eng::Vec3 muzzle = posRocket ? posRocket->transform().position() : transform().position();
    const eng::Vec3 at{muzzle.x + offset, muzzle.y - delt, muzzle.z};
    if (ObjectPool::Instance().Spawn(templateRocket->gameObject(), at, rotateState))
        ++RunStats::Get().bulletsFired;
}

void Player::Volley() {
    if (activeBulletCannon5) {
        FireSpecialBullet();
        return;
    }
    int level = FireLevel();
    if (level > kTopFireLevel) level = kTopFireLevel;
    // level + 1 parallel bullets, dis apart, centred on the muzzle, from left to right.
    const float left = -0.5f * static_cast<float>(level) * dis;
    for (int i = 0; i <= level; ++i) SpawnBullet(left + static_cast<float>(i) * dis, 0);
    if (GameModel::Instance().ScatteringProps_t() >= 1) {
        SpawnBullet(left, 1);
        SpawnBullet(-left, 2);
    }
}

void Player::FireSpecialBullet() {
    if (!templateRocket5) return;
    const eng::Vec3 muzzle = posRocket ? posRocket->transform().position() : transform().position();
    eng::GameObject* bullet = eng::World::Get().Instantiate(*templateRocket5->gameObject(), muzzle);
    if (!bullet) return;
    if (auto* body = bullet->GetComponent<eng::Rigidbody2D>()) {
        body->AddForce(transform().up() * (forceBullet * eng::Time::deltaTime()),
                       eng::ForceMode2D::Force);
    }
    ++RunStats::Get().bulletsFired;
    eng::World::Get().routines().Start(DestroyAfter(bullet->handle(), 1.0f), nullptr);
}
