/*
 * Counts how often the life numbers of different balls are drawn over each other while both can be
 * read. Each Render rebuilds the UI and walks the sprite layer's plan in order: a canvas step
 * records the visible area of a ball's number, and a ball step hides the numbers recorded before
 * it that its disc touches. What remains visible and opaque enough is then compared pair by pair.
 * The order of the walk is essential, because a ball can only cover what was drawn earlier. The
 * list is rebuilt on each check, while the totals grow until a reset.
 */
#include "game/devtools/number_overlap_check.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/world_sprite_layer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/arena/enemies.h"
#include "game/arena/number_depth.h"

namespace {

// Logged overlaps per run: enough to find them, not a flood.
constexpr int kLoggedOverlaps = 10;

// Strict comparisons: rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not
// overlap.
bool Intersect(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Clamping the centre into the rectangle gives its nearest point. A disc of radius 5 at the origin
// does not touch a rectangle whose nearest corner is (3, 4), as 25 is not below 25. A centre
// inside gives distance 0.
bool DiscTouches(eng::Vec2 centre, float radius, const eng::Rect& r) {
    const float nx = std::clamp(centre.x, r.x, r.x + r.w);
    const float ny = std::clamp(centre.y, r.y, r.y + r.h);
    const float dx = centre.x - nx, dy = centre.y - ny;
    return dx * dx + dy * dy < radius * radius;
}

// Where the digits of a drawn run lie: the opaque part of its picture, placed as it was drawn.
eng::Rect Ink(const eng::UiDrawCmd& cmd) {
    // The command must have a texture; Record ensures this by matching it to a run's texture
    // first.
    const eng::Texture& t = *cmd.texture;
    SDL_Surface* pixels = t.surface();
    // Without readable pixels the whole drawn rectangle stands in for the digits.
    if (!pixels || t.width() <= 0 || t.height() <= 0) return cmd.dst;
    const eng::PixelArea a = eng::Texture::VisibleArea(pixels);
    // Scales texture pixels to drawn size. A picture 100 wide drawn 50 wide gives 0.5, so an
    // opaque part starting at 20 and 60 wide lands 10 from the left and 30 wide.
    const float kx = cmd.dst.w / static_cast<float>(t.width());
    const float ky = cmd.dst.h / static_cast<float>(t.height());
    return {cmd.dst.x + a.x * kx, cmd.dst.y + a.y * ky, a.w * kx, a.h * ky};
}

}  // namespace

NumberOverlapCheck& NumberOverlapCheck::Start() {
    ORB_RESET_BY("NumberOverlapCheck: it leaves the world and counts from zero again");
    // Created once and kept for the life of the process; a reset clears its contents, and the next
    // Start uses the same object.
    static NumberOverlapCheck* check = new NumberOverlapCheck();
    eng::World::Get().AddSystem(check);
    running_ = check;
    // The numbers as a player sees them: with their depth fades, even with nothing drawn.
    NumberDepth::SetAlwaysOn(true);
    return *check;
}

// Leaves the world and counts from zero again; the next Start joins it anew.
const bool NumberOverlapCheck::kResetRegistered =
    eng::RegisterReset(eng::ResetStage::Observers, "NumberOverlapCheck", [] {
        if (!running_) return;
        eng::World::Get().RemoveSystem(running_);
        *running_ = NumberOverlapCheck();
        running_ = nullptr;
    });

void NumberOverlapCheck::Render() {
    const int pairs = CheckNow();
    ++framesChecked_;
    if (pairs == 0) return;
    ++framesWithOverlap_;
    // The negative start value marks that none was found yet, so the earliest frame is kept.
    if (firstOverlapFrame_ < 0) firstOverlapFrame_ = eng::Time::frameCount();
}

int NumberOverlapCheck::CheckNow() {
    numbers_.clear();
    // CoverBy uses the main camera unchecked, so this test must stay ahead of the walk. Render
    // still counts such a frame as checked.
    if (!eng::Camera::main()) return 0;
    // Built afresh: the frame's own lists may not have been made (nothing drawn headless).
    eng::UiSystem::Instance().Build(true);
    for (const auto& step : eng::WorldSpriteLayer::Instance().Plan()) {
        if (!step.sprite) {
            // A step without a sprite is a canvas drawn between the sprites. Of the sprites, only
            // a living ball's own renderer covers numbers.
            Record(step.insert);
        } else if (const auto* ball = step.sprite->gameObject()->GetComponent<Enemies>();
                   ball && ball->alive() &&
                   step.sprite == ball->GetComponent<eng::SpriteRenderer>()) {
            CoverBy(*ball);
        }
    }
    int pairs = 0;
    for (size_t i = 0; i < numbers_.size(); ++i) {
        const Number& a = numbers_[i];
        if (a.hidden || a.alpha < kWholeAlpha) continue;
        // Counts the readable numbers met, so a result of no overlaps can be told from having had
        // nothing to compare.
        ++wholeSeen_;
        // Starting after i compares each pair once; three numbers all lying over each other make
        // three pairs.
        for (size_t j = i + 1; j < numbers_.size(); ++j) {
            const Number& b = numbers_[j];
            if (b.hidden || b.alpha < kWholeAlpha || !Intersect(a.ink, b.ink)) continue;
            ++pairs;
            // The limit holds back only the log lines; pairs are still counted beyond it.
            if (logged_ < kLoggedOverlaps) {
                ++logged_;
                eng::Log::Warning("ball numbers \"" + a.ball->lifeText->text() + "\" and \"" +
                                  b.ball->lifeText->text() + "\" drawn over each other at frame " +
                                  std::to_string(eng::Time::frameCount()));
            }
        }
    }
    return pairs;
}

void NumberOverlapCheck::Record(int insert) {
    const eng::UiSystem& ui = eng::UiSystem::Instance();
    // Leads from the canvas to its parent object and the ball on it; a canvas without such an
    // owner is not a ball's number and is ignored.
    const eng::Canvas* canvas = ui.insertCanvas(insert);
    const eng::GameObject* owner = canvas ? canvas->gameObject()->parent() : nullptr;
    const auto* ball = owner ? owner->GetComponent<Enemies>() : nullptr;
    if (!ball || !ball->lifeText || !ball->lifeText->isActiveAndEnabled()) return;
    // The text's run pictures, as this canvas drew them.
    for (const auto& run : ball->lifeText->layout().runs) {
        if (!run.texture) continue;
        for (const eng::UiDrawCmd& cmd : ui.insertCommands(insert)) {
            if (cmd.texture != run.texture.get()) continue;
            // Each matching draw command gets its own entry. It starts uncovered, and a ball later
            // in the plan may still hide it.
            numbers_.push_back({Ink(cmd), cmd.tint.a, false, ball});
        }
    }
}

void NumberOverlapCheck::CoverBy(const Enemies& ball) {
    const eng::Camera& camera = *eng::Camera::main();
    // Centre and radius are brought to view pixels to be compared with the ink; a radius of 0.5 at
    // 100 pixels per unit becomes 50.
    const eng::Vec2 centre = camera.WorldToViewPixel(ball.transform().position());
    const float radius = ball.radius() * camera.pixelsPerUnit();
    for (Number& n : numbers_) {
        // A ball never hides its own number. For others any contact hides the whole number, even
        // if the disc reaches only part of it.
        if (n.ball != &ball && !n.hidden && DiscTouches(centre, radius, n.ink)) n.hidden = true;
    }
}
