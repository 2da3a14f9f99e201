#include "probe.h"

#include "engine/core/process_state.h"
#include "engine/scene/component_registry.h"

ORB_REGISTER_COMPONENT(Probe);
// After the objects' last hooks, so each test starts with an empty journal.
ORB_REGISTER_RESET(ResetStage::State, "Probe", [] { Probe::Journal().clear(); });
ORB_DECLARE_RESET_ORDER(2, "Probe");
