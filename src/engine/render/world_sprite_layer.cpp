#include "engine/render/world_sprite_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_state.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace eng {

WorldSpriteLayer& WorldSpriteLayer::Instance() {
    ORB_KEPT_ACROSS_RESETS("the sprite layer, a stateless system");
    static WorldSpriteLayer* layer = [] {
        auto* l = new WorldSpriteLayer();
        Renderer::AddLayer(l);
        return l;
    }();
    return *layer;
}

void WorldSpriteLayer::Add(SpriteRenderer* sprite) {
    sprites_.push_back(sprite);
}

void WorldSpriteLayer::Remove(SpriteRenderer* sprite) {
    // A sprite is listed once (added as it is enabled, removed as it is disabled), and the
    // list's order means nothing (Plan sorts by order and sequence, both unique together): the
    // one entry is looked for from the end, where short-lived sprites such as bullets are, and
    // the last entry takes its place.
    for (size_t i = sprites_.size(); i-- > 0;) {
        if (sprites_[i] != sprite) continue;
        sprites_[i] = sprites_.back();
        sprites_.pop_back();
        return;
    }
}

const std::vector<WorldSpriteLayer::Step>& WorldSpriteLayer::Plan() {
    // Sequence numbers are unique, so these are total orders: std::sort needs no buffer, unlike
    // a stable sort, and the frame allocates nothing once the vectors have grown.
    sorted_.assign(sprites_.begin(), sprites_.end());
    std::sort(sorted_.begin(), sorted_.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->sequence() < b->sequence();
    });
    inserts_.clear();
    if (source_) {
        const auto& given = source_->Inserts();
        inserts_.assign(given.begin(), given.end());
    }
    std::sort(inserts_.begin(), inserts_.end(), [](const WorldInsert& a, const WorldInsert& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.after != b.after) return a.after < b.after;
        return a.id < b.id;
    });
    plan_.clear();
    size_t next = 0;
    for (SpriteRenderer* s : sorted_) {
        // Inserts that sort before this sprite come first; one that follows it waits.
        while (next < inserts_.size()) {
            const WorldInsert& in = inserts_[next];
            // With sprites of sequence 5 and 9 in order 0, an insert with after 5 waits at the
            // first (5 < 5 is false) and goes in before the second (5 < 9).
            const bool before = in.sortingOrder != s->sortingOrder()
                                    ? in.sortingOrder < s->sortingOrder()
                                    : in.after < s->sequence();
            if (!before) break;
            plan_.push_back({nullptr, in.id});
            ++next;
        }
        plan_.push_back({s, -1});
    }
    // What is left sorts after the last sprite; with no sprites, that is all the inserts.
    for (; next < inserts_.size(); ++next) plan_.push_back({nullptr, inserts_[next].id});
    return plan_;
}

void WorldSpriteLayer::Draw(Renderer& renderer) {
    Camera* camera = Camera::main();
    if (!camera) return;
    for (const Step& step : Plan()) {
        if (step.sprite) {
            DrawSprite(renderer, *step.sprite, *camera);
        } else if (source_) {
            source_->DrawInsert(step.insert, renderer);
        }
    }
}

void WorldSpriteLayer::DrawSprite(Renderer& renderer, const SpriteRenderer& s,
                                  const Camera& camera) {
    const auto& sprite = s.sprite();
    if (!sprite || !sprite->texture) return;
    Transform& t = s.gameObject()->transform();
    Vec2 size = s.worldSize();
    Vec2 pivot = s.drawMode == SpriteRenderer::DrawMode::Quad ? Vec2{0.5f, 0.5f} : sprite->pivot;
    const float k = camera.pixelsPerUnit();
    Vec2 at = camera.WorldToViewPixel(t.position());
    // A negative size mirrors the sprite just as the flag does, so the two together cancel out.
    bool flipX = s.flipX != (size.x < 0);
    bool flipY = s.flipY != (size.y < 0);
    float w = std::fabs(size.x) * k, h = std::fabs(size.y) * k;
    // The pivot sits on the object's position; y grows downwards in the view.
    Rect dst{at.x - pivot.x * w, at.y - (1 - pivot.y) * h, w, h};
    // Measured from the corner of dst, so that corner plus center gives the object's position
    // again. With w 100, h 40, pivot (0.5, 0) and at (300, 200), dst starts at (250, 160) and
    // center is (50, 40).
    Vec2 center{pivot.x * w, (1 - pivot.y) * h};
    renderer.DrawTextureAbout(*sprite->texture, sprite->rect, dst, -t.rotation(), center, s.color(),
                              flipX, flipY);
}

}  // namespace eng
