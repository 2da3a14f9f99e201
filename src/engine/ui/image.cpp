/*
 * Draws a widget's sprite, or a plain colour, into its laid-out rectangle as quads or a triangle
 * fan. Awake turns the path taken in by Fields into a sprite, and Populate picks the drawing
 * routine by type. Canvas rectangles have y upwards while source rectangles in the texture have y
 * downwards, so each routine flips rows when it pairs the two. The private Draw methods use
 * sprite_ unchecked and rely on Populate having found a texture first.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "engine/render/resources.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/json_fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace eng {

ORB_REGISTER_COMPONENT(Image);

namespace {

// Nine-slice insets of every picture that has them, from UI/slices.json (pixels).
const nlohmann::json& Slices() {
    // Read once, on the first call, so later changes to the file are not seen. A missing file
    // quietly gives an empty object; parsing throws nothing, so bad JSON comes back discarded.
    static const nlohmann::json slices = [] {
        auto text = Paths::ReadFile(Paths::ResourceDir() / "UI/slices.json");
        if (!text) return nlohmann::json::object();
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            Log::Error("UI/slices.json: not a JSON object; pictures are drawn without borders");
            return nlohmann::json::object();
        }
        return parsed;
    }();
    return slices;
}

// A side missing from the entry counts as 0, so an entry may name only the sides it cuts.
float Inset(const nlohmann::json& entry, const char* side) {
    auto it = entry.find(side);
    float value = 0;
    if (it != entry.end()) JsonToFloat(*it, value);
    return value;
}

}  // namespace

std::shared_ptr<Sprite> Image::LoadSprite(const std::string& path) {
    if (path.empty()) return nullptr;
    auto sprite = Resources::LoadSprite(path);
    if (!sprite || !sprite->texture) return nullptr;
    ORB_KEPT_ACROSS_RESETS("sprites prepared once, by path");
    static std::map<std::string, bool, std::less<>> applied;
    // The path is marked only after a load that gave a texture, so a failed load does not use up
    // its one turn.
    if (applied.emplace(path, true).second) {
        const auto& slices = Slices();
        if (auto it = slices.find(path); it != slices.end() && it->is_object()) {
            sprite->border[0] = Inset(*it, "left");
            sprite->border[1] = Inset(*it, "bottom");
            sprite->border[2] = Inset(*it, "right");
            sprite->border[3] = Inset(*it, "top");
        }
    }
    return sprite;
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", spritePath_);
    v.Enum("imageType", type, {{"simple", 0}, {"sliced", 1}, {"filled", 2}});
    v.Enum("fillMethod", fillMethod, {{"horizontal", 0}, {"vertical", 1}, {"radial360", 2}});
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillAmount", fillAmount);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
    v.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

void Image::Awake() {
    Graphic::Awake();
    if (!sprite_ && !spritePath_.empty()) sprite_ = LoadSprite(spritePath_);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
}

// The path is kept even when the load fails; sprite_ is then null and Populate draws a plain
// rectangle.
void Image::SetSprite(const std::string& path) {
    spritePath_ = path;
    sprite_ = LoadSprite(path);
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect.w);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect.h);
}

// Centres the largest rectangle of the sprite's shape inside r. A 200x100 sprite in a 300x100
// rectangle compares aspect 2 with 3, so it becomes 200 wide and moves 50 to the right. Empty
// sizes return early, before any division.
Rect Image::Fit(Rect r) const {
    if (!preserveAspect || !sprite_ || sprite_->rect.w <= 0 || sprite_->rect.h <= 0 || r.w <= 0 ||
        r.h <= 0) {
        return r;
    }
    float aspect = sprite_->rect.w / sprite_->rect.h;
    if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        return {r.x + (r.w - w) / 2, r.y, w, r.h};
    }
    float h = r.w / aspect;
    return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

void Image::Populate(UiDrawContext& ctx, const RectTransform& rt) {
    Rect r = rt.laidOutRect();
    const bool grey = greyed();
    Texture* tex = sprite_ ? sprite_->texture.get() : nullptr;
    if (!tex) {
        ctx.Quad(nullptr, {}, r, color, grey);
        return;
    }
    switch (type) {
        case Type::Sliced:
            DrawSliced(ctx, r, color, grey);
            break;
        case Type::Filled:
            if (fillMethod == FillMethod::Radial360) {
                DrawRadial(ctx, Fit(r), color, grey);
            } else {
                DrawFilled(ctx, Fit(r), color, grey);
            }
            break;
        case Type::Simple:
            ctx.Quad(tex, sprite_->rect, Fit(r), color, grey);
            break;
    }
}

void Image::DrawSliced(UiDrawContext& ctx, const Rect& r, Color tint, bool grey) {
    const Sprite& s = *sprite_;
    const float k = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    // Borders in texture pixels (left, bottom, right, top) and in canvas units.
    float pl = s.border[0], pb = s.border[1], pr = s.border[2], pt = s.border[3];
    if (pl + pr <= 0 && pb + pt <= 0) {
        ctx.Quad(s.texture.get(), s.rect, r, tint, grey);
        return;
    }
    float ul = pl / k, ur = pr / k, ub = pb / k, ut = pt / k;
    // A rectangle smaller than its borders shrinks them alike.
    if (ul + ur > r.w && ul + ur > 0) {
        // Borders of 30 and 10 in a width of 20 give f = 0.5 and become 15 and 5. The source cuts
        // stay whole, so corners are squeezed, not cropped.
        float f = r.w / (ul + ur);
        ul *= f;
        ur *= f;
    }
    if (ub + ut > r.h && ub + ut > 0) {
        float f = r.h / (ub + ut);
        ub *= f;
        ut *= f;
    }
    // Columns and rows: source in texture pixels (y down), destination in local units (y up).
    const float sx[4] = {s.rect.x, s.rect.x + pl, s.rect.x + s.rect.w - pr, s.rect.x + s.rect.w};
    const float sy[4] = {s.rect.y, s.rect.y + pt, s.rect.y + s.rect.h - pb, s.rect.y + s.rect.h};
    const float dx[4] = {r.x, r.x + ul, r.x + r.w - ur, r.x + r.w};
    const float dy[4] = {r.y + r.h, r.y + r.h - ut, r.y + ub, r.y};  // top to bottom
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            // dy runs from top to bottom, so a row's lower edge is dy[row + 1].
            Rect dst{dx[col], dy[row + 1], dx[col + 1] - dx[col], dy[row] - dy[row + 1]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0.01f || dst.h <= 0.01f) continue;
            ctx.Quad(s.texture.get(), src, dst, tint, grey);
        }
    }
}

void Image::DrawFilled(UiDrawContext& ctx, Rect r, Color tint, bool grey) {
    const Sprite& s = *sprite_;
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    Rect src = s.rect;
    if (fillMethod == FillMethod::Horizontal) {
        // Source and rectangle lose the same share, so the picture does not stretch. With f =
        // 0.25, widths of 100 and 200 become 25 and 50; from the right they first shift by 75 and
        // 150, which needs the full widths.
        float cut = src.w * (1 - f);
        if (fillOrigin == 1) {
            src.x += cut;
            r.x += r.w * (1 - f);
        }
        src.w -= cut;
        r.w *= f;
    } else {
        float cut = src.h * (1 - f);
        if (fillOrigin == 1) {  // from the top: keep the upper part
            src.h -= cut;
            r.y += r.h * (1 - f);
        } else {
            // Source y runs down, so dropping the picture's top moves src.y, while r.y is already
            // the bottom edge and stays.
            src.y += cut;
            src.h -= cut;
        }
        r.h *= f;
    }
    ctx.Quad(s.texture.get(), src, r, tint, grey);
}

void Image::DrawRadial(UiDrawContext& ctx, const Rect& r, Color tint, bool grey) {
    const Sprite& s = *sprite_;
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (f >= 1) {
        ctx.Quad(s.texture.get(), s.rect, r, tint, grey);
        return;
    }
    const float kPi = 3.14159265f;
    const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};
    // The mask keeps the index inside the table for any fillOrigin; 5 picks entry 1.
    const float start = startAngles[fillOrigin & 3];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = f * 2 * kPi;
    const float hw = r.w / 2, hh = r.h / 2;
    const Vec2 c{r.x + hw, r.y + hh};
    auto rimAt = [&](float a) {
        float cs = std::cos(a), sn = std::sin(a);
        // The nearer pair of edges stops the ray; one almost parallel to a pair gets a huge
        // distance there, so the other pair decides.
        float t = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e9f,
                           std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e9f);
        return Vec2{c.x + cs * t, c.y + sn * t};
    };
    // Sample the start, every corner inside the sweep, and the end.
    Vec2 rim[8], uv[8];
    int n = 0;
    const float corner = std::atan2(hh, hw);
    const float corners[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
    float offsets[6];
    int m = 0;
    offsets[m++] = 0;
    for (float ca : corners) {
        // Distance from start to the corner along the sweep direction.
        float d = std::fmod((ca - start) * dir + 4 * kPi, 2 * kPi);
        // Without these corners the fan would cut straight across them. One exactly at the start
        // or end is left out, as those points are added anyway.
        if (d > 0 && d < sweep) offsets[m++] = d;
    }
    // Corners are tested in fixed angle order, not sweep order. A square half filled clockwise
    // from the bottom collects 3pi/4 before pi/4, and unsorted the fan would fold over itself.
    // Entry 0, the start, stays put.
    for (int i = 2; i < m; ++i) {  // at most four corners: insertion sort
        for (int j = i; j > 1 && offsets[j] < offsets[j - 1]; --j)
            std::swap(offsets[j], offsets[j - 1]);
    }
    offsets[m++] = sweep;
    const Texture& tex = *s.texture;
    for (int i = 0; i < m && n < 8; ++i) {
        Vec2 p = rimAt(start + dir * offsets[i]);
        rim[n] = p;
        float u = (p.x - r.x) / r.w, v = 1 - (p.y - r.y) / r.h;
        uv[n] = {(s.rect.x + u * s.rect.w) / tex.width(), (s.rect.y + v * s.rect.h) / tex.height()};
        ++n;
    }
    Vec2 cuv{(s.rect.x + 0.5f * s.rect.w) / tex.width(),
             (s.rect.y + 0.5f * s.rect.h) / tex.height()};
    ctx.Fan(s.texture.get(), c, cuv, rim, uv, n, tint, grey);
}

}  // namespace eng
