/*
 * Gives the listed pictures their densities as the component awakes, pairing the two lists by
 * index and setting each density both by path and on the loaded sprite.
 */
#include "game/arena/arena_art.h"

#include "engine/core/log.h"
#include "engine/render/resources.h"
#include "engine/scene/component_registry.h"

ORB_REGISTER_COMPONENT(ArenaArt);

void ArenaArt::Awake() {
    if (sprites.size() != pixelsPerUnit.size()) {
        eng::Log::Error("ArenaArt: " + std::to_string(sprites.size()) + " pictures but " +
                        std::to_string(pixelsPerUnit.size()) +
                        " densities; the extra ones are left out");
    }
    // Five paths with three densities give 3, so no index runs past the shorter list.
    const size_t count =
        sprites.size() < pixelsPerUnit.size() ? sprites.size() : pixelsPerUnit.size();
    for (size_t i = 0; i < count; ++i) {
        // Zero or less skips this picture alone; later pairs still apply.
        if (pixelsPerUnit[i] <= 0) {
            eng::Log::Error("ArenaArt: " + sprites[i] +
                            " needs a positive density; left at its own");
            continue;
        }
        eng::Resources::SetPixelsPerUnit(sprites[i], pixelsPerUnit[i]);
        // A picture loaded before (another scene) takes the density too.
        if (auto sprite = eng::Resources::LoadSprite(sprites[i]))
            sprite->pixelsPerUnit = pixelsPerUnit[i];
    }
}
