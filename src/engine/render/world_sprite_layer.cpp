#include "engine/render/world_sprite_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace eng {

WorldSpriteLayer& WorldSpriteLayer::Instance() {
    static WorldSpriteLayer* layer = [] {
        auto* l = new WorldSpriteLayer();
        Renderer::AddLayer(l);
        return l;
    }();
    return *layer;
}

void WorldSpriteLayer::Add(SpriteRenderer* sprite) { sprites_.push_back(sprite); }

void WorldSpriteLayer::Remove(SpriteRenderer* sprite) { std::erase(sprites_, sprite); }

void WorldSpriteLayer::Draw(Renderer& renderer) {
    Camera* camera = Camera::main();
    if (!camera) return;
    sorted_.assign(sprites_.begin(), sprites_.end());
    std::stable_sort(sorted_.begin(), sorted_.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->sequence() < b->sequence();
    });
    const float k = camera->pixelsPerUnit();
    for (SpriteRenderer* s : sorted_) {
        const auto& sprite = s->sprite();
        if (!sprite || !sprite->texture) continue;
        Transform& t = s->gameObject()->transform();
        Vec2 size = s->worldSize();
        Vec2 pivot = s->drawMode == SpriteRenderer::DrawMode::Quad ? Vec2{0.5f, 0.5f} : sprite->pivot;
        Vec2 at = camera->WorldToViewPixel(t.position());
        bool flipX = s->flipX != (size.x < 0);
        bool flipY = s->flipY != (size.y < 0);
        float w = std::fabs(size.x) * k, h = std::fabs(size.y) * k;
        // The pivot sits on the object's position; y grows downwards in the view.
        Rect dst{at.x - pivot.x * w, at.y - (1 - pivot.y) * h, w, h};
        Vec2 center{pivot.x * w, (1 - pivot.y) * h};
        renderer.DrawTextureAbout(*sprite->texture, sprite->rect, dst, -t.rotation(), center, s->color(), flipX,
                                  flipY);
    }
}

}  // namespace eng
