/*
 * Works out rectangles for a sprite or a ring and hands each to the renderer at once, keeping
 * nothing between calls. A bordered sprite becomes up to nine pieces cut at matching places in the
 * texture and the box. A ring becomes a row of rotated bars drawn with the renderer's white
 * texture and tinted as filled or empty.
 */
#include "engine/ui/overlay_picture.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"

namespace eng {

void DrawOverlaySprite(Renderer& renderer, const Sprite& s, const Rect& box, float borderScale,
                       Color tint) {
    if (!s.texture || box.w <= 0 || box.h <= 0) return;
    // Borders are stored left, bottom, right, top, in texture pixels.
    const float pl = s.border[0], pb = s.border[1], pr = s.border[2], pt = s.border[3];
    // Without borders there is nothing to keep unstretched, so one draw is enough.
    if (pl + pr <= 0 && pb + pt <= 0) {
        renderer.DrawTexture(*s.texture, s.rect, box, 0, tint);
        return;
    }
    float ul = pl * borderScale, ur = pr * borderScale, ut = pt * borderScale,
          ub = pb * borderScale;
    // A box smaller than its borders shrinks them alike.
    if (ul + ur > box.w) {
        // Left and right borders of 30 in a box 40 wide are scaled by 2/3 to 20 each, leaving no
        // middle. The two axes are scaled separately.
        const float f = box.w / (ul + ur);
        ul *= f;
        ur *= f;
    }
    if (ut + ub > box.h) {
        const float f = box.h / (ut + ub);
        ut *= f;
        ub *= f;
    }
    // The texture is cut at the unscaled borders and the box at the scaled ones. The top border
    // comes first in sy because y runs downwards.
    const float sx[4] = {s.rect.x, s.rect.x + pl, s.rect.x + s.rect.w - pr, s.rect.x + s.rect.w};
    const float sy[4] = {s.rect.y, s.rect.y + pt, s.rect.y + s.rect.h - pb, s.rect.y + s.rect.h};
    // Whole pixels, so the nine pieces meet without seams.
    const float dx[4] = {std::round(box.x), std::round(box.x + ul), std::round(box.x + box.w - ur),
                         std::round(box.x + box.w)};
    const float dy[4] = {std::round(box.y), std::round(box.y + ut), std::round(box.y + box.h - ub),
                         std::round(box.y + box.h)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A missing border or a squeezed-out middle gives an empty piece, which is skipped.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            renderer.DrawTexture(*s.texture, src, dst, 0, tint);
        }
    }
}

void DrawOverlaySprite(Renderer& renderer, const std::string& path, const Rect& box,
                       float borderScale, Color tint) {
    if (auto sprite = Image::LoadSprite(path))
        DrawOverlaySprite(renderer, *sprite, box, borderScale, tint);
}

void DrawOverlayRing(Renderer& renderer, Vec2 center, float radius, float fraction,
                     const RingStyle& style) {
    const int n = std::max(1, style.segments);
    // The 0.001 keeps a product that lands just under a whole number from losing a segment; half
    // of 48 segments lights 24.
    const int lit = static_cast<int>(std::floor(std::clamp(fraction, 0.0f, 1.0f) * n + 0.001f));
    // Each segment is a short bar along the ring, with a gap of a quarter of its share.
    const float pi = 3.14159265f;
    // Keeps a bar at least one pixel long on a tiny ring or with very many segments.
    const float length = std::max(1.0f, 2 * pi * radius / n * 0.75f);
    for (int i = 0; i < n; ++i) {
        // The half step centres each bar in its share: with 4 segments the first sits at 0.125 of
        // a turn, or 45 degrees.
        const float turn = (i + 0.5f) / n;  // clockwise from the top
        const float a = turn * 2 * pi;
        // With y downwards, subtracting the cosine puts a turn of 0 at the top, and the growing
        // sine then moves clockwise to the right.
        const Vec2 at{center.x + radius * std::sin(a), center.y - radius * std::cos(a)};
        // Laid out flat around its centre point; the angle passed to the draw turns it along the
        // ring.
        const Rect bar{at.x - length / 2, at.y - style.thickness / 2, length, style.thickness};
        Texture& white = renderer.white();
        renderer.DrawTexture(
            white, {0, 0, static_cast<float>(white.width()), static_cast<float>(white.height())},
            bar, turn * 360.0f, i < lit ? style.filled : style.empty);
    }
}

}  // namespace eng
