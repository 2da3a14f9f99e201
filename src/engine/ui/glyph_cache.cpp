/*
 * Renders each run of text once and shares the texture with whoever asks for the same run again.
 * Get builds a key, looks it up in the map and, on a miss, renders the run with SDL_ttf and finds
 * it room on a page or a texture of its own. The map's own reference keeps a run alive, so a use
 * count of one marks it as free to drop.
 */
#include "engine/ui/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

#include "engine/core/process_state.h"
#include "engine/render/atlas_pages.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/run_pages.h"

namespace eng {

namespace {
RunPages& Pages() {
    ORB_KEPT_ACROSS_RESETS("drawn glyphs; the same text draws the same");
    static RunPages pages;
    return pages;
}

std::unordered_map<std::string, std::shared_ptr<Texture>>& Map() {
    ORB_KEPT_ACROSS_RESETS("drawn glyphs; the same text draws the same");
    static std::unordered_map<std::string, std::shared_ptr<Texture>> map;
    return map;
}

// Forgets the runs only the cache holds (no widget shows them now); whether there were any.
bool DropUnused() {
    return std::erase_if(Map(), [](const auto& entry) { return entry.second.use_count() == 1; }) >
           0;
}

// The limit is soft: runs still held elsewhere stay, so the map can grow past it.
void Trim() {
    if (Map().size() > GlyphCache::kSoftLimit) DropUnused();
}
}  // namespace

std::shared_ptr<Texture> GlyphCache::Get(FontStyle style, bool fallback, int px, int outlinePx,
                                         std::string_view text) {
    if (text.empty()) return nullptr;
    std::string key;
    key.reserve(text.size() + 16);
    // Bold in the main font at 32 pixels with outline 2 and text Hi gives 2m32:2:Hi. The text
    // comes last, so colons in it cannot blur the fields before it.
    key += static_cast<char>('0' + static_cast<int>(style));
    key += fallback ? 'f' : 'm';
    key += std::to_string(px);
    key += ':';
    key += std::to_string(outlinePx);
    key += ':';
    key += text;
    auto& map = Map();
    if (auto it = map.find(key); it != map.end()) return it->second;
    TTF_Font* font =
        fallback ? FontLibrary::Fallback(px, outlinePx) : FontLibrary::Get(style, px, outlinePx);
    // Without a fallback font the main one draws the run, still stored under the fallback key.
    // Failures are not stored, so the next call tries again.
    if (!font) font = FontLibrary::Get(style, px, outlinePx);
    if (!font) return nullptr;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    Trim();
    std::shared_ptr<Texture> texture;
    if (const Renderer* r = Renderer::Current(); r && !r->software()) {
        for (const AtlasPages::Room& room : AtlasPages::Shipped().Rooms())
            Pages().Lend(room.page, room.area);
        // Lent room first (the arena's numbers then share their balls' texture), even if
        // runs no widget shows have to go for it; then pages of their own.
        texture = Pages().Place(surface, true);
        // Tried again only if something was dropped.
        if (!texture && DropUnused()) texture = Pages().Place(surface, true);
        if (!texture) texture = Pages().Place(surface);
        // A placed run no longer needs its surface; otherwise the surface goes to the texture made
        // below.
        if (texture) SDL_FreeSurface(surface);
    }
    if (!texture) texture = std::make_shared<Texture>(surface, "text");
    map.emplace(std::move(key), texture);
    return texture;
}

size_t GlyphCache::size() {
    return Map().size();
}

void GlyphCache::Clear() {
    Map().clear();
    Pages().Clear();
}

}  // namespace eng
