#include "game/session/run_links.h"

RunLinks& RunLinks::Get() {
    static RunLinks links;
    return links;
}
