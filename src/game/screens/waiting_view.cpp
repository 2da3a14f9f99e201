/*
 * Registers the waiting cover as a view; its hooks are empty.
 */
#include "game/screens/waiting_view.h"

#include "game/ui/ui_mgr.h"

ORB_REGISTER_VIEW(WaitingView);
