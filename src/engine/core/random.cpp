#include "engine/core/random.h"

#include "engine/core/process_state.h"

namespace eng {

// The seed a run starts with unless --seed says otherwise.
ORB_REGISTER_RESET(ResetStage::Services, "Random", [] { Random::Seed(1); });

}  // namespace eng
