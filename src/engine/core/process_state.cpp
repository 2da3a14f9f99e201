#include "engine/core/process_state.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/log.h"

namespace eng {

namespace {

struct Entry {
    ResetStage stage;
    std::string name;
    void (*reset)();
};

/// The resets registered and the orders declared, filled while the statics initialise.
struct Registry {
    std::vector<Entry> entries;
    std::map<int, std::vector<std::string>> orders;  // by layer
    std::set<std::string> reported;                  // undeclared resets already logged
};

Registry& TheRegistry() {
    ORB_KEPT_ACROSS_RESETS("the resets themselves, registered once at start-up");
    static Registry registry;
    return registry;
}

/// The engine's own resets in the order they run within their stage.
ORB_DECLARE_RESET_ORDER(0, "TweenManager", "EventSystem", "World", "SoundCounts", "Application",
                        "AudioDevice", "Physics2D", "Templates", "SceneFiles", "UnansweredMessages",
                        "Input", "Random", "Screen", "Time", "PlayerPrefs", "Log");

/// The entries in the order they run: the declared ones from the highest layer down, each
/// layer in its list's order, then those no list names, as registered.
std::vector<const Entry*> Ordered() {
    const Registry& r = TheRegistry();
    std::vector<const Entry*> ordered;
    std::set<const Entry*> placed;
    for (auto layer = r.orders.rbegin(); layer != r.orders.rend(); ++layer) {
        for (const std::string& name : layer->second) {
            for (const Entry& e : r.entries) {
                if (e.name == name && placed.insert(&e).second) ordered.push_back(&e);
            }
        }
    }
    for (const Entry& e : r.entries) {
        if (placed.insert(&e).second) ordered.push_back(&e);
    }
    return ordered;
}

bool Declared(const std::string& name) {
    for (const auto& [layer, names] : TheRegistry().orders) {
        if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    }
    return false;
}

}  // namespace

bool RegisterReset(ResetStage stage, const char* name, void (*reset)()) {
    TheRegistry().entries.push_back({stage, name, reset});
    return true;
}

bool DeclareResetOrder(int layer, std::initializer_list<const char*> names) {
    std::vector<std::string>& order = TheRegistry().orders[layer];
    order.insert(order.end(), names.begin(), names.end());
    return true;
}

void ResetProcessState() {
    const std::vector<const Entry*> ordered = Ordered();
    std::vector<std::string> undeclared;
    for (ResetStage stage :
         {ResetStage::Observers, ResetStage::Objects, ResetStage::State, ResetStage::Services}) {
        for (const Entry* entry : ordered) {
            if (entry->stage != stage) continue;
            entry->reset();
            if (!Declared(entry->name) && TheRegistry().reported.insert(entry->name).second)
                undeclared.push_back(entry->name);
        }
    }
    // Logged after the resets, when the log is as at start-up again.
    for (const std::string& name : undeclared)
        Log::Warning("the reset \"" + name +
                     "\" is in no declared order; it ran last in its stage");
}

std::vector<std::string> ResetOrderProblems() {
    const Registry& r = TheRegistry();
    std::vector<std::string> problems;
    std::map<std::string, int> registered, listed;
    for (const Entry& e : r.entries) ++registered[e.name];
    for (const auto& [layer, names] : r.orders) {
        for (const std::string& name : names) ++listed[name];
    }
    for (const auto& [name, count] : registered) {
        if (count > 1) problems.push_back("the reset \"" + name + "\" is registered twice");
        if (!listed.count(name)) problems.push_back("the reset \"" + name + "\" is in no order");
    }
    for (const auto& [name, count] : listed) {
        if (count > 1) problems.push_back("the reset \"" + name + "\" is listed twice");
        if (!registered.count(name))
            problems.push_back("the order lists \"" + name + "\", which no reset registers");
    }
    return problems;
}

}  // namespace eng
