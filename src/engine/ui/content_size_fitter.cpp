/*
 * Keeps a process-wide list of enabled fitters and resizes a fitter's rectangle on request.
 * Enabling and disabling add to and take from that list, which All hands to callers; SetLayout
 * then asks PreferredSize for a measurement and writes it to the fitted axes.
 */
#include "engine/ui/content_size_fitter.h"

#include <algorithm>

#include "engine/core/process_state.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {

ORB_REGISTER_COMPONENT(ContentSizeFitter);

namespace {
std::vector<ContentSizeFitter*>& Registry() {
    ORB_RESET_BY("World: each fitter leaves it when destroyed");
    static std::vector<ContentSizeFitter*> all;
    return all;
}
}  // namespace

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v.Enum("horizontalFit", horizontalFit, {{"unconstrained", 0}, {"preferredSize", 1}});
    v.Enum("verticalFit", verticalFit, {{"unconstrained", 0}, {"preferredSize", 1}});
}

void ContentSizeFitter::OnEnable() {
    Registry().push_back(this);
}

void ContentSizeFitter::OnDisable() {
    std::erase(Registry(), this);
}

const std::vector<ContentSizeFitter*>& ContentSizeFitter::All() {
    return Registry();
}

// The first enabled layout group in component order wins, and text is asked only when there is
// none; a disabled group is passed over.
Vec2 ContentSizeFitter::PreferredSize() {
    for (const auto& c : gameObject()->components()) {
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && group->enabled()) {
            return group->PreferredSize();
        }
    }
    if (auto* text = GetComponent<Text>()) return {text->preferredWidth(), text->preferredHeight()};
    return {};
}

void ContentSizeFitter::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    // Measured once for both axes, before either changes. With 300 x 840 preferred and only the
    // vertical axis fitted, just the height is set, to 840.
    const Vec2 size = PreferredSize();
    if (horizontalFit == FitMode::PreferredSize) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    }
    if (verticalFit == FitMode::PreferredSize) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    }
}

}  // namespace eng
