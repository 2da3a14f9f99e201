/*
 * Logs a warning for a name that nothing answers and holds back repeats. Each report builds the
 * object's path, asks FirstTime whether that kind, path and name were seen together before, and
 * logs only if they were not. The shared state is the set of keys in Reported, which the
 * registered reset clears so that the warnings can show again.
 */
#include "engine/scene/unanswered_messages.h"

#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/scene/component.h"

namespace eng {
namespace {

std::set<std::string, std::less<>>& Reported() {
    static std::set<std::string, std::less<>> reported;
    return reported;
}

ORB_REGISTER_RESET(ResetStage::Services, "UnansweredMessages", [] { Reported().clear(); });

// "Canvas/lb_life": the names from the root of the object's tree down to it.
std::string NamePath(const GameObject* object) {
    if (!object) return {};
    std::string path = object->name();
    for (const GameObject* up = object->parent(); up; up = up->parent()) {
        path.insert(0, up->name() + "/");
    }
    return path;
}

// True the first time this (kind, object, name) is seen.
bool FirstTime(std::string_view kind, const std::string& path, std::string_view method) {
    std::string key;
    key.reserve(kind.size() + path.size() + method.size() + 2);
    // The zero bytes mark where a part ends: without them path "ab" with name "c" and path "a"
    // with name "bc" would make the same key.
    key.append(kind).append(1, '\0').append(path).append(1, '\0').append(method);
    return Reported().insert(std::move(key)).second;
}

}  // namespace

void ReportUnansweredMessage(const GameObject& object, std::string_view method) {
    const std::string path = NamePath(&object);
    if (!FirstTime("message", path, method)) return;
    Log::Warning("Message \"" + std::string(method) + "\" sent to \"" + path +
                 "\": no receiver answers that name");
}

void ReportUnansweredCall(const Component& target, std::string_view method) {
    const std::string path = NamePath(target.gameObject());
    // The type is part of the kind, so two component types on one object each get a warning for
    // the same name.
    const std::string kind = "call " + std::string(target.TypeName());
    if (!FirstTime(kind, path, method)) return;
    Log::Warning("Call \"" + std::string(method) + "\" scheduled on " +
                 std::string(target.TypeName()) + " of \"" + path +
                 "\": no receiver answers that name");
}

void ReportUnknownParameter(const Component& animator, std::string_view parameter) {
    const std::string path = NamePath(animator.gameObject());
    if (!FirstTime("parameter", path, parameter)) return;
    Log::Warning("Parameter \"" + std::string(parameter) + "\" of the animator on \"" + path +
                 "\": no transition names it");
}

}  // namespace eng
