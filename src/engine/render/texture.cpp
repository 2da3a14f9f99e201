#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {
struct DriverBytes {
    size_t now = 0, peak = 0;
};
DriverBytes& Driver() {
    ORB_KEPT_ACROSS_RESETS("a figure of the whole process; each copy takes its bytes back");
    static DriverBytes bytes;
    return bytes;
}

// Every picture alive, so a renderer that goes can take its copies back first. Never freed:
// pictures held by statics may outlive any static of this file.
std::unordered_set<Texture*>& Live() {
    ORB_RESET_BY("World: each texture leaves it when destroyed");
    static auto* live = new std::unordered_set<Texture*>();
    return *live;
}
}  // namespace

// Takes over the surface, which the destructor frees. A null surface leaves a picture without
// pixels.
Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
    Register();
}

// The shared pointer keeps the page alive as long as any of its parts. `own` may be null;
// surface() then fetches the pixels when they are asked for.
Texture::Texture(std::shared_ptr<Texture> page, PixelArea area, std::string name, SDL_Surface* own)
    : surface_(own), page_(std::move(page)), pageArea_(area), name_(std::move(name)) {
    width_ = area.w;
    height_ = area.h;
    visible_ = {0, 0, area.w, area.h};
    Register();
}

namespace {
/// Writes rows of ARGB8888 pixels into the renderer's copy, in the copy's own format.
bool Upload(SDL_Texture* copy, const SDL_Rect& at, const void* pixels, int pitch) {
    Uint32 format = 0;
    if (SDL_QueryTexture(copy, &format, nullptr, nullptr, nullptr) != 0) return false;
    if (format == SDL_PIXELFORMAT_ARGB8888) return SDL_UpdateTexture(copy, &at, pixels, pitch) == 0;
    ORB_KEPT_ACROSS_RESETS("a scratch buffer, refilled at every use");
    static std::vector<Uint32> converted;
    converted.resize(static_cast<size_t>(at.w) * static_cast<size_t>(at.h));
    return SDL_ConvertPixels(at.w, at.h, SDL_PIXELFORMAT_ARGB8888, pixels, pitch, format,
                             converted.data(), at.w * 4) == 0 &&
           SDL_UpdateTexture(copy, &at, converted.data(), at.w * 4) == 0;
}
}  // namespace

bool Texture::Update(const PixelArea& area, SDL_Surface* pixels) {
    if (page_ || !pixels) return false;
    if (!surface_ && !source_.empty() && gpu_) {
        // Read from a file: its pixels live in the renderer's copy alone.
        if (pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || pixels->w != area.w ||
            pixels->h != area.h)
            return false;
        const SDL_Rect at{area.x, area.y, area.w, area.h};
        return Upload(gpu_, at, pixels->pixels, pixels->pitch);
    }
    if (!surface_ && !source_.empty()) surface();  // not uploaded yet
    if (!surface_) return false;
    SDL_Rect to{area.x, area.y, area.w, area.h};
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    measured_ = false;
    if (SDL_BlitSurface(pixels, nullptr, surface_, &to) != 0) return false;
    if (gpu_) {
        const SDL_Rect at{area.x, area.y, area.w, area.h};
        Upload(gpu_, at,
               static_cast<const Uint8*>(surface_->pixels) + area.y * surface_->pitch + area.x * 4,
               surface_->pitch);
    }
    return true;
}

void Texture::DropCopy() {
    if (!gpu_) return;
    SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
    Driver().now -= copyBytes_;
    copyBytes_ = 0;
}

size_t Texture::CopyBytes() {
    return Driver().now;
}

size_t Texture::PeakCopyBytes() {
    return Driver().peak;
}

void Texture::Register() {
    Live().insert(this);
}

Texture::~Texture() {
    Live().erase(this);
    DropCopy();
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::ReleaseCopies(SDL_Renderer* renderer) {
    for (Texture* t : Live()) {
        if (!t->gpu_ || t->gpuOwner_ != renderer) continue;
        if (!t->surface_ && t->file_.empty() && t->source_.empty()) t->surface_ = t->ReadBack();
        t->DropCopy();
    }
}

SDL_Surface* Texture::ReadBack() const {
    int access = 0, w = 0, h = 0;
    Uint32 format = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (!gpu_ || SDL_QueryTexture(gpu_, &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_LockTexture(gpu_, nullptr, &pixels, &pitch) != 0)
        return nullptr;
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (copy) {
        // Row by row, because the two pitches may differ.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                        static_cast<const Uint8*>(pixels) + y * pitch, static_cast<size_t>(w) * 4);
    }
    SDL_UnlockTexture(gpu_);
    return copy;
}

SDL_Surface* Texture::Decode(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    // One common format lets the rest of the code count on 4 bytes a pixel with alpha in the top
    // byte. The caller owns the result.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

namespace {
bool AllOpaque(SDL_Surface* s);
}  // namespace

DecodedPicture Texture::DecodeAndMeasure(const std::string& path) {
    DecodedPicture decoded;
    decoded.pixels = Decode(path);
    if (decoded.pixels) {
        decoded.opaque = AllOpaque(decoded.pixels);
        decoded.visible = decoded.opaque ? PixelArea{0, 0, decoded.pixels->w, decoded.pixels->h}
                                         : VisibleArea(decoded.pixels);
    }
    return decoded;
}

namespace {
// Width and height from a PNG's header, without reading the pixels.
bool PngSize(const std::string& path, int& w, int& h) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24];
    bool ok = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!ok || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    // PNG stores numbers with the highest byte first: 0, 0, 2, 208 reads as 2 * 256 + 208 = 720.
    auto be = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    w = be(16);
    h = be(20);
    return w > 0 && h > 0 && w < 65536 && h < 65536;
}
// Surfaces in another format are judged by the format alone; in ARGB8888 the first pixel below
// full alpha settles it.
bool AllOpaque(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
        return !SDL_ISPIXELFORMAT_ALPHA(s->format->format);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

/// The colour of a fully opaque ARGB8888 picture whose pixels are all the same, else 0.
uint32_t UniformColor(SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return 0;
    const Uint32 first = *static_cast<const Uint32*>(s->pixels);
    if ((first >> 24) != 0xff) return 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] != first) return 0;
    }
    return first;
}

/// The renderer's copy. SDL's software renderer gets a streaming texture, whose pixels can be
/// read back without a copy (to scale them once for a size drawn often).
SDL_Texture* MakeCopy(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque) {
    SDL_RendererInfo info;
    const bool software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!software && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        Renderer::RgbaPictures(renderer)) {
        // Reordered a band of rows at a time: no second copy of a whole page at any moment.
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
        constexpr int kBand = 32;
        for (int y = 0; t && y < surface->h; y += kBand) {
            const SDL_Rect band{0, y, surface->w, std::min(kBand, surface->h - y)};
            if (!Upload(t, band, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                        surface->pitch)) {
                SDL_DestroyTexture(t);
                t = nullptr;
            }
        }
        if (t) return t;
    }
    if (!software || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_CreateTextureFromSurface(renderer, surface);
    if (SDL_Window* window = SDL_RenderGetWindow(renderer); window && opaque) {
        // An opaque picture in the window's own format is drawn by copying rows.
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        if (format == SDL_PIXELFORMAT_RGB888) {
            SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, format, 0);
            SDL_Texture* t = same ? SDL_CreateTextureFromSurface(renderer, same) : nullptr;
            SDL_FreeSurface(same);
            return t;
        }
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}
}  // namespace

PixelArea Texture::VisibleArea(SDL_Surface* s) {
    if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format) || s->format->BytesPerPixel != 4)
        return {0, 0, s->w, s->h};
    const Uint32 alpha = s->format->Amask;
    // The bounds start inside out, so the first visible pixel sets all four. Visible columns 3 to
    // 7 give x 3 and width 7 - 3 + 1 = 5; x1 still at -1 means no pixel was visible.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & alpha) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    int w = 0, h = 0;
    if (PngSize(path, w, h)) {
        std::shared_ptr<Texture> later(new Texture());
        later->Register();
        later->width_ = w;
        later->height_ = h;
        later->file_ = path;
        later->source_ = path;
        later->name_ = path;
        // To be drawn soon: decoded meanwhile, beside the other pictures of the same scene.
        if (Renderer::Current()) later->decoding_ = PictureDecodes::Start(path, &DecodeAndMeasure);
        return later;
    }
    SDL_Surface* converted = Decode(path);
    if (!converted) return nullptr;
    auto texture = std::make_shared<Texture>(converted, path);
    texture->source_ = path;
    return texture;
}

void Texture::Prefetch(const std::string& path) {
    (void)PictureDecodes::Prefetch(path, &DecodeAndMeasure);
}

SDL_Surface* Texture::surface() const {
    if (!surface_ && page_ && !source_.empty()) {
        surface_ = Decode(source_);  // its own file: far smaller than its page
    } else if (!surface_ && page_) {
        // A part of a page: its own copy of its pixels, for whoever needs them.
        const bool pageHeld = page_->holdsPixels();
        SDL_Surface* all = page_->surface();
        surface_ =
            all ? SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888)
                : nullptr;
        if (surface_) {
            SDL_Rect from{pageArea_.x, pageArea_.y, width_, height_};
            SDL_SetSurfaceBlendMode(all, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(all, &from, surface_, nullptr);
            SDL_SetSurfaceBlendMode(all, SDL_BLENDMODE_BLEND);
        }
        if (!pageHeld && page_->gpu_ && !page_->source_.empty()) {
            // A page read again from its file for this part: one copy of its pixels stays,
            // the renderer's.
            SDL_FreeSurface(page_->surface_);
            page_->surface_ = nullptr;
        }
    } else if (!surface_ && !file_.empty()) {
        if (decoding_) {
            const DecodedPicture decoded = PictureDecodes::Take(*decoding_);
            decoding_.reset();
            surface_ = decoded.pixels;
            // Not changed in flight: the drawing's figures were worked out with the decode.
            opaque_ = decoded.opaque;
            visible_ = decoded.visible;
            measured_ = surface_ != nullptr;
        } else {
            surface_ = Decode(file_);
        }
        if (!surface_) Log::Error("picture " + file_ + " could not be read");
        const_cast<std::string&>(file_).clear();
    } else if (!surface_ && !source_.empty()) {
        // Let go of after its upload; read again for whoever needs the pixels themselves.
        surface_ = Decode(source_);
    } else if (!surface_) {
        surface_ = ReadBack();
    }
    return surface_;
}

std::shared_ptr<Texture> Texture::White(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    return std::make_shared<Texture>(s, "white");
}

SDL_Texture* Texture::Prepare(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    if (page_) return page_->Prepare(renderer);
    if (gpu_ && gpuOwner_ == renderer) return gpu_;
    if (!surface()) return nullptr;
    if (!source_.empty()) {
        // A page read again from its file: the parts that brought pixels of their own (text
        // runs) put them back.
        for (Texture* part : Live()) {
            if (part->page_.get() != this || !part->surface_) continue;
            SDL_Rect to{part->pageArea_.x, part->pageArea_.y, part->width_, part->height_};
            SDL_SetSurfaceBlendMode(part->surface_, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(part->surface_, nullptr, surface_, &to);
            measured_ = false;
        }
    }
    DropCopy();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, smooth_ ? "linear" : "nearest");
    if (!measured_) {
        opaque_ = AllOpaque(surface_);
        // Every pixel of an opaque picture is visible: no need to look.
        visible_ = opaque_ ? PixelArea{0, 0, surface_->w, surface_->h} : VisibleArea(surface_);
    }
    measured_ = false;  // whatever is read next may differ
    uniform_ = opaque_ ? UniformColor(surface_) : 0;
    gpu_ = MakeCopy(renderer, surface_, opaque_);
    gpuOwner_ = renderer;
    if (gpu_) {
        copyBytes_ = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
        DriverBytes& d = Driver();
        d.now += copyBytes_;
        d.peak = std::max(d.peak, d.now);
    }
    if (!gpu_) {
        Log::Error("texture " + name_ + " could not be made: " + SDL_GetError());
        return nullptr;
    }
    ORB_KEPT_ACROSS_RESETS("serial numbers; only their order matters");
    static uint64_t serials = 0;
    serial_ = ++serials;
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    int access = 0;
    if (!source_.empty() || (SDL_QueryTexture(gpu_, nullptr, &access, nullptr, nullptr) == 0 &&
                             access == SDL_TEXTUREACCESS_STREAMING)) {
        // One copy of the pixels: the renderer's, read again from the file or the copy.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return gpu_;
}

}  // namespace eng
