#pragma once
// The base of every behaviour attached to a GameObject: the lifecycle hooks the frame loop
// calls, messages by name, scheduled calls and routines.
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/fields.h"
#include "engine/scene/routine.h"

namespace eng {

class GameObject;
class Collider2D;
struct Collision2D;
class Transform;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// The registered type name ("SpriteRenderer").
    virtual std::string_view TypeName() const = 0;
    /// Names the data fields (see FieldVisitor).
    virtual void Fields(FieldVisitor&) {}
    /// Calls the operation registered under this name; false when there is none.
    virtual bool ReceiveMessage(std::string_view) { return false; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnApplicationFocus(bool) {}
    /// The game view changed size.
    virtual void OnScreenResized() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// The component's own switch; hooks run only while it and its object are on.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a routine owned by this component; it ends when the object is switched off or
    /// destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Calls the operation of this name after delay seconds of game time.
    void Invoke(std::string_view method, float delay);
    /// Calls it after delay and then every rate seconds.
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;

    template <class T>
    T* GetComponent() const;

  private:
    friend class GameObject;
    friend class RoutineScheduler;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    int routineCount_ = 0;
    int invokeCount_ = 0;
    int updateSlot_ = -1;  // place in the world's update list
};

/// A table of operations callable by name.
template <class T>
struct MessageEntry {
    std::string_view name;
    void (T::*method)();
};

template <class T, size_t N>
bool DispatchMessage(T* self, std::string_view name, const MessageEntry<T> (&table)[N]) {
    for (const auto& entry : table) {
        if (entry.name == name) {
            (self->*entry.method)();
            return true;
        }
    }
    return false;
}

}  // namespace eng

/// Declares the type name of a component class: ORB_COMPONENT(Enemies).
#define ORB_COMPONENT(Type)                              \
  public:                                                \
    static constexpr std::string_view kTypeName = #Type; \
    std::string_view TypeName() const override {         \
        return kTypeName;                                \
    }                                                    \
                                                         \
  private:

/// Lists the operations a component answers by name:
///   ORB_MESSAGES(Enemies, {"Spwan", &Enemies::Spwan}, {"UnSpawn", &Enemies::UnSpawn})
#define ORB_MESSAGES(Type, ...)                                         \
  public:                                                               \
    bool ReceiveMessage(std::string_view name) override {               \
        static const ::eng::MessageEntry<Type> table[] = {__VA_ARGS__}; \
        return ::eng::DispatchMessage(this, name, table);               \
    }                                                                   \
                                                                        \
  private:

// Components use their object all the time; bring its definition along.
#include "engine/scene/game_object.h"
