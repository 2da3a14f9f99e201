/*
 * Builds a sprite that covers its whole texture at a given scale; a missing texture gives a null
 * sprite.
 */
#include "engine/render/sprite.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float ppu) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, static_cast<float>(texture->width()),
                    static_cast<float>(texture->height())};
    sprite->pixelsPerUnit = ppu;
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace eng
