#pragma once
// The drawing device: a window (GPU renderer, falling back to software) or an offscreen
// software frame for headless screenshots. Everything draws in game-view pixels, origin at the
// top left; the 9:16 view is fitted and letterboxed inside the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/in_place_drawing.h"
#include "engine/render/texture.h"
#include "engine/scene/math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;

namespace eng {

class LetterboxBars;
class Renderer;
class ScaledCopies;

/// One band of the picture: the world's sprites, the UI canvases, the host's overlays, the
/// fade, the console. Lower order draws first.
class RenderLayer {
  public:
    virtual ~RenderLayer() = default;
    virtual int renderOrder() const = 0;
    virtual void Draw(Renderer& renderer) = 0;
};

/// Conventional orders of the layers.
namespace layer_order {
inline constexpr int kWorld = 0;
inline constexpr int kUi = 100;
inline constexpr int kFade = 200;
inline constexpr int kHostOverlay = 300;
inline constexpr int kDebug = 400;
}  // namespace layer_order

class Renderer {
  public:
    /// Reference size of the game view (portrait 9:16).
    static constexpr int kReferenceWidth = 720;
    static constexpr int kReferenceHeight = 1280;

    /// A window of the given size; nullptr (logged) when there is no display. `driver` forces
    /// an SDL render driver ("opengl", "opengles2", "software"...); empty chooses: the GPU's
    /// OpenGL, or SDL's software renderer when the only OpenGL is itself a software one (it
    /// costs several cores for the same picture).
    static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int width, int height,
                                                    const std::string& driver = {});
    /// Whether CreateWindowed with this driver will draw on a GPU renderer, told before it is
    /// made (the automatic choice: when there is a GPU device; its OpenGL may still turn out
    /// to be a software one).
    static bool ExpectsGpu(const std::string& driver);
    /// The SDL render drivers this machine has, comma-separated.
    static std::string AvailableDrivers();
    /// An offscreen software frame of the given size; needs no display.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    ~Renderer();

    /// The renderer in use, or nullptr (tests without drawing).
    static Renderer* Current();

    /// Shows the PNG as the window's icon; a missing or unreadable file is logged and ignored.
    void SetWindowIcon(const std::string& pngPath);
    /// Follows the window's size; call when it changes.
    void UpdateViewport();
    int viewWidth() const { return view_.w; }
    int viewHeight() const { return view_.h; }
    /// Converts a window pixel to a game-view pixel (top-left origin).
    Vec2 WindowToView(int x, int y) const;
    bool windowed() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }
    /// The name of the SDL render driver picked ("opengl", "software"...).
    const std::string& driverName() const { return driver_; }
    /// Draw calls and texture changes since BeginFrame.
    int drawCalls() const { return drawCalls_; }
    int textureSwitches() const { return textureSwitches_; }
    /// SDL's software renderer (whole-pixel blits; pictures of their own cost nothing to
    /// switch between).
    bool software() const;
    /// Whether pictures for this SDL renderer are best kept in byte order RGBA
    /// (SDL_PIXELFORMAT_ABGR8888): a software OpenGL uploads those without reordering.
    static bool RgbaPictures(SDL_Renderer* renderer);
    /// Scaled and tinted copies kept (software drawing; 0 elsewhere).
    size_t scaledCopies() const;

    void BeginFrame(Color clear);
    void DrawLayers();
    /// Shows the frame. A window shows nothing until its first frame that draws something:
    /// the empty frames before the first screen (the start-up scene's) would only put the
    /// fill on screen and keep the first screen waiting behind the driver's present. False
    /// for a frame not shown.
    bool EndFrame();

    // Drawing, in view pixels.
    void DrawTexture(Texture& texture, const Rect& src, const Rect& dst, float angleDegrees = 0,
                     Color tint = Color::White(), bool flipX = false, bool flipY = false);
    /// Angle about a point given relative to dst's top left.
    void DrawTextureAbout(Texture& texture, const Rect& src, const Rect& dst, float angleDegrees,
                          Vec2 center, Color tint, bool flipX, bool flipY);
    void FillRect(const Rect& dst, Color color);
    /// Triangles (a list, three vertices each) in view pixels; texture nullptr for plain colour.
    void DrawGeometry(Texture* texture, const SDL_Vertex* vertices, int count);
    /// Limits drawing to a view rectangle; nullptr lifts the limit.
    void SetClip(const Rect* clip);
    /// Moves everything drawn by this offset (the desktop's vibration shake).
    void SetShake(Vec2 offset) { shake_ = offset; }

    /// Writes what was drawn this frame (the view, or the part area of it, in view pixels) as
    /// PNG. Call before EndFrame.
    bool SaveScreenshot(const std::string& path, const Rect* area = nullptr);
    /// The same for the whole frame: the view and the bars beside it.
    bool SaveFrameScreenshot(const std::string& path);

    /// A picture that fills the frame behind the view, cropped to cover it, so the bars of a
    /// window wider or taller than the view show it instead of black; nullptr: black bars.
    void SetBackdrop(std::shared_ptr<Texture> backdrop);
    /// The renderer lost the pictures drawn into (SDL_RENDER_TARGETS_RESET): they are made
    /// again.
    void TargetsLost();
    int frameWidth() const { return frame_.w; }
    int frameHeight() const { return frame_.h; }

    /// Layers are process-wide: they may be added before any renderer exists.
    static void AddLayer(RenderLayer* layer);
    static void RemoveLayer(RenderLayer* layer);

    SDL_Renderer* sdl() const { return renderer_; }
    /// A shared white texture for solid fills and tinting.
    Texture& white();

  private:
    Renderer() = default;
    void FillView();
    /// Cuts a plain (unscaled, unturned) draw down to the picture's visible pixels; false when
    /// none of them would show.
    bool TrimToVisible(const PixelArea& visible, SDL_Rect& s, SDL_FRect& d) const;
    bool CoversView(const SDL_FRect& d) const;
    /// A picture of one opaque colour drawn straight, as the fill it amounts to.
    void FillUniform(uint32_t argb, SDL_Color tint, const SDL_FRect& d);
    /// Where the engine draws into the frame itself (software drawing).
    InPlaceDrawing::Target InPlace() const;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // offscreen frame
    struct IntRect {
        int x = 0, y = 0, w = 0, h = 0;
    } view_, frame_;
    PixelArea clip_;  // in view pixels, while clipped_
    std::unique_ptr<LetterboxBars> bars_;
    void MakeBars();
    bool WritePixels(const std::string& path, int x, int y, int w, int h);
    Vec2 shake_{};
    std::string driver_;
    std::shared_ptr<Texture> white_;
    std::unique_ptr<ScaledCopies> scaled_;  // software drawing only
    int drawCalls_ = 0, textureSwitches_ = 0;
    int barDraws_ = 0;        // of drawCalls_, the bars beside the view
    bool presented_ = false;  // a window's frame has been shown
    Color clear_;
    bool clearPending_ = false;
    bool clipped_ = false;
    bool rgbaPictures_ = false;
    SDL_Texture* lastTexture_ = nullptr;
};

}  // namespace eng
