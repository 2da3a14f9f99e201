#pragma once
// A picture in memory. It keeps its pixels and makes the GPU copy for the renderer on first
// draw, so textures load and measure the same with or without a screen. A picture read from a
// file lets go of its own pixels once the renderer has its copy (and reads them again if asked).
#include <cstdint>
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

    /// Loads a PNG (or any SDL_image format); nullptr when it cannot be read. With no renderer
    /// (headless, nothing to draw) a PNG's pixels are only read when someone asks for them; its
    /// size comes from the file's header.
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
    /// The pixels (read from the file now if they were left for later).
    SDL_Surface* surface() const;
    /// Every pixel fully opaque (known once the renderer's copy is made).
    bool opaque() const { return opaque_; }
    /// Smooth scaling: linear filtering.
    bool smooth() const { return smooth_; }
    /// Changes with every new renderer's copy, and no two copies share one: a key for what is
    /// derived from the copy's pixels.
    uint64_t serial() const { return serial_; }

  private:
    Texture() = default;
    static SDL_Surface* Decode(const std::string& path);
    mutable SDL_Surface* surface_ = nullptr;
    std::string file_;    // where the pixels are, while they are not read yet
    std::string source_;  // the file a picture came from, to read it again after its upload
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    int width_ = 0, height_ = 0;
    bool smooth_ = true;
    bool opaque_ = false;
    uint64_t serial_ = 0;
    std::string name_;
};

}  // namespace eng
