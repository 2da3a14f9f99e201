/*
 * Builds the single set of hooks on first use and shares it.
 */
#include "game/session/run_links.h"

#include "engine/core/process_state.h"

RunLinks& RunLinks::Get() {
    ORB_KEPT_ACROSS_RESETS("links filled once at start-up by the arena and the screens");
    static RunLinks links;
    return links;
}
