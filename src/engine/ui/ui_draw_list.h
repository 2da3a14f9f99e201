#pragma once
// What the UI pass hands to the renderer: textured quads (possibly rotated) and small triangle
// fans, in view pixels, each with an optional clip rectangle. Reused from frame to frame.
#include <cstddef>
#include <vector>

#include "engine/scene/math.h"

namespace eng {

class Texture;
class Renderer;
struct UiPlacement;
struct CanvasMapping;

struct UiVertex {
    Vec2 position;  // view pixels
    Vec2 uv;        // 0..1 over the texture
    Color color;
};

struct UiDrawCmd {
    Texture* texture = nullptr;  // nullptr: a solid fill of dst
    Rect src;                    // texture pixels
    Rect dst;                    // view pixels, before rotation
    Vec2 center;                 // rotation centre, relative to dst's top left
    float angle = 0;             // degrees clockwise on screen
    Color tint;
    bool flipX = false, flipY = false;
    int clip = -1;                         // index into clips, -1 for none
    int firstVertex = 0, vertexCount = 0;  // a triangle list instead of a quad when > 0
};

class UiDrawList {
  public:
    void Clear() {
        cmds.clear();
        clips.clear();
        vertices.clear();
    }
    /// Sends every command to the renderer.
    void Submit(Renderer& renderer) const { Submit(renderer, 0, cmds.size()); }
    /// Sends count commands from first on (one canvas of a shared list).
    void Submit(Renderer& renderer, size_t first, size_t count) const;

    std::vector<UiDrawCmd> cmds;
    std::vector<Rect> clips;
    std::vector<UiVertex> vertices;
};

/// What a graphic needs to emit its drawing: where its rectangle is and how it is tinted.
class UiDrawContext {
  public:
    UiDrawContext(UiDrawList& list, const CanvasMapping& mapping, const UiPlacement& placement,
                  float alpha, int clip, Color multiply = Color::White())
        : list_(list),
          mapping_(mapping),
          placement_(placement),
          alpha_(alpha),
          clip_(clip),
          multiply_(multiply) {}

    /// A picture over a rectangle given relative to the pivot in local canvas units (y up).
    void Quad(Texture* texture, const Rect& src, const Rect& local, Color tint, bool grey);
    /// A fan of triangles around local point centre through the rim points (local units); uvs
    /// given per point. For radial fills.
    void Fan(Texture* texture, Vec2 centre, Vec2 centreUv, const Vec2* rim, const Vec2* rimUv,
             int count, Color tint, bool grey);
    /// View pixels per local unit (the canvas scale times the object's scale, width axis).
    float pixelsPerUnit() const;
    /// View pixels per canvas unit, without the object's own scale (text is rendered at this).
    float canvasPixelsPerUnit() const;
    float alpha() const { return alpha_; }

  private:
    bool Visible(const Rect& dst) const;
    UiDrawList& list_;
    const CanvasMapping& mapping_;
    const UiPlacement& placement_;
    float alpha_;
    int clip_;
    Color multiply_;
};

/// The colour a tint takes under the grey material.
Color GreyTint(Color c);

}  // namespace eng
