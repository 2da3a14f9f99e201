/*
 * Flies a picture of each collected coin to the counter, then bumps the counter and lets a "+N"
 * rise from it. Collected passes the coin to Launch, which takes a slot from a fixed pool; Update
 * moves it along a curve and calls Land at the end. In both pools a negative t marks a free slot,
 * and any other value is the seconds since its start. Update switches the component off when
 * nothing is left to animate, and Launch switches it on again.
 */
#include "game/session/coin_feel.h"

#include <algorithm>
#include <string>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/anim_params.h"
#include "game/session/game_manager.h"

ORB_REGISTER_COMPONENT(CoinFeel);

namespace {
constexpr float kCoinSize = 60;  // canvas units, about the caught coin's size
// The share of its full size to which a coin shrinks by the time it lands.
constexpr float kLandScale = 0.8f;
constexpr float kRise = 50;  // how far "+N" rises
constexpr eng::Color kGold = eng::Color::FromBytes(255, 214, 64);
constexpr eng::Color kGoldOutline = eng::Color::FromBytes(92, 52, 0);

// A quadratic curve that starts at a and ends at c, and is pulled towards b without reaching it:
// at t = 0.5 the weights are 0.25, 0.5 and 0.25.
eng::Vec2 Bezier(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, float t) {
    const float u = 1 - t;
    return a * (u * u) + b * (2 * u * t) + c * (t * t);
}
}  // namespace

void CoinFeel::Fields(eng::FieldVisitor& v) {
    v.Ref("target", target);
    v.Ref("counter", counter);
}

// Builds both pools once, as hidden children, so a collected coin creates no objects. Neither
// pictures nor texts are raycast targets, so they do not take clicks from what lies under them.
void CoinFeel::Awake() {
    instance_ = this;
    rect_ = GetComponent<eng::RectTransform>();
    eng::World& world = eng::World::Get();
    for (Flight& f : flights_) {
        f.coin = world.CreateObject("flying_coin", gameObject());
        f.rect = f.coin->AddComponent<eng::RectTransform>();
        f.rect->sizeDelta = {kCoinSize, kCoinSize};
        auto* image = f.coin->AddComponent<eng::Image>();
        image->SetSprite("Arena/coin");
        image->raycastTarget = false;
        f.coin->SetActive(false);
    }
    for (Pop& p : pops_) {
        p.object = world.CreateObject("coin_pop", gameObject());
        p.rect = p.object->AddComponent<eng::RectTransform>();
        p.rect->sizeDelta = {200, 60};
        p.text = p.object->AddComponent<eng::Text>();
        p.text->SetFontStyle(eng::FontStyle::Black);
        p.text->SetFontSize(44);
        p.text->SetAlignment(eng::TextAnchor::MiddleLeft);
        p.text->color = kGold;
        p.text->outlineWidth = 4;
        p.text->outlineColor = kGoldOutline;
        p.text->raycastTarget = false;
        p.object->SetActive(false);
    }
}

void CoinFeel::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// False means that no effect was started, so no landing will follow for this amount.
bool CoinFeel::Collected(eng::Vec3 world, int amount) {
    if (!instance_ || !instance_->gameObject()->activeInHierarchy()) return false;
    instance_->Launch(world, amount);
    return true;
}

// The middle of the target's rectangle, wherever its pivot lies, measured from this object's
// pivot. Without a target it gives zero, which is that pivot itself.
eng::Vec2 CoinFeel::TargetPoint() const {
    if (!target || !rect_) return {};
    // Both lie on the same canvas: the difference of their pivots, in canvas units.
    const eng::Rect r = target->laidOutRect();
    const eng::Vec2 centre =
        target->placement().origin + eng::Vec2{r.x + 0.5f * r.w, r.y + 0.5f * r.h};
    return centre - rect_->placement().origin;
}

void CoinFeel::Launch(eng::Vec3 world, int amount) {
    eng::Camera* camera = eng::Camera::main();
    if (!camera || !rect_) {
        // With no way to place a flight, the coin lands at once. The temporary flight has no
        // object, which is why Land checks for one.
        Land({nullptr, nullptr, {}, {}, 0, amount});
        return;
    }
    const eng::Vec2 screen = camera->WorldToScreenPoint(world).xy();
    eng::Vec2 from{};
    if (!rect_->ScreenToLocal(screen, from)) {
        // Not laid out yet: this object covers its whole canvas, pivot in the middle.
        const eng::Canvas* canvas = eng::Canvas::RootOf(gameObject());
        const float k = canvas ? canvas->scaleFactor() : 1.0f;
        // Moves the origin to the screen's middle and turns pixels into canvas units: x = 810 on a
        // 1080 wide screen with a scale of 1.5 gives (810 - 540) / 1.5 = 180.
        from = {(screen.x - 0.5f * eng::Screen::width()) / k,
                (screen.y - 0.5f * eng::Screen::height()) / k};
    }
    // The oldest flight gives way when all are in the air.
    Flight* slot = &flights_[0];
    // The first free slot ends the search; otherwise the largest t wins. Among flights at 0.1, 0.3
    // and 0.2 seconds, the one at 0.3 is taken.
    for (Flight& f : flights_) {
        if (f.t < 0) {
            slot = &f;
            break;
        }
        if (f.t > slot->t) slot = &f;
    }
    // Must come before the slot is refilled: Land still needs the old amount for its "+N".
    if (slot->t >= 0) Land(*slot);
    const eng::Vec2 to = TargetPoint();
    // The curve swings out sideways first, away from the counter, like a coin tossed up.
    const float side = from.x < to.x ? 1.0f : -1.0f;
    slot->from = from;
    // From (0, -300) to (-200, 400) the side is -1 and the bend is (-140, 340), 60 below the
    // higher end.
    slot->bend = {from.x + side * 140, std::max(from.y, to.y) - 60};
    slot->t = 0;
    slot->amount = amount;
    slot->coin->SetActive(true);
    slot->rect->anchoredPosition = from;
    slot->coin->transform().SetLocalScale({1, 1, 1});
    SetEnabled(true);
}

// Leaves the flight's t alone: Update frees the slot afterwards, and Launch reuses it at once.
void CoinFeel::Land(const Flight& flight) {
    if (flight.coin) flight.coin->SetActive(false);
    bumpLeft_ = kBumpSeconds;
    if (counter) counter->SetBool(AnimParam::kAddMoney, true);
    // The game manager lets the bump go once its time has passed.
    if (GameManager* gm = GameManager::instace())
        gm->time = static_cast<float>(eng::Time::time()) + kBumpSeconds;
    Pop& p = pops_[nextPop_];
    // Takes the pops in turn, so when all are rising the one started longest ago begins again with
    // the new amount.
    nextPop_ = (nextPop_ + 1) % kPops;
    p.t = 0;
    p.text->SetText(std::string("+").append(std::to_string(flight.amount)));
    p.object->SetActive(true);
}

int CoinFeel::flying() const {
    return static_cast<int>(
        std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.t >= 0; }));
}

// Sums amounts, not coins: flights worth 5 and 3 give 8 here and 2 in flying().
int CoinFeel::inAir() const {
    int coins = 0;
    for (const Flight& f : flights_) {
        if (f.t >= 0) coins += f.amount;
    }
    return coins;
}

int CoinFeel::rising() const {
    return static_cast<int>(
        std::count_if(pops_.begin(), pops_.end(), [](const Pop& p) { return p.t >= 0; }));
}

void CoinFeel::Update() {
    // Unscaled time keeps the coins moving when the game's time scale is zero.
    const float dt = eng::Time::unscaledDeltaTime();
    // Asked for anew in each update, so coins in the air follow a counter that moves.
    const eng::Vec2 to = TargetPoint();
    for (Flight& f : flights_) {
        if (f.t < 0) continue;
        f.t += dt;
        if (f.t >= kFlightSeconds) {
            Land(f);
            f.t = -1;
            continue;
        }
        const float k = eng::Evaluate(eng::Ease::InOutQuad, f.t / kFlightSeconds);
        f.rect->anchoredPosition = Bezier(f.from, f.bend, to, k);
        // Halfway, k is 0.5 and the coin is at 1 - 0.2 * 0.5 = 0.9 of its size.
        const float s = 1 + (kLandScale - 1) * k;
        f.coin->transform().SetLocalScale({s, s, 1});
    }
    // Comes after the flights, so a pop that Land has just started gets its place and alpha in the
    // same update.
    for (Pop& p : pops_) {
        if (p.t < 0) continue;
        p.t += dt;
        if (p.t >= kRiseSeconds) {
            p.t = -1;
            p.object->SetActive(false);
            continue;
        }
        const float k = p.t / kRiseSeconds;
        // Over the counter's number, rising into the free corner above it (clear of the
        // level's header beside it); it holds, then fades in its last half.
        p.rect->anchoredPosition =
            to + eng::Vec2{110, 56 + kRise * eng::Evaluate(eng::Ease::OutQuad, k)};
        // At k = 0.75 the alpha is 1 - 0.25 * 2 = 0.5, and it reaches 0 at the end of the rise.
        p.text->SetAlpha(k < 0.5f ? 1 : 1 - (k - 0.5f) * 2);
    }
    bumpLeft_ = std::max(0.0f, bumpLeft_ - dt);
    // All three must be over; stopping at the last landing would freeze its "+N" on the screen.
    if (flying() == 0 && rising() == 0 && bumpLeft_ <= 0) SetEnabled(false);
}
