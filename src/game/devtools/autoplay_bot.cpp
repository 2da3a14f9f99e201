#include "game/devtools/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/arena/border.h"
#include "game/arena/enemies.h"
#include "game/arena/get_money.h"
#include "game/arena/player.h"
#include "game/core/run_stats.h"

namespace {

// Weights of the choice: being hit outweighs everything; then aiming, coins and calm.
constexpr float kHitCost = 100;
constexpr float kAimCost = 1;
constexpr float kMoveCost = 0.2f;
constexpr float kCoinReward = 3;
constexpr float kMargin = 0.15f;
constexpr float kEarly = 0.2f;  // seconds in which the cannon is still on its way

// A ball's floor bounce and wall pushes, as the ball applies them (at 60 frames a second).
constexpr float kBounceUp = 350.0f / 60.0f;
constexpr float kBounceSide = kBounceUp / 10.0f;
constexpr float kWallPush = 50.0f / 60.0f;

struct CannonBox {
    float halfWidth, bottom, top;
};

using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = int32_t __attribute__((vector_size(16)));

// Adds weight to the places a to b, four at a time: the places of a block outside a..b get +0,
// which leaves them as they are (they are never -0), so every sum is the one a place-by-place
// loop gives.
template <size_t N>
void AddToPlaces(std::array<float, N>& places, int a, int b, float weight) {
    const Ints4 lanes{0, 1, 2, 3};
    const Floats4 w{weight, weight, weight, weight};
    for (int block = a & ~3; block <= b; block += 4) {
        const Ints4 at = lanes + block;
        const Ints4 inside = (at >= a) & (at <= b);
        Floats4 sum;
        std::memcpy(&sum, &places[block], sizeof sum);
        sum += reinterpret_cast<Floats4>(reinterpret_cast<Ints4>(w) & inside);
        std::memcpy(&places[block], &sum, sizeof sum);
    }
}

// The same weight added to two sets of places at once (each sum as AddToPlaces gives it).
template <size_t N>
void AddToPlaces(std::array<float, N>& first, std::array<float, N>& second, int a, int b,
                 float weight) {
    const Ints4 lanes{0, 1, 2, 3};
    const Floats4 w{weight, weight, weight, weight};
    for (int block = a & ~3; block <= b; block += 4) {
        const Ints4 at = lanes + block;
        const Floats4 add =
            reinterpret_cast<Floats4>(reinterpret_cast<Ints4>(w) & (at >= a) & (at <= b));
        Floats4 sum;
        std::memcpy(&sum, &first[block], sizeof sum);
        sum += add;
        std::memcpy(&first[block], &sum, sizeof sum);
        std::memcpy(&sum, &second[block], sizeof sum);
        sum += add;
        std::memcpy(&second[block], &sum, sizeof sum);
    }
}

}  // namespace

AutoplayBot& AutoplayBot::Instance() {
    static AutoplayBot bot;
    return bot;
}

// Leaves the world and starts again as at start-up.
const bool AutoplayBot::kResetRegistered =
    eng::RegisterReset(eng::ResetStage::Observers, "AutoplayBot", [] {
        AutoplayBot& bot = Instance();
        eng::World::Get().RemoveSystem(&bot);
        bot = AutoplayBot();
    });

void AutoplayBot::Start() {
    if (started_) return;
    started_ = true;
    eng::World::Get().AddSystem(this);
}

void AutoplayBot::Stop() {
    if (!started_) return;
    started_ = false;
    eng::World::Get().RemoveSystem(this);
    eng::Input::PointerUp();
}

void AutoplayBot::SetLapse(double seconds) {
    lapseAfter_ = seconds;
    arenaSeconds_ = 0;
    defeatsAtLapse_ = -1;
    lapseDone_ = false;
}

void AutoplayBot::FollowLapse() {
    if (lapseAfter_ <= 0 || lapseDone_) return;
    const int64_t defeats = RunStats::Get().defeats;
    if (lapsing()) {
        if (defeats > defeatsAtLapse_) {
            lapseDone_ = true;
            defeatsAtLapse_ = -1;
        }
        return;
    }
    arenaSeconds_ += eng::Time::deltaTime();
    if (arenaSeconds_ < lapseAfter_) return;
    defeatsAtLapse_ = defeats;
    eng::Log::Info("autoplay: lapse at frame " + std::to_string(eng::Time::frameCount()));
}

bool AutoplayBot::Choose(float& x) {
    Player* player = Player::instance();
    eng::Camera* camera = eng::Camera::main();
    // A held cannon (level pass, defeat) is not steered: the finger stays where it is.
    if (!player || !camera || !player->isActiveAndEnabled()) return false;
    const float w = Border::ArenaWidth();
    const float cannonX = player->transform().position().x;
    CannonBox box{0.5f, player->transform().position().y - 0.5f,
                  player->transform().position().y + 0.5f};
    if (auto* collider = player->GetComponent<eng::Collider2D>()) {
        eng::Rect b = collider->bounds();
        box = {0.5f * b.w, b.y, b.y + b.h};
    }
    const float lo = -0.5f * w + box.halfWidth, hi = 0.5f * w - box.halfWidth;
    const float span = std::max(hi - lo, 0.001f);
    const float perUnit = (kCandidates - 1) / span;
    auto indexOf = [&](float cx) {
        const float at = std::clamp((cx - lo) * perUnit, 0.0f, kCandidates - 1.0f);
        return static_cast<int>(at + 0.5f);
    };
    danger_.fill(0);
    early_.fill(0);

    // Follow every ball's path a second ahead; mark where the cannon would be hit, and when.
    const float gravity = -eng::Physics2D::gravity().y;
    const float leftWall = -0.5f * w, rightWall = 0.5f * w;
    float aimX = cannonX, soonest = 1e9f;
    float lowestX = cannonX, lowest = 1e9f;
    for (Enemies* ball : Enemies::Active()) {
        if (!ball->alive() || !ball->body()) continue;
        eng::Vec2 p = ball->transform().position().xy();
        eng::Vec2 v = ball->body()->velocity();
        const float r = ball->radius();
        // A frozen ball hangs where it is until the freeze ends; one still sliding in falls like
        // the others once it is let go.
        const bool frozen =
            eng::HasFlag(ball->body()->constraints(), eng::RigidbodyConstraints2D::FreezePosition);
        const float g = frozen ? 0.0f : gravity * ball->body()->gravityScale();
        if (frozen) v = {0, 0};
        if (p.y < lowest) {
            lowest = p.y;
            lowestX = p.x;
        }
        // Too high to come down on the cannon within the horizon: nothing to follow.
        const float fall = std::max(-v.y, 0.0f) * kHorizon + 0.5f * g * kHorizon * kHorizon;
        if (p.y - r - fall > box.top) continue;
        const float startX = p.x;
        const float side = ball->direction != 0 ? ball->direction : (v.x >= 0 ? 1.0f : -1.0f);
        // Being at the cannon's height, a bounce and a push are rare in a step: branches that
        // skip them keep it short (selects of every value cost more than the step itself).
        for (float t = 0; t <= kHorizon; t += kStep) {
            if (p.y - r < box.top && p.y + r > box.bottom) [[unlikely]] {
                const float weight = kHorizon - t + 0.3f;
                const int a = indexOf(p.x - r - box.halfWidth - kMargin);
                const int b = indexOf(p.x + r + box.halfWidth + kMargin);
                if (t <= kEarly) {
                    AddToPlaces(danger_, early_, a, b, weight);
                } else {
                    AddToPlaces(danger_, a, b, weight);
                }
                if (t < soonest) {
                    soonest = t;
                    aimX = startX;
                }
            }
            if (frozen) [[unlikely]] {
                continue;
            }
            v.y -= g * kStep;
            p = p + v * kStep;
            if (p.y < Enemies::kFloorHeight) [[unlikely]] {
                v = {side * kBounceSide, kBounceUp};
            }
            if (p.x - r < leftWall) [[unlikely]] {
                v = {kWallPush, 0};
            }
            if (p.x + r > rightWall) [[unlikely]] {
                v = {-kWallPush, 0};
            }
        }
    }
    // With nothing coming down soon, aim at the lowest ball.
    if (soonest > kHorizon) aimX = lowestX;

    // Coins near the floor are worth a detour.
    std::array<float, kCandidates> reward{};
    for (GetMoney* coin : GetMoney::Active()) {
        const eng::Vec3 c = coin->transform().position();
        if (c.y > box.top + 0.5f) continue;
        const int a = indexOf(c.x - box.halfWidth), b = indexOf(c.x + box.halfWidth);
        for (int i = a; i <= b; ++i) reward[i] += kCoinReward;
    }

    const int here = indexOf(cannonX);
    // On the way to a place the cannon passes every place in between: the worst early danger
    // from here to each place, worked out outward from here in one pass.
    std::array<float, kCandidates> passing{};
    passing[here] = std::max(0.0f, early_[here]);
    for (int i = here + 1; i < kCandidates; ++i) passing[i] = std::max(passing[i - 1], early_[i]);
    for (int i = here - 1; i >= 0; --i) passing[i] = std::max(passing[i + 1], early_[i]);
    float best = 1e30f;
    int bestIndex = here;
    for (int i = 0; i < kCandidates; ++i) {
        const float cx = lo + span * static_cast<float>(i) / (kCandidates - 1);
        const float cost = kHitCost * (danger_[i] + passing[i]) + kAimCost * std::fabs(cx - aimX) +
                           kMoveCost * std::fabs(cx - cannonX) - reward[i];
        if (cost < best) {
            best = cost;
            bestIndex = i;
        }
    }
    x = lo + span * static_cast<float>(bestIndex) / (kCandidates - 1);
    return true;
}

void AutoplayBot::BeginFrame() {
    Player* player = Player::instance();
    // A held cannon (level pass, defeat) is not steered: the finger stays where it is.
    if (!player || !player->isActiveAndEnabled() || !eng::Camera::main()) return;
    FollowLapse();
    if (lapsing()) {
        // The finger comes off: the cannon neither moves nor fires until a ball meets it.
        if (eng::Input::GetMouseButton(0)) eng::Input::PointerUp();
        return;
    }
    float x = targetX_;
    if (frame_++ % kDecideEvery == 0 && !Choose(x)) return;
    targetX_ = x;
    eng::Camera* camera = eng::Camera::main();
    // The finger rests at the cannon's own height: the skill buttons sit above the cannon at the
    // arena's left edge, and a finger held there would press them (a selected button holds the
    // cannon still, and each lift would start another freeze).
    const eng::Vec3 screen = camera->WorldToScreenPoint({x, player->transform().position().y, 0});
    const eng::Vec2 fraction{
        std::clamp(screen.x / static_cast<float>(eng::Screen::width()), 0.0f, 1.0f),
        std::clamp(1.0f - screen.y / static_cast<float>(eng::Screen::height()), 0.0f, 1.0f)};
    if (!eng::Input::GetMouseButton(0)) {
        eng::Input::PointerDown(fraction);
    } else {
        eng::Input::PointerMove(fraction);
    }
}
