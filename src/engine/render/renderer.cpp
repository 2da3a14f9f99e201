#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/render/in_place_drawing.h"
#include "engine/render/letterbox_bars.h"
#include "engine/render/png_file.h"
#include "engine/render/scaled_copies.h"

namespace eng {
namespace {
ORB_KEPT_ACROSS_RESETS("the window's renderer lives as long as the window");
Renderer* g_current = nullptr;

std::vector<RenderLayer*>& Layers() {
    ORB_RESET_BY("World: each layer leaves it when destroyed");
    static std::vector<RenderLayer*> layers;
    return layers;
}

SDL_Color ToSdl(Color c) {
    // Clamping comes first because a value past 1 would wrap around in a byte. 0.5 becomes
    // lround(127.5) = 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
}  // namespace

Renderer* Renderer::Current() {
    return g_current;
}

std::string Renderer::AvailableDrivers() {
    std::string names;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
        names += (names.empty() ? "" : ", ") + std::string(info.name);
    }
    return names;
}

namespace {

/// The OpenGL renderer string of the current context ("llvmpipe (LLVM 15.0.6, 256 bits)"), or
/// empty when there is none.
std::string CurrentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Looked up through SDL, so nothing here links against OpenGL. glGetString answers for the
    // current context, so a renderer has to be open before this is called.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareGl(const std::string& glRenderer) {
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SWR", "Software Rasterizer"})
        if (glRenderer.find(soft) != std::string::npos) return true;
    return false;
}

#ifdef __EMSCRIPTEN__
// In a browser WebGL is the drawing, whatever draws it: the page asks for SDL's software
// renderer itself (?renderer=software) where that is wanted.
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

/// A GPU the kernel knows of: a DRM device, or NVIDIA's own driver.
bool HasGpuDevice() {
    if (kBrowser) return true;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", ec);
}

bool KnownDriver(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return true;
    }
    return false;
}

}  // namespace

bool Renderer::ExpectsGpu(const std::string& driver) {
    return driver.empty() ? HasGpuDevice() : driver != "software";
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int width, int height,
                                                   const std::string& driver) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("no display available (") + SDL_GetError() + "); try --headless");
        return nullptr;
    }
    // SDL falls back to its offscreen driver when there is no display: that is no window.
    const char* video = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (video && (std::string(video) == "offscreen" || std::string(video) == "dummy") &&
        !(asked && std::string(asked) == video)) {
        Log::Error("no display available; try --headless");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!driver.empty() && !KnownDriver(driver)) {
        Log::Error("no render driver named \"" + driver + "\" (this machine has " +
                   AvailableDrivers() + ")");
        return nullptr;
    }
    // Batching stays on even when a driver is named.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    auto open = [&](const std::string& name) -> std::unique_ptr<Renderer> {
        if (name == "software") {
            // The window's own frame, not a GPU texture under it: one copy less a frame.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        if (!name.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, name.c_str());
        std::unique_ptr<Renderer> r(new Renderer());
        r->window_ =
            SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!r->window_) {
            Log::Error(std::string("could not open a window (") + SDL_GetError() +
                       "); try --headless");
            return nullptr;
        }
        r->renderer_ = SDL_CreateRenderer(
            r->window_, -1, name == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        if (!r->renderer_ && name.empty()) {
            Log::Warning(std::string("no hardware renderer (") + SDL_GetError() +
                         "); drawing in software");
            r->renderer_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!r->renderer_) {
            Log::Error(std::string("could not make a renderer: ") + SDL_GetError());
            return nullptr;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r->renderer_, &info) == 0) r->driver_ = info.name;
        if (r->driver_ == "software") r->scaled_ = std::make_unique<ScaledCopies>();
        return r;
    };
    const bool noGpu = driver.empty() && !HasGpuDevice();
    if (noGpu) {
        // Any OpenGL here would be a software one: not even loaded, it costs memory too.
        Log::Info("no GPU device (/dev/dri); drawing with SDL's software renderer");
    }
    std::unique_ptr<Renderer> r = open(noGpu ? "software" : driver);
    if (!r) return nullptr;
    if (driver.empty() && !kBrowser && r->driver_.rfind("opengl", 0) == 0) {
        const std::string gl = CurrentGlRenderer();
        if (IsSoftwareGl(gl)) {
            // Measured (bench/window.sh): the same picture through a software OpenGL costs
            // several cores; SDL's own software renderer one.
            Log::Info("OpenGL here is a software one (" + gl +
                      "); drawing with SDL's software renderer, which costs less CPU");
            r.reset();
            r = open("software");
            if (!r) return nullptr;
        } else if (!gl.empty()) {
            Log::Info("drawing with " + r->driver_ + " on " + gl);
        }
    }
    if (r->driver_ == "opengl" && IsSoftwareGl(CurrentGlRenderer())) {
        // Measured on llvmpipe (a 110 x 82 upload: 25 against 12 us): it takes pixels in
        // byte order RGBA as they are, and reorders SDL's usual BGRA ones pixel by pixel.
        r->rgbaPictures_ = true;
    }
    Log::Info("render driver: " + r->driver_);
    r->MakeBars();
    r->UpdateViewport();
    g_current = r.get();
    return r;
}

void Renderer::SetWindowIcon(const std::string& pngPath) {
    if (!window_) return;
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (!icon) {
        Log::Warning("no window icon (" + pngPath + "): " + IMG_GetError());
        return;
    }
    // SDL keeps its own copy of the icon, so the surface can be freed right after.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->target_) {
        Log::Error(std::string("could not make an offscreen frame: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->target_);
    if (!r->renderer_) {
        Log::Error(std::string("could not make a software renderer: ") + SDL_GetError());
        return nullptr;
    }
    r->driver_ = "software";
    r->scaled_ = std::make_unique<ScaledCopies>();
    r->MakeBars();
    r->UpdateViewport();
    g_current = r.get();
    return r;
}

Renderer::~Renderer() {
    if (g_current == this) g_current = nullptr;
    white_.reset();
    scaled_.reset();
    bars_.reset();
    if (renderer_) Texture::ReleaseCopies(renderer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (target_) SDL_FreeSurface(target_);
}

void Renderer::UpdateViewport() {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A failed query or an output without a size falls back to the reference size, so the view
    // never starts from zero.
    if (w <= 0 || h <= 0) {
        w = kReferenceWidth;
        h = kReferenceHeight;
    }
    // Fit 9:16 inside the output; bars on the long side.
    const double aspect = static_cast<double>(kReferenceWidth) / kReferenceHeight;
    // The full width is tried first. For a 1920 x 1080 output at 9:16 the height would be 3413,
    // more than 1080, so the height leads instead: 608 x 1080, with the view starting at x = (1920
    // - 608) / 2 = 656.
    int vw = w, vh = static_cast<int>(std::lround(w / aspect));
    if (vh > h) {
        vh = h;
        vw = static_cast<int>(std::lround(h * aspect));
    }
    view_ = {(w - vw) / 2, (h - vh) / 2, vw, vh};
    frame_ = {0, 0, w, h};
    // Screen gets the view's size without the bars, so code that lays things out by it stays
    // inside the view.
    Screen::SetSize(vw, vh);
}

Vec2 Renderer::WindowToView(int x, int y) const {
    float sx = 1, sy = 1;
    if (window_ && renderer_) {
        // Window points may differ from output pixels on high-density screens.
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<float>(ow) / ww;
            sy = static_cast<float>(oh) / wh;
        }
    }
    // Nothing is clamped: a point over the left or top bar comes out negative, one over the right
    // or bottom bar lies past the view's size.
    return {x * sx - view_.x, y * sy - view_.y};
}

void Renderer::BeginFrame(Color clear) {
    drawCalls_ = 0;
    textureSwitches_ = 0;
    lastTexture_ = nullptr;
    if (view_.w < frame_.w || view_.h < frame_.h) {
        // The bars around the view (the view itself is always painted over).
        SDL_RenderSetViewport(renderer_, nullptr);
        drawCalls_ += bars_->Draw(renderer_, {{frame_.x, frame_.y, frame_.w, frame_.h},
                                              {view_.x, view_.y, view_.w, view_.h}});
    }
    barDraws_ = drawCalls_;
    SDL_Rect vp{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderSetViewport(renderer_, &vp);
    // The view's fill waits for the first drawing: an opaque picture over the whole view
    // (the arena's background) makes it needless.
    clear_ = clear;
    clearPending_ = true;
}

void Renderer::FillView() {
    // Paints at most once after each BeginFrame, so drawing functions can call it without
    // checking.
    if (!clearPending_) return;
    clearPending_ = false;
    // Opaque: a plain fill, not a blend of every pixel.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Color c = ToSdl(clear_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_Rect all{0, 0, view_.w, view_.h};
    // SDL_RenderClear would ignore the viewport and paint over the bars too, so the view is filled
    // as a rectangle.
    SDL_RenderFillRect(renderer_, &all);
}

void Renderer::MakeBars() {
    // The bars are kept in the frame's own format: the window's for the software renderer,
    // whose frame is the window's surface, the driver's first otherwise.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info;
    if (target_) {
        format = target_->format->format;
    } else if (software() && window_) {
        format = SDL_GetWindowPixelFormat(window_);
    } else if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0) {
        format = info.texture_formats[0];
    }
    bars_ = std::make_unique<LetterboxBars>(format);
}

void Renderer::SetBackdrop(std::shared_ptr<Texture> backdrop) {
    bars_->SetBackdrop(std::move(backdrop));
}

void Renderer::TargetsLost() {
    bars_->Forget();
}

void Renderer::DrawLayers() {
    auto& layers_ = Layers();
    // Stable, so layers of equal order do not swap places from frame to frame.
    std::stable_sort(layers_.begin(), layers_.end(), [](RenderLayer* a, RenderLayer* b) {
        return a->renderOrder() < b->renderOrder();
    });
    // An index stays usable when a Draw adds a layer and the vector moves; the new layer stands at
    // the end and is drawn in this same pass.
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i]->Draw(*this);
}

bool Renderer::EndFrame() {
    FillView();
    if (scaled_) scaled_->EndFrame();
    if (window_) {
        if (!presented_ && drawCalls_ == barDraws_) return false;  // nothing to show yet
        SDL_RenderPresent(renderer_);
        presented_ = true;
    } else {
        SDL_RenderFlush(renderer_);
    }
    return true;
}

void Renderer::DrawTexture(Texture& texture, const Rect& src, const Rect& dst, float angleDegrees,
                           Color tint, bool flipX, bool flipY) {
    DrawTextureAbout(texture, src, dst, angleDegrees, {dst.w / 2, dst.h / 2}, tint, flipX, flipY);
}

void Renderer::DrawTextureAbout(Texture& texture, const Rect& src, const Rect& dst,
                                float angleDegrees, Vec2 center, Color tint, bool flipX,
                                bool flipY) {
    SDL_Texture* t = texture.Prepare(renderer_);
    if (!t || tint.a <= 0) return;
    ++drawCalls_;
    if (t != lastTexture_) {
        ++textureSwitches_;
        lastTexture_ = t;
    }
    SDL_Color c = ToSdl(tint);
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w),
               static_cast<int>(src.h)};
    SDL_FRect d{dst.x + shake_.x, dst.y + shake_.y, dst.w, dst.h};
    SDL_FPoint p{center.x, center.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The software renderer draws whole pixels: a picture at another size or colour is scaled
    // and tinted once.
    const int w = static_cast<int>(d.w), h = static_cast<int>(d.h);
    const bool scaling = w != s.w || h != s.h, tinted = (c.r & c.g & c.b) != 255;
    PixelArea visible = texture.visibleArea();
    if (texture.page()) {
        // A part of a shared page: the same pixels, further into the page.
        const PixelArea& at = texture.pageArea();
        s.x += at.x;
        s.y += at.y;
        visible.x += at.x;
        visible.y += at.y;
    }
    // A picture of one colour (a dialog's dimming mask) drawn straight is a fill, pixel for
    // pixel. (Its scaled copy is still asked for below, so the same copies are kept as ever.)
    const uint32_t uniform =
        scaled_ && angleDegrees == 0 && w > 0 && h > 0 ? texture.uniformColor() : 0;
    const SDL_Color asked = c;
    const SDL_FRect at = d;
    if (scaled_ && (scaling ? texture.smooth() : tinted)) {
        ScaledCopies::Request want{t,
                                   texture.page() ? texture.page()->serial() : texture.serial(),
                                   {s.x, s.y, s.w, s.h},
                                   w,
                                   h,
                                   (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b,
                                   InPlaceDrawing::Turns(angleDegrees, flip, c.a)};
        if (ScaledCopies::Copy copy = scaled_->Get(renderer_, want); copy.texture) {
            t = copy.texture;
            visible = copy.visible;
            s = {0, 0, w, h};
            d.w = static_cast<float>(w);
            d.h = static_cast<float>(h);
            c.r = c.g = c.b = 255;
        }
    }
    if (uniform != 0) {
        FillUniform(uniform, asked, at);
        return;
    }
    const bool straight = angleDegrees == 0 && flip == 0;
    if (scaled_ && straight && s.w == w && s.h == h && !TrimToVisible(visible, s, d)) return;
    // An opaque picture drawn plainly replaces what is under it: no blending needed.
    const bool plain = texture.opaque() && straight && (c.r & c.g & c.b & c.a) == 255;
    if (!plain || !CoversView(d)) FillView();
    clearPending_ = false;
    if (scaled_ && !plain && InPlaceDrawing::Turns(angleDegrees, flip, c.a) &&
        InPlaceDrawing::Turn(InPlace(), t, s, d, angleDegrees, p, c))
        return;
    SDL_SetTextureBlendMode(t, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_RenderCopyExF(renderer_, t, &s, &d, angleDegrees, &p, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::FillUniform(uint32_t argb, SDL_Color tint, const SDL_FRect& d) {
    // The colour a tinted copy of it would have (c * m / 255), blended as SDL blends a copy
    // with an opacity: a fill's arithmetic is the same.
    auto times = [](uint32_t channel, Uint8 m) { return static_cast<Uint8>(channel * m / 255); };
    const SDL_Color c{times((argb >> 16) & 0xff, tint.r), times((argb >> 8) & 0xff, tint.g),
                      times(argb & 0xff, tint.b), tint.a};
    if (c.a == 255 && CoversView(d)) {
        clearPending_ = false;
    } else {
        FillView();
    }
    if (InPlaceDrawing::Fill(InPlace(), d, c)) return;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &d);
}

InPlaceDrawing::Target Renderer::InPlace() const {
    return {renderer_,
            target_,
            window_,
            {frame_.x, frame_.y, frame_.w, frame_.h},
            {view_.x, view_.y, view_.w, view_.h},
            clipped_ ? &clip_ : nullptr};
}

bool Renderer::TrimToVisible(const PixelArea& visible, SDL_Rect& s, SDL_FRect& d) const {
    const SDL_Rect area{visible.x, visible.y, visible.w, visible.h};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&s, &area, &cut)) return false;
    // Nothing to cut, so the destination keeps its fraction of a pixel.
    if (cut.x == s.x && cut.y == s.y && cut.w == s.w && cut.h == s.h) return true;
    // Fully transparent pixels leave the frame as it is: the blit skips them. The renderer
    // places a picture at its position cut to a whole pixel (towards zero); the cut part goes
    // the same whole number of pixels further.
    auto at = [](float x) { return static_cast<float>(static_cast<int>(x)); };
    // With d.x 10.7 and three columns cut on the left, the rest goes to 10 + 3 = 13, where those
    // pixels would have landed uncut.
    d = {at(d.x) + static_cast<float>(cut.x - s.x), at(d.y) + static_cast<float>(cut.y - s.y),
         static_cast<float>(cut.w), static_cast<float>(cut.h)};
    s = cut;
    return true;
}

bool Renderer::CoversView(const SDL_FRect& d) const {
    // A clip could hide part of the picture, and a position between pixels could leave an edge
    // uncovered, so in both cases the fill is kept.
    return !clipped_ && d.x <= 0 && d.y <= 0 && d.x + d.w >= static_cast<float>(view_.w) &&
           d.y + d.h >= static_cast<float>(view_.h) && d.x == std::floor(d.x) &&
           d.y == std::floor(d.y);
}

void Renderer::DrawGeometry(Texture* texture, const SDL_Vertex* vertices, int count) {
    SDL_Texture* t = texture ? texture->Prepare(renderer_) : nullptr;
    if (texture && !t) return;
    FillView();
    ++drawCalls_;
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (const Texture* page = texture ? texture->page() : nullptr) {
        // Coordinates over the part become coordinates over its page.
        ORB_KEPT_ACROSS_RESETS("a scratch buffer, refilled at every use");
        static std::vector<SDL_Vertex> moved;
        moved.assign(vertices, vertices + count);
        const PixelArea& at = texture->pageArea();
        const float pw = static_cast<float>(page->width()), ph = static_cast<float>(page->height());
        for (SDL_Vertex& v : moved) {
            v.tex_coord.x = (at.x + v.tex_coord.x * at.w) / pw;
            v.tex_coord.y = (at.y + v.tex_coord.y * at.h) / ph;
        }
        SDL_RenderGeometry(renderer_, t, moved.data(), count, nullptr, 0);
        return;
    }
    SDL_RenderGeometry(renderer_, t, vertices, count, nullptr, 0);
}

void Renderer::FillRect(const Rect& dst, Color color) {
    // An invisible rectangle leaves the clear pending.
    if (color.a <= 0) return;
    FillView();
    ++drawCalls_;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect d{dst.x + shake_.x, dst.y + shake_.y, dst.w, dst.h};
    SDL_RenderFillRectF(renderer_, &d);
}

void Renderer::SetClip(const Rect* clip) {
    clipped_ = clip != nullptr;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->w)), static_cast<int>(std::ceil(clip->h))};
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = {r.x, r.y, r.w, r.h};
}

bool Renderer::SaveScreenshot(const std::string& path, const Rect* part) {
    // A screenshot taken before the first drawing shows the clear colour rather than old pixels.
    FillView();
    SDL_RenderFlush(renderer_);
    // With the viewport set, reading (0,0)-(w,h) reads the view.
    int x0 = 0, y0 = 0, x1 = view_.w, y1 = view_.h;
    if (part) {
        x0 = std::clamp(static_cast<int>(part->x), 0, view_.w);
        y0 = std::clamp(static_cast<int>(part->y), 0, view_.h);
        // The lower bound x0 keeps the edges in order, so an area outside comes out empty: x 500
        // and width 50 on a view 400 wide give x0 = x1 = 400.
        x1 = std::clamp(static_cast<int>(part->x + part->w), x0, view_.w);
        y1 = std::clamp(static_cast<int>(part->y + part->h), y0, view_.h);
    }
    if (x1 <= x0 || y1 <= y0) {
        Log::Error("screenshot " + path + ": the area lies outside the view");
        return false;
    }
    return WritePixels(path, x0, y0, x1 - x0, y1 - y0);
}

bool Renderer::SaveFrameScreenshot(const std::string& path) {
    // Has to run while the view's viewport is still set, because its rectangle starts at the
    // view's corner.
    FillView();
    SDL_RenderFlush(renderer_);
    SDL_RenderSetViewport(renderer_, nullptr);
    const bool ok = WritePixels(path, 0, 0, frame_.w, frame_.h);
    // Put back so that later drawing counts from the view's corner again.
    SDL_Rect vp{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderSetViewport(renderer_, &vp);
    return ok;
}

bool Renderer::WritePixels(const std::string& path, int x, int y, int w, int h) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    const SDL_Rect area{x, y, w, h};
    bool ok = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0 &&
              SavePngFile(shot, path);
    if (!ok) Log::Error("screenshot " + path + " could not be written: " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

void Renderer::AddLayer(RenderLayer* layer) {
    auto& layers_ = Layers();
    // A layer added twice would be drawn twice a frame, so a repeated call changes nothing.
    if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}

void Renderer::RemoveLayer(RenderLayer* layer) {
    // The list does not own its layers, so one has to be removed before it is destroyed. Removing
    // one that is not listed does nothing.
    std::erase(Layers(), layer);
}

bool Renderer::RgbaPictures(SDL_Renderer* renderer) {
    return g_current && g_current->renderer_ == renderer && g_current->rgbaPictures_;
}

bool Renderer::software() const {
    return scaled_ != nullptr;
}

size_t Renderer::scaledCopies() const {
    return scaled_ ? scaled_->count() : 0;
}

Texture& Renderer::white() {
    // Made at the first request and kept by this renderer, so the reference lasts as long as the
    // renderer does.
    if (!white_) white_ = Texture::White();
    return *white_;
}

}  // namespace eng
