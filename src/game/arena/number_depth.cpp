/*
 * Once a frame, after the updates, decides which balls' numbers lie partly under a ball in front
 * and fades them accordingly. Mark rebuilds the shared list from the balls in play and flags the
 * covered ones; AfterUpdate then passes each ball's feel a target opacity and a step. Covered runs
 * Mark again instead of trusting the last frame's list, so its answer fits the balls' present
 * positions.
 */
#include "game/arena/number_depth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/arena/ball_feel.h"
#include "game/arena/enemies.h"

namespace {

// Whether the disc touches the box around at with half size half.
bool DiscTouchesBox(eng::Vec2 centre, float radius, eng::Vec2 at, eng::Vec2 half) {
    // Per axis, the distance from the centre to the box, 0 when within its extent. Centre x 5
    // against a box at 2 with half size 1 gives 2; with dy 0, radius 2.5 touches but radius 2 does
    // not.
    const float dx = std::max(0.0f, std::fabs(centre.x - at.x) - half.x);
    const float dy = std::max(0.0f, std::fabs(centre.y - at.y) - half.y);
    return dx * dx + dy * dy < radius * radius;
}

}  // namespace

// Fades only while something is drawn, as at start-up.
ORB_REGISTER_RESET(ResetStage::State, "NumberDepth", [] { NumberDepth::SetAlwaysOn(false); });

NumberDepth& NumberDepth::Instance() {
    ORB_KEPT_ACROSS_RESETS("in the world for the whole process; its list is refilled each frame");
    // The first call also adds the system to the world; before that no fade runs.
    static NumberDepth* depth = [] {
        auto* d = new NumberDepth();
        eng::World::Get().AddSystem(d);
        return d;
    }();
    return *depth;
}

void NumberDepth::Mark() {
    // The items hold plain pointers to balls, so the list is read only right after this refill,
    // within the same call.
    items_.clear();
    for (Enemies* ball : Enemies::Active()) {
        if (!ball->alive() || !ball->gameObject()->activeInHierarchy()) continue;
        BallFeel* feel = ball->feel();
        const eng::SpriteRenderer* sprite = ball->picture();
        // A ball lacking either part is left out altogether: it neither covers nor gets covered.
        if (!feel || !sprite) continue;
        const eng::Vec3 p = ball->transform().position();
        const float r = ball->radius();
        const eng::Vec2 half = feel->NumberHalfSize();
        // A number may be wider than its disc, and the span must hold both or the sweep would miss
        // pairs.
        const float reach = std::max(r, half.x);
        items_.push_back({ball,
                          feel,
                          sprite->sortingOrder(),
                          sprite->sequence(),
                          {p.x, p.y},
                          half,
                          r,
                          p.x - reach,
                          p.x + reach,
                          false});
    }
    // A sweep along x: only balls whose spans meet are compared.
    std::sort(items_.begin(), items_.end(),
              [](const Item& a, const Item& b) { return a.left < b.left; });
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& a = items_[i];
        // With the list sorted by left edge, the first span starting at or beyond a.right ends the
        // search. For spans 0-2, 1-3 and 2-4, the first is compared with the second only.
        for (size_t j = i + 1; j < items_.size() && items_[j].left < a.right; ++j) {
            Item& b = items_[j];
            // The sorting order decides; the sequence only breaks ties, the higher one being in
            // front.
            const bool bInFront = b.order != a.order ? b.order > a.order : b.sequence > a.sequence;
            Item& front = bInFront ? b : a;
            Item& rear = bInFront ? a : b;
            if (!rear.covered && DiscTouchesBox(front.at, front.radius, rear.at, rear.half))
                rear.covered = true;
        }
    }
}

void NumberDepth::AfterUpdate() {
    if (!alwaysOn_ && !eng::Renderer::Current()) return;
    Mark();
    const float step = eng::Time::deltaTime() / kFadeSeconds;
    for (const Item& item : items_) item.feel->FadeNumber(item.covered ? kBehindAlpha : 1.0f, step);
}

bool NumberDepth::Covered(const Enemies& ball) {
    NumberDepth& depth = Instance();
    depth.Mark();
    for (const Item& item : depth.items_)
        if (item.ball == &ball) return item.covered;
    // A ball that Mark left out, such as a dead or inactive one, counts as uncovered.
    return false;
}
