#pragma once
// A picture in memory. It keeps its pixels and makes the GPU copy for the renderer on first
// draw, so textures load and measure the same with or without a screen.
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Texture {
public:
    /// Takes ownership of the surface.
    explicit Texture(SDL_Surface* surface, std::string name = {});
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// Loads a PNG (or any SDL_image format); nullptr when it cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    /// A solid white square of the given size (for tinting).
    static std::shared_ptr<Texture> White(int size = 4);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// Linear filtering (default) or nearest.
    void SetSmooth(bool smooth) { smooth_ = smooth; }

    /// The renderer's copy; made (or remade, after a renderer change) on demand.
    SDL_Texture* Prepare(SDL_Renderer* renderer);
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    int width_ = 0, height_ = 0;
    bool smooth_ = true;
    std::string name_;
};

}  // namespace eng
