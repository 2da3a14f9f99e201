/*
 * Keeps ready-made textures for pictures drawn repeatedly at one size and colour. Get finds an
 * entry by the request's key and notes the frame; once the request proves steady, it has MakeCopy
 * lock the source, scale or copy the part into a surface, tint it and upload it. EndFrame advances
 * the frame count that Get compares against, so it belongs once after each frame's draws. bytes_
 * rises in Get and falls in EndFrame by the same CopyBytes figure.
 */
#include "engine/render/scaled_copies.h"

#include <SDL.h>

#include <functional>

namespace eng {

namespace {

size_t CopyBytes(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

/// Multiplies each pixel's colour by rgb as SDL's tinting blitters do: c * m / 255.
void Tint(SDL_Surface* s, uint32_t rgb) {
    const Uint32 mr = (rgb >> 16) & 0xff, mg = (rgb >> 8) & 0xff, mb = rgb & 0xff;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 r = ((p >> 16) & 0xff) * mr / 255, g = ((p >> 8) & 0xff) * mg / 255,
                         b = (p & 0xff) * mb / 255;
            row[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace

ScaledCopies::~ScaledCopies() {
    for (auto& [key, entry] : entries_)
        if (entry.copy.texture) SDL_DestroyTexture(entry.copy.texture);
}

size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.serial);
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, static_cast<int>(k.rgb)})
        h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
    return h;
}

ScaledCopies::Copy ScaledCopies::Get(SDL_Renderer* renderer, const Request& request) {
    if (request.width <= 0 || request.height <= 0 || request.src[2] <= 0 || request.src[3] <= 0)
        return {};
    const Key key{request.serial, request.src[0], request.src[1], request.src[2],
                  request.src[3], request.width,  request.height, request.rgb & 0xffffff};
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& entry = it->second;
    // An entry last asked for in frame 7 is steady in frame 8 but not in 9; a second request
    // within the same frame counts as steady too.
    const bool steady = !fresh && entry.lastFrame + 1 >= frame_;
    entry.lastFrame = frame_;
    if (entry.copy.texture || !steady) return entry.copy;
    const size_t size = CopyBytes(request.width, request.height);
    // The entry stays without a texture, so the next steady request tries again. A 1024 x 1024
    // copy takes 4 MiB, so three of them just fit the limit.
    if (bytes_ + size > kByteLimit) return {};
    entry.copy = MakeCopy(renderer, request);
    if (entry.copy.texture) bytes_ += size;
    return entry.copy;
}

ScaledCopies::Copy ScaledCopies::MakeCopy(SDL_Renderer* renderer, const Request& request) {
    void* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    Uint32 format = 0;
    // The lock comes last in the condition, so an early return leaves nothing to unlock.
    if (SDL_QueryTexture(request.source, &format, nullptr, &w, &h) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_LockTexture(request.source, nullptr, &pixels, &pitch) != 0)
        return {};
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, format);
    SDL_Surface* copy =
        SDL_CreateRGBSurfaceWithFormat(0, request.width, request.height, 32, format);
    SDL_Rect from{request.src[0], request.src[1], request.src[2], request.src[3]};
    bool made = whole && copy;
    if (made && (from.w != request.width || from.h != request.height)) {
        // The stretch the renderer itself does for a linear texture, once.
        made = SDL_SoftStretchLinear(whole, &from, copy, nullptr) == 0;
    } else if (made) {
        // Blending onto the empty copy would darken half-transparent colours by their alpha; this
        // takes the pixels over unchanged.
        SDL_SetSurfaceBlendMode(whole, SDL_BLENDMODE_NONE);
        made = SDL_BlitSurface(whole, &from, copy, nullptr) == 0;
    }
    // This surface only wraps the locked pixels, so it is freed before the unlock takes them away.
    SDL_FreeSurface(whole);
    SDL_UnlockTexture(request.source);
    Copy made_copy;
    SDL_Texture*& texture = made_copy.texture;
    if (made) {
        if ((request.rgb & 0xffffff) != 0xffffff) Tint(copy, request.rgb);
        made_copy.visible = Texture::VisibleArea(copy);
        texture = SDL_CreateTexture(
            renderer, format,
            request.readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
            request.width, request.height);
        if (texture && SDL_UpdateTexture(texture, nullptr, copy->pixels, copy->pitch) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
    }
    SDL_FreeSurface(copy);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return made_copy;
}

void ScaledCopies::EndFrame() {
    ++frame_;
    if (frame_ % kKeepFrames != 0) return;
    std::erase_if(entries_, [&](const auto& item) {
        const Entry& entry = item.second;
        // The sweep runs on every 30th frame: at frame 60 an entry last asked for in 29 goes,
        // while one from 30 stays until 90. Entries that never got a texture go too, with no bytes
        // to give back.
        if (entry.lastFrame + kKeepFrames >= frame_) return false;
        if (entry.copy.texture) {
            SDL_DestroyTexture(entry.copy.texture);
            bytes_ -= CopyBytes(item.first.width, item.first.height);
        }
        return true;
    });
}

}  // namespace eng
