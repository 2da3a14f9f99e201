#pragma once
// The render layer of the world: every enabled SpriteRenderer, by sort order, through the main
// camera.
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class SpriteRenderer;

class WorldSpriteLayer : public RenderLayer {
public:
    static WorldSpriteLayer& Instance();
    int renderOrder() const override { return layer_order::kWorld; }
    void Draw(Renderer& renderer) override;

    void Add(SpriteRenderer* sprite);
    void Remove(SpriteRenderer* sprite);
    size_t count() const { return sprites_.size(); }

private:
    std::vector<SpriteRenderer*> sprites_;
    std::vector<SpriteRenderer*> sorted_;
};

}  // namespace eng
