/*
 * Keeps one table from type name to factory, filled by Register and read by Create and Has.
 */
#include "engine/scene/component_registry.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/process_state.h"

namespace eng {
namespace {

// Built on first call, so registering works even during static initialisation; std::less<> lets
// find and count take a string_view without making a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    ORB_KEPT_ACROSS_RESETS("the component types, registered once at start-up");
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

bool ComponentRegistry::Register(std::string_view name, Factory factory) {
    // emplace leaves an existing entry alone, so the first factory registered under a name stays.
    auto [it, inserted] = Factories().emplace(std::string(name), std::move(factory));
    if (!inserted) Log::Error("component type registered twice: " + std::string(name));
    return inserted;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Factories().find(name);
    // An unknown name gives nullptr, with nothing logged.
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) {
    return Factories().count(name) > 0;
}

}  // namespace eng
