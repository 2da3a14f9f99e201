/*
 * Links a sprite to the world's draw list: Fields exposes the path, Awake loads the sprite from
 * it, and OnEnable and OnDisable add the component to WorldSpriteLayer and take it out again.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/process_state.h"
#include "engine/render/resources.h"
#include "engine/render/world_sprite_layer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace eng {

ORB_REGISTER_COMPONENT(SpriteRenderer);

namespace {
ORB_KEPT_ACROSS_RESETS("a tie-break of the draw order; only its order matters");
uint64_t g_sequence = 0;
}  // namespace

void SpriteRenderer::Fields(FieldVisitor& v) {
    v.Field("sprite", spritePath_);
    v.Field("color", color_);
    v.Field("sortingOrder", sortingOrder_);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Enum("drawMode", drawMode, {{"simple", 0}, {"quad", 1}});
}

void SpriteRenderer::Awake() {
    // A sprite set before Awake wins over the path.
    if (!sprite_ && !spritePath_.empty()) sprite_ = Resources::LoadSprite(spritePath_);
}

void SpriteRenderer::SetSpritePath(const std::string& path) {
    spritePath_ = path;
    sprite_ = Resources::LoadSprite(path);
}

void SpriteRenderer::OnEnable() {
    // Enabling again takes a new, higher number instead of keeping the earlier one.
    sequence_ = ++g_sequence;
    WorldSpriteLayer::Instance().Add(this);
}

void SpriteRenderer::OnDisable() {
    WorldSpriteLayer::Instance().Remove(this);
}

Vec2 SpriteRenderer::worldSize() const {
    Vec3 scale = gameObject()->transform().lossyScale();
    if (drawMode == DrawMode::Quad) return {scale.x, scale.y};
    if (!sprite_) return {0, 0};
    // A 200 x 100 pixel sprite at 100 pixels a unit, scaled by 2, covers 4 x 2 units.
    Vec2 units = sprite_->sizeInUnits();
    return {units.x * scale.x, units.y * scale.y};
}

}  // namespace eng
