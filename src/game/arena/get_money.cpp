/*
 * A pooled coin's life from one switch-on to the next switch-off. Contacts steer it: the player's
 * touch collects it at once, while an edge contact only schedules DestroySelf. That in turn merely
 * starts a blink, which Update plays to the end before giving the object back to the pool. The
 * same object serves again, so OnDisable has to clear whatever a life leaves behind, whichever way
 * it ended.
 */
#include "game/arena/get_money.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/tween/ease.h"
#include "engine/ui/animator.h"
#include "game/arena/border.h"
#include "game/arena/object_pool.h"
#include "game/arena/tags.h"
#include "game/audio/sound_fx.h"
#include "game/config/config_mgr.h"
#include "game/core/anim_params.h"
#include "game/core/desktop_prefs.h"
#include "game/core/message_names.h"
#include "game/core/run_stats.h"
#include "game/session/coin_feel.h"
#include "game/session/game_manager.h"
#include "game/storage/saved_keys.h"

ORB_REGISTER_COMPONENT(GetMoney);

void GetMoney::Awake() {
    body_ = GetComponent<eng::Rigidbody2D>();
}

void GetMoney::Start() {
    spriteRenderer = GetComponent<eng::SpriteRenderer>();
    powerCoins = eng::RoundToInt(SavedKeys::Get(SavedKeys::kPowerCoins));
    // A saved 0 counts as unset: the configured starting value takes its place, and without a
    // config the coin is worth 0.
    if (powerCoins == 0) {
        const GlobalCfg* global = ConfigMgr::Instance().Global();
        powerCoins = global ? eng::RoundToInt(global->InitialCoins()) : 0;
    }
}

void GetMoney::OnEnable() {
    active_.Add(this, activeSlot_);
}

void GetMoney::OnDisable() {
    active_.Remove(this, activeSlot_, &GetMoney::activeSlot_);
    // Back in the pool: nothing of this coin's life may reach the next one.
    CancelInvoke(Message::kDestroySelf);
    blinking_ = false;
    SetAlpha(1);
}

void GetMoney::SetAlpha(float alpha) {
    // Start fills the field, but OnDisable can need the renderer before that, hence the lookup.
    eng::SpriteRenderer* renderer =
        spriteRenderer ? spriteRenderer : GetComponent<eng::SpriteRenderer>();
    if (!renderer) return;
    eng::Color c = renderer->color();
    c.a = alpha;
    renderer->SetColor(c);
}

void GetMoney::DestroySelf() {
    // A repeated message must not move blinkStart_, which would begin the fades again and keep the
    // coin longer.
    if (blinking_ || !gameObject()->activeInHierarchy()) return;
    blinking_ = true;
    blinkStart_ = eng::Time::time();
}

void GetMoney::Update() {
    if (!blinking_) return;
    const float t = static_cast<float>(eng::Time::time() - blinkStart_);
    // The blink ends after 4 * 0.3 = 1.2 s; leaving here also keeps step below within 0 to 3.
    if (t >= 4 * kBlinkStep) {
        blinking_ = false;
        SetAlpha(1);
        ObjectPool::Instance().UnSpawn(gameObject());
        return;
    }
    // Four eased fades: to 0, to 1, to 0, to 1.
    const int step = static_cast<int>(t / kBlinkStep);
    const float eased =
        eng::Evaluate(eng::Ease::OutQuad, (t - static_cast<float>(step) * kBlinkStep) / kBlinkStep);
    const float low = DesktopPrefs::ReducedFlashes() ? kSoftBlinkLow : 0.0f;
    // Even steps fade out, odd ones fade in. At t = 0.75 step is 2 and half done, eased is 0.75,
    // so alpha is 0.25, or 0.45 + 0.55 * 0.25 = 0.5875 with reduced flashes.
    SetAlpha(low + (1 - low) * (step % 2 == 0 ? 1 - eased : eased));
}

void GetMoney::Collect() {
    GameManager* gm = GameManager::instace();
    if (gm) {
        gm->time = static_cast<float>(eng::Time::time()) + 0.5f;
        SoundFx::Coin();  // the coin-sound routine's whole work, without its allocations
        // With the HUD's pickup feel the counter bumps when the flying coin lands.
        if (!CoinFeel::Collected(transform().position(), powerCoins) && gm->moneyPannel)
            gm->moneyPannel->SetBool(AnimParam::kAddMoney, true);
        // Only the working balance changes here; OnCollisionEnter2D saves it once this returns.
        // The sum stops at the type's limit instead of wrapping.
        gm->amountOfCoins = eng::SaturatingAdd(gm->amountOfCoins, powerCoins);
    }
    ++RunStats::Get().coinsCollected;
    CancelInvoke(Message::kDestroySelf);
    ObjectPool::Instance().UnSpawn(gameObject());
}

void GetMoney::OnCollisionEnter2D(const eng::Collision2D& collision) {
    eng::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag(Tag::kPlayer)) {
        Collect();
    } else if (other->CompareTag(Tag::kBullet)) {
        // A bullet calls off a scheduled vanishing, so the coin stays until an edge contact
        // schedules it anew; a blink already running goes on.
        CancelInvoke(Message::kDestroySelf);
        ObjectPool::Instance().UnSpawn(other);
    } else if (other->CompareTag(Tag::kEdge)) {
        Invoke(Message::kDestroySelf, kVanishDelay);
    } else if (other->CompareTag(Tag::kBorderLeft) || other->CompareTag(Tag::kBorderRight)) {
        const float sense = other->CompareTag(Tag::kBorderLeft) ? 1.0f : -1.0f;
        const int k = eng::Random::RangeInclusive(20, 49);
        // With frames of 1/60 s, k = 30 gives 0.5.
        const float speed = static_cast<float>(k) * eng::Time::frameDeltaTime();
        if (body_) body_->SetVelocity(Border::WallPush(transform(), sense, speed));
    }
    // Every contact keeps the saved balance equal to the working one.
    if (GameManager* gm = GameManager::instace()) {
        // After a pickup this coin is already switched off, so the code from here on uses just the
        // manager and the saved keys.
        if (SavedKeys::Get(SavedKeys::kAmountOfCoins) != gm->amountOfCoins) {
            SavedKeys::Set(SavedKeys::kAmountOfCoins, gm->amountOfCoins);
        }
        eng::PlayerPrefs::Flush();
    }
}
