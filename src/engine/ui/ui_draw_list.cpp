/*
 * Turns UI graphics into draw commands and plays them back through the renderer. Quad and Fan take
 * shapes in units around a graphic's pivot, apply the inherited tint and alpha, convert to view
 * pixels and append to the shared list. Submit later walks a range of that list and picks a
 * renderer call by what the command holds. A fan's command refers to its vertices by index, so
 * commands and vertices must stay together until they are submitted. The context keeps references
 * to its list, mapping and placement, so those must outlive it.
 */
#include "engine/ui/ui_draw_list.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/material.h"
#include "engine/ui/rect_transform.h"

namespace eng {

Color GreyTint(Color c) {
    // Weighted brightness, with weights that add up to 1: white stays white, and pure red (1, 0,
    // 0) becomes 0.3 in all three channels. Alpha passes through, so a faded graphic stays equally
    // faded.
    float l = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
    return {l, l, l, c.a};
}

float UiDrawContext::pixelsPerUnit() const {
    // A mirrored object has a negative x scale; the absolute value keeps the density positive.
    return mapping_.k * std::fabs(placement_.scale.x);
}
float UiDrawContext::canvasPixelsPerUnit() const {
    return mapping_.k;
}

bool UiDrawContext::Visible(const Rect& dst) const {
    // Conservative bounds: the rotated rectangle fits in a square of its diagonal.
    float reach = placement_.angle == 0 ? 0 : std::sqrt(dst.w * dst.w + dst.h * dst.h);
    Rect b{dst.x - reach, dst.y - reach, dst.w + 2 * reach, dst.h + 2 * reach};
    Rect view{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (clip_ >= 0) view = list_.clips[clip_];
    return b.x < view.x + view.w && b.x + b.w > view.x && b.y < view.y + view.h &&
           b.y + b.h > view.y;
}

void UiDrawContext::Quad(Texture* texture, const Rect& src, const Rect& local, Color tint,
                         bool grey) {
    tint = {tint.r * multiply_.r, tint.g * multiply_.g, tint.b * multiply_.b,
            tint.a * multiply_.a * alpha_};
    if (tint.a <= 0.001f) return;
    const float kx = mapping_.k * placement_.scale.x, ky = mapping_.k * placement_.scale.y;
    if (kx == 0 || ky == 0 || local.w == 0 || local.h == 0) return;
    const Vec2 pivot = mapping_.ToPixels(placement_.origin);
    UiDrawCmd cmd;
    // Local y runs up and pixel y runs down, so the top edge (local.y + local.h) gives y0. With a
    // pivot at pixel y 50, ky 2, local.y -5 and height 10, the quad spans 40 to 60.
    float x0 = pivot.x + kx * local.x, x1 = pivot.x + kx * (local.x + local.w);
    float y0 = pivot.y - ky * (local.y + local.h), y1 = pivot.y - ky * local.y;
    // A negative scale swaps the edges. The flip is recorded for the picture and the edges are put
    // back in order, so dst has a positive size.
    cmd.flipX = x1 < x0;
    cmd.flipY = y1 < y0;
    if (cmd.flipX) std::swap(x0, x1);
    if (cmd.flipY) std::swap(y0, y1);
    if (placement_.angle == 0) {
        // Whole pixels: neighbouring pieces (nine slices) meet without seams, text stays crisp.
        x0 = std::round(x0);
        x1 = std::round(x1);
        y0 = std::round(y0);
        y1 = std::round(y1);
        // Rounding can close up a thin piece: 10.1 to 10.4 becomes 10 to 10 and is dropped.
        if (x1 <= x0 || y1 <= y0) return;
    }
    cmd.dst = {x0, y0, x1 - x0, y1 - y0};
    if (!Visible(cmd.dst)) return;
    // Taken after the swap and rounding, because the renderer turns the quad about a point
    // relative to the final top left corner.
    cmd.center = {pivot.x - x0, pivot.y - y0};
    // The command's angle is clockwise on screen, the placement's is the opposite.
    cmd.angle = -placement_.angle;
    cmd.src = src;
    cmd.texture = texture && grey ? Material::GreyVersion(*texture) : texture;
    cmd.tint = grey ? GreyTint(tint) : tint;
    cmd.clip = clip_;
    list_.cmds.push_back(cmd);
}

void UiDrawContext::Fan(Texture* texture, Vec2 centre, Vec2 centreUv, const Vec2* rim,
                        const Vec2* rimUv, int count, Color tint, bool grey) {
    tint = {tint.r * multiply_.r, tint.g * multiply_.g, tint.b * multiply_.b,
            tint.a * multiply_.a * alpha_};
    // A triangle needs two neighbouring rim points. The fan is not closed by itself: 5 rim points
    // give 4 triangles and 12 vertices, so a full circle must repeat its first point.
    if (tint.a <= 0.001f || count < 2) return;
    if (grey) tint = GreyTint(tint);
    UiDrawCmd cmd;
    cmd.texture = texture && grey ? Material::GreyVersion(*texture) : texture;
    cmd.tint = tint;
    cmd.clip = clip_;
    cmd.firstVertex = static_cast<int>(list_.vertices.size());
    // Rotation and scale go into the vertices here, so the command's own angle, dst and flips stay
    // at their defaults.
    auto px = [&](Vec2 local) { return mapping_.ToPixels(placement_.Apply(local)); };
    const Vec2 c = px(centre);
    for (int i = 0; i + 1 < count; ++i) {
        list_.vertices.push_back({c, centreUv, tint});
        list_.vertices.push_back({px(rim[i]), rimUv[i], tint});
        list_.vertices.push_back({px(rim[i + 1]), rimUv[i + 1], tint});
    }
    cmd.vertexCount = static_cast<int>(list_.vertices.size()) - cmd.firstVertex;
    list_.cmds.push_back(cmd);
}

void UiDrawList::Submit(Renderer& renderer, size_t first, size_t count) const {
    // Matches no clip value, so the first command sets the renderer's clip even when it has none
    // (-1).
    int current = -2;
    ORB_KEPT_ACROSS_RESETS("a scratch buffer, refilled at every use");
    static std::vector<SDL_Vertex> fan;  // kept between frames
    const size_t end = std::min(cmds.size(), first + count);
    for (size_t i = first; i < end; ++i) {
        const UiDrawCmd& cmd = cmds[i];
        if (cmd.clip != current) {
            current = cmd.clip;
            renderer.SetClip(cmd.clip >= 0 ? &clips[cmd.clip] : nullptr);
        }
        if (cmd.vertexCount > 0) {
            fan.resize(cmd.vertexCount);
            for (int j = 0; j < cmd.vertexCount; ++j) {
                const UiVertex& v = vertices[cmd.firstVertex + j];
                auto byte = [](float f) {
                    // Clamped before the conversion, since a tint above 1 would wrap around in 8
                    // bits; 0.5 becomes 128.
                    return static_cast<Uint8>(std::lround(Clamp01(f) * 255));
                };
                fan[j].position = {v.position.x, v.position.y};
                fan[j].tex_coord = {v.uv.x, v.uv.y};
                fan[j].color = {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)};
            }
            renderer.DrawGeometry(cmd.texture, fan.data(), cmd.vertexCount);
        } else if (cmd.texture) {
            renderer.DrawTextureAbout(*cmd.texture, cmd.src, cmd.dst, cmd.angle, cmd.center,
                                      cmd.tint, cmd.flipX, cmd.flipY);
        } else if (cmd.angle == 0) {
            renderer.FillRect(cmd.dst, cmd.tint);
        } else {
            // FillRect takes no angle, so a rotated solid is drawn as the white texture, tinted.
            // Flips make no difference to a plain colour.
            renderer.DrawTextureAbout(renderer.white(), {0, 0, 4, 4}, cmd.dst, cmd.angle,
                                      cmd.center, cmd.tint, false, false);
        }
    }
    // Leaves the renderer without a clip for whatever draws next.
    if (current != -1) renderer.SetClip(nullptr);
}

}  // namespace eng
