#pragma once
// The UI pass: lays out every canvas top-down, builds the draw lists and the list of widgets the
// pointer can hit, in drawing order. Screen canvases draw in their own layer above the world;
// each world canvas is handed to the world layer, which draws it among the sprites at its sort
// place. Runs the event system at the start of each frame.
#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/world_sprite_layer.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"

namespace eng {

class Canvas;
class Graphic;

class UiSystem : public WorldSystem, public WorldInsertSource {
  public:
    static UiSystem& Instance();

    /// Lays out all canvases; with draw, also builds the draw lists.
    void Build(bool draw);
    /// Builds the draw lists once per frame (the render layers call it). With no renderer only
    /// the places are worked out (nothing would show the pictures); a renderer made later in
    /// the frame gets the whole pass.
    void BuildForFrame();
    const UiDrawList& screenList() const { return screen_; }
    const UiDrawList& worldList() const { return world_; }

    /// The top-most widget under a screen point (pixels, origin bottom left) in the last pass.
    GameObject* Raycast(Vec2 screenPoint) const;
    size_t hitCount() const { return hits_.size(); }

    void BeginFrame() override;
    void OnComponentDestroyed(Component* c) override;

    /// The world canvases of this frame: each follows the nearest SpriteRenderer on its object
    /// or above it (a ball's number follows its ball), or, with none, every sprite of its own
    /// sortingOrder or lower.
    const std::vector<WorldInsert>& Inserts() override;
    void DrawInsert(int id, Renderer& renderer) override;
    /// The commands of the world canvas an insert stands for.
    std::span<const UiDrawCmd> insertCommands(int id) const;
    /// The world canvas an insert stands for (nullptr for an unknown id).
    const Canvas* insertCanvas(int id) const;

  private:
    UiSystem();
    struct Frame {
        UiPlacement placement;
        Rect rect;
        float alpha = 1;
        int clip = -1;
        bool blocks = true;
    };
    struct Span {  // one world canvas's commands in world_
        size_t first, count;
        const Canvas* canvas;
    };
    struct Hit {
        RectTransform* rect;
        int clip;
    };
    void VisitCanvas(Canvas* canvas, bool draw);
    void Visit(GameObject* go, const Frame& parent, bool draw, bool hittable);
    int PushClip(const Frame& f, const Rect& localRect);

    Canvas* canvas_ = nullptr;
    CanvasMapping mapping_{};
    UiDrawList* list_ = nullptr;
    UiDrawList screen_, world_;
    std::vector<Rect> clips_;
    std::vector<Hit> hits_;
    std::vector<Canvas*> sorted_;
    std::vector<WorldInsert> inserts_;
    std::vector<Span> spans_;
    int64_t builtFrame_ = -1;
    bool builtDrawn_ = false;  // the frame's pass drew
    bool drawing_ = false;
};

}  // namespace eng
