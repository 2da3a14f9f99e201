/*
 * Collects reset functions during static initialisation and runs them stage by stage.
 */
#include "engine/core/process_state.h"

#include <vector>

namespace eng {

namespace {

struct Entry {
    ResetStage stage;
    void (*reset)();
};

std::vector<Entry>& Registry() {
    // A function-local static is built on first use, so static initialisers in other source files
    // can register in any order.
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool RegisterReset(ResetStage stage, void (*reset)()) {
    Registry().push_back({stage, reset});
    return true;
}

void ResetProcessState() {
    for (ResetStage stage :
         {ResetStage::Observers, ResetStage::Objects, ResetStage::State, ResetStage::Services}) {
        for (const Entry& entry : Registry()) {
            if (entry.stage == stage) entry.reset();
        }
    }
}

}  // namespace eng
