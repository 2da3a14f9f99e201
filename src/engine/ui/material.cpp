/*
 * Hands out the shared grey material and makes grey copies of textures on demand. GreyVersion
 * looks in a cache keyed by the texture's address, and the cache owns the copies it returns as raw
 * pointers. ClearCache therefore ends the use of those pointers, and must run before a freed
 * texture's address can be taken by another.
 */
#include "engine/ui/material.h"

#include <SDL.h>

#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/render/texture.h"

namespace eng {

namespace {
std::unordered_map<const Texture*, std::shared_ptr<Texture>>& Cache() {
    ORB_KEPT_ACROSS_RESETS("grey copies of textures; the textures do not change");
    static std::unordered_map<const Texture*, std::shared_ptr<Texture>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Material> Material::Grey() {
    ORB_KEPT_ACROSS_RESETS("the grey material, a constant made once");
    static auto grey = std::make_shared<Material>("UI/Grey", true);
    return grey;
}

std::shared_ptr<Material> Material::Find(const std::string& name) {
    // An empty name means no override, so it is not logged.
    if (name.empty()) return nullptr;
    if (name == "UI/Grey" || name == "Grey") return Grey();
    Log::Error("material not found: " + name);
    return nullptr;
}

Texture* Material::GreyVersion(Texture& texture) {
    auto& cache = Cache();
    if (auto it = cache.find(&texture); it != cache.end()) return it->second.get();
    SDL_Surface* src = texture.surface();
    // Failures return the original texture and store nothing, so the next call tries again.
    if (!src) return &texture;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return &texture;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Luma, lifted a little so grey buttons stay light like the panels.
            Uint32 l = (r * 77 + g * 150 + b * 29) >> 8;
            // Black becomes 50 and white 241, while 200 stays 200. Pure red has luma 76 and ends
            // at 107.
            l = (l * 3 + 200) / 4;
            row[x] = (a << 24) | (l << 16) | (l << 8) | l;
        }
    }
    SDL_UnlockSurface(copy);
    auto grey = std::make_shared<Texture>(copy, texture.name() + " (grey)");
    // Taken before the move below, which leaves grey empty.
    Texture* raw = grey.get();
    cache.emplace(&texture, std::move(grey));
    return raw;
}

void Material::ClearCache() {
    Cache().clear();
}

}  // namespace eng
