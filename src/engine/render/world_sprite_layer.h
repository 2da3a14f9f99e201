#pragma once
// The render layer of the world: every enabled SpriteRenderer, by sort order, through the main
// camera, with the world-space canvases (inserts) drawn in between at their own sort places.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class Camera;
class SpriteRenderer;

/// Something drawn among the world's sprites. It follows every sprite that sorts before
/// (sortingOrder, after): with `after` a sprite's sequence it comes right after that sprite;
/// with kAfterAll, after every sprite of its order or lower.
struct WorldInsert {
    static constexpr uint64_t kAfterAll = std::numeric_limits<uint64_t>::max();
    int sortingOrder = 0;
    uint64_t after = kAfterAll;
    int id = 0;  // the source's own index; breaks ties
};

/// Hands the layer its inserts each drawn frame and draws one when its turn comes.
class WorldInsertSource {
  public:
    virtual ~WorldInsertSource() = default;
    /// This frame's inserts, in any order (the layer sorts a copy).
    virtual const std::vector<WorldInsert>& Inserts() = 0;
    virtual void DrawInsert(int id, Renderer& renderer) = 0;
};

class WorldSpriteLayer : public RenderLayer {
  public:
    /// One step of the drawing order: a sprite, or (sprite null) the insert with this id.
    struct Step {
        SpriteRenderer* sprite = nullptr;
        int insert = -1;
    };

    static WorldSpriteLayer& Instance();
    int renderOrder() const override { return layer_order::kWorld; }
    void Draw(Renderer& renderer) override;

    void Add(SpriteRenderer* sprite);
    void Remove(SpriteRenderer* sprite);
    size_t count() const { return sprites_.size(); }

    void SetInsertSource(WorldInsertSource* source) { source_ = source; }
    /// Works out this frame's drawing order (sprites and inserts); reuses its storage.
    const std::vector<Step>& Plan();

  private:
    void DrawSprite(Renderer& renderer, const SpriteRenderer& s, const Camera& camera);

    std::vector<SpriteRenderer*> sprites_;
    std::vector<SpriteRenderer*> sorted_;
    std::vector<WorldInsert> inserts_;
    std::vector<Step> plan_;
    WorldInsertSource* source_ = nullptr;
};

}  // namespace eng
