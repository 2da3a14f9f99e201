#pragma once
// A component names its data fields once, in Fields(); the same list is used to set them from
// scene data and to copy them when an object is copied.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/math.h"

namespace eng {

class GameObject;
class Component;

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, Vec2& value) = 0;
    virtual void Field(const char* name, Vec3& value) = 0;
    virtual void Field(const char* name, Color& value) = 0;
    virtual void Field(const char* name, std::vector<std::string>& value) = 0;
    virtual void Field(const char* name, std::vector<float>& value) = 0;
    virtual void Field(const char* name, std::vector<int>& value) = 0;
    /// An enumeration, written in data by one of its names (or its number).
    virtual void Enum(const char* name, int& value,
                      std::initializer_list<std::pair<const char*, int>> names) = 0;
    /// A reference to another object, written in data as a path from the root of the scene or
    /// template ("Canvas/lb_life"); resolved once the whole tree exists.
    virtual void Ref(const char* name, GameObject*& value) = 0;
    /// A reference to a component: the first component of type T on the object at the path.
    template <class T>
    void Ref(const char* name, T*& value) {
        static_assert(std::is_base_of_v<Component, T>);
        RefComponent(
            name, value, [&value](Component* c) { value = static_cast<T*>(c); },
            [](GameObject* go) -> Component* { return go ? FindFirst<T>(go) : nullptr; });
    }
    /// A list of object references.
    virtual void Refs(const char* name, std::vector<GameObject*>& value) = 0;

    template <class E>
    requires std::is_enum_v<E>
    void Enum(const char* name, E& value,
              std::initializer_list<std::pair<const char*, int>> names) {
        int v = static_cast<int>(value);
        Enum(name, v, names);
        value = static_cast<E>(v);
    }

  protected:
    using ComponentFinder = Component* (*)(GameObject*);
    /// current: the field's value now; set: stores a resolved value; finder: picks the
    /// component on a resolved object.
    virtual void RefComponent(const char* name, Component* current,
                              std::function<void(Component*)> set, ComponentFinder finder) = 0;

  private:
    template <class T>
    static Component* FindFirst(GameObject* go);
};

}  // namespace eng
