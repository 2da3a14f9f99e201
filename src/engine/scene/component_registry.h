#pragma once
// Makes components by type name, for scene and template data. Each component class registers
// itself once in its .cpp file: ORB_REGISTER_COMPONENT(SpriteRenderer).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace eng {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(std::string_view name, Factory factory);
    template <class T>
    static bool Register() {
        return Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    /// nullptr when no component of that name exists.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
};

}  // namespace eng

#define ORB_REGISTER_COMPONENT(Type)                       \
    [[maybe_unused]] static const bool kRegistered##Type = \
        ::eng::ComponentRegistry::Register<Type>()
