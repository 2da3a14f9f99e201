#pragma once
// Pictures for overlays (the host's screens), drawn straight to the renderer in view pixels:
// a sprite stretched over a box, nine-sliced when it has borders (UI/slices.json), and a ring of
// segments that fills clockwise from the top.
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

/// Draws the sprite over box (view pixels, top-left origin). A sprite with nine-slice borders
/// keeps its corners at borderScale view pixels a texture pixel; only the middle stretches.
void DrawOverlaySprite(Renderer& renderer, const Sprite& sprite, const Rect& box, float borderScale,
                       Color tint = Color::White());
/// The UI picture at path (Image::LoadSprite, with its borders); nothing when it is missing.
void DrawOverlaySprite(Renderer& renderer, const std::string& path, const Rect& box,
                       float borderScale, Color tint = Color::White());

struct RingStyle {
    int segments = 48;
    float thickness = 10;  // view pixels, across the ring
    Color filled = Color::White();
    Color empty{1, 1, 1, 0.2f};
};

/// A ring of segments about center (view pixels): the first fraction of them, clockwise from
/// twelve o'clock, in the filled colour, the rest empty.
void DrawOverlayRing(Renderer& renderer, Vec2 center, float radius, float fraction,
                     const RingStyle& style);

}  // namespace eng
