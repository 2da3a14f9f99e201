#pragma once
// The rectangle of a UI object inside its parent's: anchors (fractions of the parent's rectangle),
// a pivot (fraction of its own), an anchored position and a size delta, in canvas units with y
// up. Scale and rotation come from the object's Transform. The UI pass stores where the
// rectangle landed on screen, for hit tests and conversions.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {

class Canvas;

/// Where a UI rectangle sits in its canvas: pivot point, rotation and accumulated scale.
struct UiPlacement {
    Vec2 origin{};     // the pivot, in canvas units
    float angle = 0;   // degrees, counter-clockwise
    Vec2 scale{1, 1};  // product of the scales down to this object
    /// A point given relative to the pivot (local canvas units) in canvas units.
    Vec2 Apply(Vec2 local) const;
    /// The inverse of Apply; false when a scale is zero.
    bool Unapply(Vec2 canvasPoint, Vec2& local) const;
};

/// How canvas units map to view pixels (top-left origin, y down): px = ox + x k, py = oy - y k.
struct CanvasMapping {
    float ox = 0, oy = 0, k = 1;
    Vec2 ToPixels(Vec2 c) const { return {ox + c.x * k, oy - c.y * k}; }
    Vec2 ToCanvas(Vec2 px) const { return {(px.x - ox) / k, (oy - px.y) / k}; }
};

class RectTransform : public Component {
    ORB_COMPONENT(RectTransform)
  public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    void Fields(FieldVisitor& v) override;

    /// Lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin() const;
    void SetOffsetMin(Vec2 value);
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax() const;
    void SetOffsetMax(Vec2 value);
    /// Makes the rectangle this wide (or high) with the anchors it has.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors, pivot and size in one go: stretched over the whole parent.
    void Stretch();

    /// The rectangle relative to the pivot, in canvas units, worked out from the parents now.
    Rect rect() const;
    Vec2 size() const;
    /// The parent's rectangle size (the canvas size at a root).
    Vec2 parentSize() const;
    /// The nearest RectTransform above (nullptr at a canvas root or outside any canvas).
    RectTransform* parentRect() const;
    /// Root canvas this object was last laid out in (nullptr before the first UI pass).
    Canvas* canvas() const { return canvas_; }

    // Results of the last UI pass.
    const UiPlacement& placement() const { return placement_; }
    const CanvasMapping& mapping() const { return mapping_; }
    /// A screen point (pixels, origin bottom left, like the pointer) in this rectangle's local
    /// units relative to its pivot; false when it cannot be mapped (zero scale, never laid out).
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    /// Drawn-only shift (a pressed button sinks); not part of the layout data.
    Vec2 visualOffset{};

    // Set by the UI pass.
    void SetLayoutResult(Canvas* canvas, const UiPlacement& p, const CanvasMapping& m, Rect r) {
        canvas_ = canvas;
        placement_ = p;
        mapping_ = m;
        laidOutRect_ = r;
        laidOut_ = true;
    }
    Rect laidOutRect() const { return laidOutRect_; }

  private:
    Canvas* canvas_ = nullptr;
    UiPlacement placement_{};
    CanvasMapping mapping_{};
    Rect laidOutRect_{};
    bool laidOut_ = false;
};

}  // namespace eng
