/*
 * Registers the component; its whole behaviour is in the header.
 */
#include "game/ui/ui_blank.h"

#include "engine/scene/component_registry.h"

ORB_REGISTER_COMPONENT(UIBlank);
