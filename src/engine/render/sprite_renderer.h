#pragma once
// Draws a sprite at its object's place in the world, tinted, in sort order. In "quad" mode the
// picture is stretched over a 1 x 1 unit square (scaled by the object), like a textured quad.
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace eng {

class SpriteRenderer : public Component {
    ORB_COMPONENT(SpriteRenderer)
  public:
    enum class DrawMode { Simple, Quad };

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Loads the sprite at a resource path.
    void SetSpritePath(const std::string& path);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;

    /// The world-space rectangle size it covers (before rotation).
    Vec2 worldSize() const;
    /// Sequence number of the last enable, for stable ordering.
    uint64_t sequence() const { return sequence_; }

  private:
    std::string spritePath_;
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    uint64_t sequence_ = 0;
};

}  // namespace eng
