/*
 * Registers CanvasGroup as a component; the class itself only holds settings.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/component_registry.h"

namespace eng {

ORB_REGISTER_COMPONENT(CanvasGroup);

}  // namespace eng
