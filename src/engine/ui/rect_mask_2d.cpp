/*
 * Registers the clipping component, which adds no fields or methods here.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/scene/component_registry.h"

namespace eng {

ORB_REGISTER_COMPONENT(RectMask2D);

}  // namespace eng
