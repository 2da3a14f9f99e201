/*
 * Connects the line arithmetic to components: vertical_, fixed at construction, lets one
 * implementation serve rows and columns. Settings are packed afresh for each call, so changed
 * fields count at the next layout.
 */
#include "engine/ui/line_layout_group.h"

#include "engine/scene/component_registry.h"

namespace eng {

ORB_REGISTER_COMPONENT(HorizontalLayoutGroup);
ORB_REGISTER_COMPONENT(VerticalLayoutGroup);

void LineLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v.Field("spacing", spacing);
    v.Field("controlChildCross", controlChildCross);
}

LineLayout LineLayoutGroup::Settings() const {
    // Filled by position, so the order must match LineLayout's members.
    return {vertical_, padding, spacing, childAlignment, controlChildCross};
}

void LineLayoutGroup::Arrange(Vec2 area, std::span<const Vec2> sizes, std::span<Rect> out) {
    ArrangeLine(Settings(), area, sizes, out);
}

Vec2 LineLayoutGroup::Preferred(Vec2, std::span<const Vec2> sizes) {
    return PreferredLineSize(Settings(), sizes);
}

}  // namespace eng
