/*
 * Keeps the list of enabled canvases and works out how screen pixels map to a canvas's own units.
 * OnEnable and OnDisable add and remove the canvas, so the list holds plain pointers it doesn't
 * own. scaleFactor feeds the current screen size to ScaleFactorFor, and size divides the screen by
 * the result.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

ORB_REGISTER_COMPONENT(Canvas);

namespace {
std::vector<Canvas*>& Registry() {
    ORB_RESET_BY("World: each canvas leaves it when destroyed");
    static std::vector<Canvas*> all;
    return all;
}
ORB_KEPT_ACROSS_RESETS("a tie-break of the draw order; only its order matters");
uint64_t g_sequence = 0;
}  // namespace

void Canvas::Fields(FieldVisitor& v) {
    v.Field("sortingOrder", sortingOrder);
    v.Field("world", world);
    v.Field("referenceResolution", referenceResolution);
    v.Field("match", match);
    v.Field("raycast", raycast);
}

void Canvas::OnEnable() {
    // Enabling again takes a new, higher number.
    sequence_ = ++g_sequence;
    Registry().push_back(this);
    UiSystem::Instance();  // the UI pass runs from the first canvas on
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

float Canvas::ScaleFactorFor(Vec2 view, Vec2 reference, float m) {
    // Sizes of zero or less have no usable logarithm; the scale is then 1.
    if (reference.x <= 0 || reference.y <= 0 || view.x <= 0 || view.y <= 0) return 1;
    m = Clamp01(m);
    // A blend in log space, so that 0.5 treats width and height alike.
    float lw = std::log2(view.x / reference.x), lh = std::log2(view.y / reference.y);
    // Twice the reference width at the same height gives logs 1 and 0; a match of 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(Lerp(lw, lh, m));
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
        referenceResolution, match);
}

Vec2 Canvas::size() const {
    if (world) {
        if (auto* rt = GetComponent<RectTransform>()) return rt->sizeDelta;
        return {0, 0};
    }
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* found = nullptr;
    for (const GameObject* g = object; g; g = g->parent()) {
        // No early exit: the search runs to the top, so the outermost canvas wins, the object's
        // own included.
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    }
    return found;
}

}  // namespace eng
