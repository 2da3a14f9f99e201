#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"

namespace eng {

Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::~Texture() {
    if (gpu_) SDL_DestroyTexture(gpu_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return nullptr;
    return std::make_shared<Texture>(converted, path);
}

std::shared_ptr<Texture> Texture::White(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    return std::make_shared<Texture>(s, "white");
}

SDL_Texture* Texture::Prepare(SDL_Renderer* renderer) {
    if (!renderer || !surface_) return nullptr;
    if (gpu_ && gpuOwner_ == renderer) return gpu_;
    if (gpu_) SDL_DestroyTexture(gpu_);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, smooth_ ? "linear" : "nearest");
    gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
    gpuOwner_ = renderer;
    if (!gpu_) {
        Log::Error("texture " + name_ + " could not be made: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    return gpu_;
}

}  // namespace eng
