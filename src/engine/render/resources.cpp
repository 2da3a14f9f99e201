/*
 * Finds pictures and whole-picture sprites by resource path and keeps them, so repeated requests
 * share one object. A sprite request goes through the texture lookup, then adds the
 * pixels-per-unit value registered for that path. That value must be set before the sprite's first
 * load, since a kept sprite is returned as it is.
 */
#include "engine/render/resources.h"

#include <map>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "engine/render/atlas_pages.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
    std::map<std::string, float, std::less<>> ppu;
};

Cache& TheCache() {
    ORB_KEPT_ACROSS_RESETS("loaded files by path; a process reads one resource folder");
    static Cache cache;
    return cache;
}

}  // namespace

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    auto& cache = TheCache();
    if (auto it = cache.textures.find(path); it != cache.textures.end()) return it->second;
    std::shared_ptr<Texture> texture;
    if (const Renderer* r = Renderer::Current();
        r && !r->software() && Paths::SafeResourceName(path)) {
        // A GPU renderer draws a picture packed on an atlas page from the page; SDL's software
        // renderer blits the picture's own file (as cheap, and its copies are read back).
        texture = AtlasPages::Shipped().Find(path);
    }
    // Reached without a renderer, with a software one, or when the atlas has no such picture.
    if (!texture && Paths::SafeResourceName(path)) {
        // For "ui/a" this tries ui/a.png, ui/a.jpg, then ui/a itself; the first existing file ends
        // the search, whatever LoadFile returns.
        for (const char* ext : {".png", ".jpg", ""}) {
            auto file = Paths::ResourceDir() / (path + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) {
                texture = Texture::LoadFile(file.string());
                break;
            }
        }
    }
    if (!texture) Log::Error("picture not found: " + path);
    // A null result is kept too, so a missing picture is logged once and not searched for again
    // until Clear.
    cache.textures.emplace(path, texture);
    return texture;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    auto& cache = TheCache();
    if (auto it = cache.sprites.find(path); it != cache.sprites.end()) return it->second;
    float ppu = 100;
    if (auto it = cache.ppu.find(path); it != cache.ppu.end()) ppu = it->second;
    auto sprite = Sprite::Whole(LoadTexture(path), ppu);
    cache.sprites.emplace(path, sprite);
    return sprite;
}

void Resources::SetPixelsPerUnit(const std::string& path, float ppu) {
    TheCache().ppu[path] = ppu;
}

// Scales in ppu stay, so sprites loaded afterwards get them again; textures and sprites still held
// elsewhere live on.
void Resources::Clear() {
    TheCache().textures.clear();
    TheCache().sprites.clear();
}

}  // namespace eng
