#pragma once
// A picture in memory. It keeps its pixels and makes the GPU copy for the renderer on first
// draw, so textures load and measure the same with or without a screen. Once the renderer has
// its copy, a picture read from a file lets go of its own pixels (and reads them again if
// asked), and so does any picture whose copy can be read back (SDL's software renderer).
// A PNG is read for its size at once and for its pixels on a worker thread while there is a
// renderer to draw it (PictureDecodes), or only when asked for them while there is none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/picture_decodes.h"
#include "engine/render/pixel_area.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Texture {
  public:
    /// Takes ownership of the surface.
    explicit Texture(SDL_Surface* surface, std::string name = {});
    /// A picture that is the area of a larger one (a page many small pictures share, so they
    /// draw without changing textures). It keeps the page alive. `own`, if given, is its pixels
    /// (taken): kept for a page read from a file, whose copy of them lives only in the renderer,
    /// and written onto the page again when it is read anew.
    Texture(std::shared_ptr<Texture> page, PixelArea area, std::string name = {},
            SDL_Surface* own = nullptr);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// Loads a PNG (or any SDL_image format); nullptr when it cannot be read. A PNG's size
    /// comes from the file's header; its pixels are decoded on a worker while a renderer is
    /// there to draw it, else (headless, nothing to draw) only when someone asks for them.
    static std::shared_ptr<Texture> LoadFile(const std::string& path);
    /// Starts decoding a file that LoadFile will be asked for soon (with a renderer there),
    /// which then takes the decode over.
    static void Prefetch(const std::string& path);
    /// A solid white square of the given size (for tinting).
    static std::shared_ptr<Texture> White(int size = 4);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    /// Linear filtering (default) or nearest.
    void SetSmooth(bool smooth) { smooth_ = smooth; }

    /// For a part of a page: the file that holds the same pixels, read when someone asks for
    /// the part's pixels (the page stays unread).
    void SetSource(std::string file) { source_ = std::move(file); }
    /// The page it is part of (nullptr for a picture of its own) and where on it.
    Texture* page() const { return page_.get(); }
    const PixelArea& pageArea() const { return pageArea_; }
    /// Writes pixels into the area of a picture that holds its own pixels, and into the
    /// renderer's copy if there is one; false when the picture no longer holds them. A picture
    /// read from a file (an atlas page) takes them into the renderer's copy alone.
    bool Update(const PixelArea& area, SDL_Surface* pixels);

    /// The renderer's copy; made (or remade, after a renderer change) on demand. A part of a
    /// page gives the page's copy.
    SDL_Texture* Prepare(SDL_Renderer* renderer);
    /// The pixels (read from the file, or back from the renderer's copy, if they were let go).
    SDL_Surface* surface() const;
    /// Whether the picture holds pixels of its own now (not only the renderer's copy).
    bool holdsPixels() const { return surface_ != nullptr; }
    /// Lets go of every copy made by this renderer before it goes, keeping the pixels of
    /// pictures that only it held.
    static void ReleaseCopies(SDL_Renderer* renderer);
    /// The pixel bytes of every renderer's copy alive now, and the most there were at once:
    /// what a driver that keeps its textures in memory (a software OpenGL) holds for them.
    static size_t CopyBytes();
    static size_t PeakCopyBytes();
    /// Every pixel fully opaque (known once the renderer's copy is made).
    bool opaque() const { return opaque_; }
    /// Every pixel the same fully opaque colour (known once the renderer's copy is made): that
    /// colour as 0xAARRGGBB, else 0.
    uint32_t uniformColor() const { return uniform_; }
    /// Where its pixels that are not fully transparent lie (known once the renderer's copy is
    /// made; empty when there are none).
    const PixelArea& visibleArea() const { return visible_; }
    /// The smallest rectangle holding every pixel of a 32-bit picture with alpha that is not
    /// fully transparent; the whole picture for one without alpha.
    static PixelArea VisibleArea(SDL_Surface* surface);
    /// Smooth scaling: linear filtering.
    bool smooth() const { return smooth_; }
    /// Changes with every new renderer's copy, and no two copies share one: a key for what is
    /// derived from the copy's pixels.
    uint64_t serial() const { return serial_; }

  private:
    Texture() = default;
    static SDL_Surface* Decode(const std::string& path);
    void DropCopy();
    /// Decode, and what drawing needs to know of the pixels (worked out on the worker too).
    static DecodedPicture DecodeAndMeasure(const std::string& path);
    SDL_Surface* ReadBack() const;
    void Register();
    mutable SDL_Surface* surface_ = nullptr;
    std::string file_;  // where the pixels are, while they are not read yet
    mutable std::shared_ptr<PictureDecodes::Job> decoding_;  // of file_, on a worker
    std::string source_;  // the file a picture came from, to read it again after its upload
    std::shared_ptr<Texture> page_;
    PixelArea pageArea_;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    size_t copyBytes_ = 0;  // of gpu_'s pixels
    int width_ = 0, height_ = 0;
    bool smooth_ = true;
    // Known once the renderer's copy is made, or with a decode from a worker (measured_).
    mutable bool opaque_ = false;
    mutable PixelArea visible_;
    mutable bool measured_ = false;  // opaque_ and visible_ are those of surface_ already
    uint32_t uniform_ = 0;
    uint64_t serial_ = 0;
    std::string name_;
};

}  // namespace eng
