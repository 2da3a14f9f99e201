#pragma once
// The root of a UI tree. A screen canvas covers the game view and is scaled to the 720 x 1280
// reference layout, matched to the view's width (match 0) or height (match 1). A world canvas
// sits at its object's place in the world, its units scaled by the object's scale.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace eng {

class GameObject;

class Canvas : public Component {
    ORB_COMPONENT(Canvas)
  public:
    /// Higher orders draw above lower ones (and get the pointer first).
    int sortingOrder = 0;
    /// Placed in the world (drawn with the world, not hit by the pointer).
    bool world = false;
    Vec2 referenceResolution{720, 1280};
    /// 0: scaled to match the view's width, 1: its height; between: a blend.
    float match = 0;
    /// Whether the pointer can hit its widgets.
    bool raycast = true;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// View pixels per canvas unit (screen canvases).
    float scaleFactor() const;
    /// Size of the canvas in canvas units (screen: the view divided by the scale factor).
    Vec2 size() const;
    /// No other canvas above it.
    bool isRootCanvas() const;
    /// Order in which canvases were switched on (ties of sortingOrder keep it).
    uint64_t sequence() const { return sequence_; }

    /// The root canvas over an object (itself included), or nullptr.
    static Canvas* RootOf(const GameObject* object);
    /// Every enabled root canvas, in no particular order.
    static const std::vector<Canvas*>& All();
    /// The scale factor for a view size, reference size and match.
    static float ScaleFactorFor(Vec2 view, Vec2 reference, float match);

  private:
    uint64_t sequence_ = 0;
};

}  // namespace eng
