/*
 * Registers a services-stage reset that sets the view size to 720 by 1280.
 */
#include "engine/core/screen.h"

#include "engine/core/process_state.h"

namespace eng {

ORB_REGISTER_RESET(ResetStage::Services, "Screen", [] { Screen::SetSize(720, 1280); });

}  // namespace eng
