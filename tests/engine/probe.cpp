#include "probe.h"

#include "engine/scene/component_registry.h"

ORB_REGISTER_COMPONENT(Probe);
