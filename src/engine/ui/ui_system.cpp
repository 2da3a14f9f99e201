/*
 * Runs the UI pass: sorts the root canvases, walks their objects from parent to child, and records
 * draw commands and pointer targets on the way. The first render layer to ask in a frame triggers
 * the pass through BuildForFrame, and later callers reuse its result. VisitCanvas sets up the
 * mapping and the root frame, then Visit hands a Frame of placement, rectangle, alpha, clip and
 * blocking down the tree. Screen canvases fill one draw list; world canvases share another, cut
 * into spans that DrawInsert submits by id. Raycast reads the targets left by the last pass.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_pass.h"
#include "engine/ui/rect_mask_2d.h"

namespace eng {

namespace {

// The screen canvases, above the world.
class UiLayer : public RenderLayer {
  public:
    int renderOrder() const override { return layer_order::kUi; }
    void Draw(Renderer& renderer) override {
        UiSystem& ui = UiSystem::Instance();
        ui.BuildForFrame();
        ui.screenList().Submit(renderer);
    }
};

// The sprite a world canvas is drawn after: the nearest on its object or above it.
const SpriteRenderer* AnchorSprite(const GameObject* go) {
    for (; go; go = go->parent()) {
        if (auto* s = go->GetComponent<SpriteRenderer>()) return s;
    }
    return nullptr;
}

// What a world canvas follows in the drawing: its anchor sprite, or the last drawn of the
// sprites the anchor's object wears on its own children that sort above the anchor but not
// above the canvas (a frozen ball's ice), so the number shows on top of them.
const SpriteRenderer* LastWorn(const SpriteRenderer* anchor, int canvasOrder) {
    // With the anchor at order 5 and the canvas at 6, a child at 6 becomes the last drawn, while a
    // child at 7 is skipped. Only direct children are looked at.
    const SpriteRenderer* last = anchor;
    for (const auto& child : anchor->gameObject()->children()) {
        const auto* s = child->GetComponent<SpriteRenderer>();
        if (!s || !s->isActiveAndEnabled() || s->sortingOrder() > canvasOrder) continue;
        // At equal order the higher sequence number counts as drawn later.
        if (s->sortingOrder() > last->sortingOrder() ||
            (s->sortingOrder() == last->sortingOrder() && s->sequence() > last->sequence()))
            last = s;
    }
    return last;
}

// Axis-aligned pixel bounds of a laid-out rectangle.
Rect PixelBounds(const CanvasMapping& m, const UiPlacement& p, const Rect& r) {
    // All four corners are needed: under rotation any of them can be the outermost one.
    Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : corners) {
        Vec2 px = m.ToPixels(p.Apply(c));
        x0 = std::min(x0, px.x);
        y0 = std::min(y0, px.y);
        x1 = std::max(x1, px.x);
        y1 = std::max(y1, px.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't meet give zero size, not a negative one: spans 0 to 10 and 20 to 30
    // would otherwise have width -10.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

UiSystem& UiSystem::Instance() {
    ORB_KEPT_ACROSS_RESETS("the UI system, whose frame state starts anew each frame");
    // The lambda runs once, at the first call, so the system and its layer are registered a single
    // time.
    static UiSystem* system = [] {
        auto* s = new UiSystem();
        World::Get().AddSystem(s);
        ORB_KEPT_ACROSS_RESETS("the screen's layer, rebuilt each frame");
        static UiLayer screen;
        Renderer::AddLayer(&screen);
        WorldSpriteLayer::Instance().SetInsertSource(s);
        return s;
    }();
    return *system;
}

UiSystem::UiSystem() = default;

void UiSystem::BeginFrame() {
    // The next layout has not been built yet at this point, so a Raycast made here sees the
    // widgets where the last pass put them.
    EventSystem::Instance().Process();
}

void UiSystem::OnComponentDestroyed(Component* c) {
    EventSystem::Instance().Forget(c);
    // The hit list only lives until the next pass, but never hands out a dead widget.
    std::erase_if(hits_, [c](const Hit& h) {
        // Losing any component drops the object's targets until the next pass records them again.
        return h.rect == c || h.rect->gameObject() == c->gameObject();
    });
}

// The returned list is cleared and refilled by the next drawing pass, so don't hold on to it or
// its ids across frames.
const std::vector<WorldInsert>& UiSystem::Inserts() {
    BuildForFrame();
    return inserts_;
}

void UiSystem::DrawInsert(int id, Renderer& renderer) {
    if (id < 0 || static_cast<size_t>(id) >= spans_.size()) return;
    world_.Submit(renderer, spans_[id].first, spans_[id].count);
}

std::span<const UiDrawCmd> UiSystem::insertCommands(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= spans_.size()) return {};
    // A view into world_, valid only until the next drawing pass changes that list.
    return {world_.cmds.data() + spans_[id].first, spans_[id].count};
}

const Canvas* UiSystem::insertCanvas(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= spans_.size()) return nullptr;
    return spans_[id].canvas;
}

void UiSystem::BuildForFrame() {
    const bool draw = Renderer::Current() != nullptr;
    // A pass that drew serves all later callers of the frame. One built without a renderer serves
    // only callers that still have none; the first with a renderer builds again.
    if (builtFrame_ == Time::frameCount() && (builtDrawn_ || !draw)) return;
    // Marked before Build, so a call from inside the pass returns at once instead of starting it
    // again.
    builtFrame_ = Time::frameCount();
    builtDrawn_ = draw;
    Build(draw);
}

void UiSystem::Build(bool draw) {
    drawing_ = draw;
    LayoutPass::Run();
    hits_.clear();
    clips_.clear();
    // A pass without drawing leaves the previous draw lists, inserts and spans as they were; only
    // the layout and the targets are renewed.
    if (draw) {
        screen_.Clear();
        world_.Clear();
        inserts_.clear();
        spans_.clear();
    }
    sorted_.clear();
    for (Canvas* c : Canvas::All()) {
        if (c->isRootCanvas() && c->isActiveAndEnabled()) sorted_.push_back(c);
    }
    // A total order (sequence numbers are unique); std::sort needs no buffer, unlike a stable sort.
    std::sort(sorted_.begin(), sorted_.end(), [](Canvas* a, Canvas* b) {
        // World canvases come first, then rising sort order, so later entries lie on top. Raycast
        // relies on this when it searches from the back.
        if (a->world != b->world) return a->world;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence() < b->sequence();
    });
    for (Canvas* c : sorted_) {
        // Where this canvas's commands start in the shared list; the growth after the visit is its
        // span.
        const size_t first = world_.cmds.size();
        VisitCanvas(c, draw);
        if (!draw || !c->world) continue;
        WorldInsert in;
        // The id is the index of the span pushed below, so inserts_ and spans_ must grow together.
        in.id = static_cast<int>(spans_.size());
        const SpriteRenderer* anchor = AnchorSprite(c->gameObject());
        // A canvas follows the sprite it belongs to, unless it was lifted above the next order
        // (a number that must show over a neighbour for a moment).
        if (anchor && c->sortingOrder <= anchor->sortingOrder() + 1) {
            const SpriteRenderer* last = LastWorn(anchor, c->sortingOrder);
            in.sortingOrder = last->sortingOrder();
            in.after = last->sequence();
        } else {
            in.sortingOrder = c->sortingOrder;
        }
        inserts_.push_back(in);
        spans_.push_back({first, world_.cmds.size() - first, c});
    }
    canvas_ = nullptr;
    list_ = nullptr;
}

void UiSystem::VisitCanvas(Canvas* canvas, bool draw) {
    GameObject* go = canvas->gameObject();
    auto* rt = go->GetComponent<RectTransform>();
    Frame root;
    canvas_ = canvas;
    if (canvas->world) {
        Camera* camera = Camera::main();
        // Nothing is laid out or drawn in this case; in a drawing pass Build still records an
        // empty span for the canvas.
        if (!camera || !rt) return;
        Vec2 at = camera->WorldToViewPixel(go->transform().position());
        Vec3 ls = go->transform().lossyScale();
        // The object's x scale goes into the mapping, so the root placement keeps only the ratio:
        // a scale of (2, 3) gives k twice the camera's density and a y scale of 1.5. A zero x
        // scale falls back to 1 to avoid the division.
        mapping_ = {at.x, at.y, camera->pixelsPerUnit() * ls.x};
        root.placement.origin = {0, 0};
        root.placement.angle = go->transform().rotation();
        root.placement.scale = {1, ls.x != 0 ? ls.y / ls.x : 1};
        Vec2 size = rt->sizeDelta;
        root.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        list_ = &world_;
    } else {
        float s = canvas->scaleFactor();
        // The canvas origin is the bottom left corner, which lies at pixel y = screen height
        // because pixel y runs down.
        mapping_ = {0, static_cast<float>(Screen::height()), s};
        Vec2 size = canvas->size();
        Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
        root.placement.origin = {size.x * pivot.x, size.y * pivot.y};
        // Rectangles are kept relative to their pivot: 200 by 100 with a centred pivot is {-100,
        // -50, 200, 100}.
        root.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        list_ = &screen_;
    }
    // Visit skips the layout of the root object, so its result is stored here.
    if (rt) rt->SetLayoutResult(canvas, root.placement, mapping_, root.rect);
    Visit(go, root, draw, canvas->raycast && !canvas->world);
}

int UiSystem::PushClip(const Frame& f, const Rect& localRect) {
    // A rotated mask clips to the upright box around it, and a nested mask can only narrow the one
    // outside it.
    Rect r = PixelBounds(mapping_, f.placement, localRect);
    if (f.clip >= 0) r = Intersect(r, clips_[f.clip]);
    clips_.push_back(r);
    if (drawing_) list_->clips.push_back(r);
    return static_cast<int>(clips_.size()) - 1;
}

// Lays out one object, records its graphics, then descends. The frame is a copy, so what an object
// changes reaches its children but not its siblings. An object without a RectTransform draws
// nothing itself and passes its parent's rectangle on.
void UiSystem::Visit(GameObject* go, const Frame& parent, bool draw, bool hittable) {
    Frame f = parent;
    RectTransform* rt = nullptr;
    const bool isRoot = go == canvas_->gameObject();
    for (const auto& comp : go->components()) {
        if (!rt) rt = dynamic_cast<RectTransform*>(comp.get());
    }
    if (rt && !isRoot) {
        const Rect& pr = parent.rect;
        // The pivot picks a point between the two anchors: in a parent spanning -100 to 100,
        // anchors 0 and 1 with pivot 0.5 give 0.
        Vec2 anchorRef{pr.x + pr.w * Lerp(rt->anchorMin.x, rt->anchorMax.x, rt->pivot.x),
                       pr.y + pr.h * Lerp(rt->anchorMin.y, rt->anchorMax.y, rt->pivot.y)};
        anchorRef = anchorRef + rt->anchoredPosition + rt->visualOffset;
        const Transform& t = go->transform();
        f.placement.origin = parent.placement.Apply(anchorRef);
        f.placement.angle = parent.placement.angle + t.localRotation();
        Vec3 ls = t.localScale();
        f.placement.scale = {parent.placement.scale.x * ls.x, parent.placement.scale.y * ls.y};
        // Equal anchors leave sizeDelta as the size. Stretched anchors add to it: a parent width
        // of 200, anchors 0 to 1 and a sizeDelta of -20 give 180.
        Vec2 size{pr.w * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
                  pr.h * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
        f.rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
        rt->SetLayoutResult(canvas_, f.placement, mapping_, f.rect);
    }
    // A separate loop before the graphics, so that a group or mask affects its own object's
    // graphics whatever the component order.
    for (const auto& comp : go->components()) {
        Component* c = comp.get();
        if (!c->enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            f.alpha *= group->alpha;
            f.blocks = f.blocks && group->blocksRaycasts;
        } else if (dynamic_cast<RectMask2D*>(c)) {
            f.clip = PushClip(f, f.rect);
        }
    }
    if (rt) {
        for (const auto& comp : go->components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || !g->enabled()) continue;
            if (draw && f.alpha > 0.001f) {
                g->PrepareLayout(mapping_.k);
                UiDrawContext ctx(*list_, mapping_, f.placement, f.alpha, f.clip, g->stateTint);
                g->Populate(ctx, *rt);
            }
            // Outside the alpha test, so a fully faded widget still takes the pointer unless a
            // group stops it from blocking.
            if (hittable && f.blocks && g->raycastTarget) hits_.push_back({rt, f.clip});
        }
    }
    // Children follow the object's own graphics, so they draw above them and Raycast finds them
    // first.
    for (size_t i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        if (child->activeSelf() && !child->destroyed()) Visit(child, f, draw, hittable);
    }
}

GameObject* UiSystem::Raycast(Vec2 screen) const {
    // Flips y to match the view pixels: on a screen 600 high, y 100 becomes 500.
    const Vec2 px{screen.x, static_cast<float>(Screen::height()) - screen.y};
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (it->clip >= 0 && !clips_[it->clip].Contains(px)) continue;
        Vec2 local;
        const RectTransform& rt = *it->rect;
        // Tested in the widget's own space, so a rotated widget is hit by its real shape and not
        // by its bounding box.
        if (!rt.placement().Unapply(rt.mapping().ToCanvas(px), local)) continue;
        if (rt.laidOutRect().Contains(local)) return rt.gameObject();
    }
    return nullptr;
}

}  // namespace eng
