#pragma once
// The base of every behaviour attached to a GameObject: the lifecycle hooks the frame loop
// calls, messages by name, scheduled calls and routines.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/scene/fields.h"
#include "engine/scene/routine.h"

namespace eng {

class GameObject;
class Collider2D;
struct Collision2D;
class Transform;

/// The lists the world walks each frame, one for each kind of hook it calls on every enabled
/// component. A component is in a list only if its class declares that hook.
enum class FrameList { FixedUpdate, Update, LateUpdate, Application };
inline constexpr int kFrameListCount = 4;
constexpr unsigned FrameListBit(FrameList list) {
    return 1u << static_cast<int>(list);
}
inline constexpr unsigned kAllFrameLists = (1u << kFrameListCount) - 1;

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
    /// Whether the class has an operation of this name (ORB_MESSAGES answers both from one
    /// table; a class that answers by hand overrides both).
    virtual bool AnswersMessage(std::string_view) const { return false; }
    /// The frame lists (FrameListBit) this class needs: ORB_COMPONENT finds them at compile
    /// time from the hooks the class declares; a class without it is in every list.
    virtual unsigned frameLists() const { return kAllFrameLists; }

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
    int frameSlots_[kFrameListCount] = {-1, -1, -1, -1};  // places in the world's frame lists
};

/// The frame lists of a component class, from the hooks it declares or inherits from a base
/// other than Component: &T::Update then names a member of that class, so its type differs
/// from that of &Component::Update.
template <class T>
constexpr unsigned FrameListsOf() {
    unsigned lists = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        lists |= FrameListBit(FrameList::FixedUpdate);
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>)
        lists |= FrameListBit(FrameList::Update);
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        lists |= FrameListBit(FrameList::LateUpdate);
    constexpr bool application =
        !std::is_same_v<decltype(&T::OnApplicationFocus),
                        decltype(&Component::OnApplicationFocus)> ||
        !std::is_same_v<decltype(&T::OnScreenResized), decltype(&Component::OnScreenResized)> ||
        !std::is_same_v<decltype(&T::OnApplicationPause),
                        decltype(&Component::OnApplicationPause)> ||
        !std::is_same_v<decltype(&T::OnApplicationQuit), decltype(&Component::OnApplicationQuit)>;
    if constexpr (application) lists |= FrameListBit(FrameList::Application);
    return lists;
}

/// A table of operations callable by name.
template <class T>
struct MessageEntry {
    std::string_view name;
    void (T::*method)();
};

template <class T, size_t N>
const MessageEntry<T>* FindMessage(std::string_view name, const MessageEntry<T> (&table)[N]) {
    for (const auto& entry : table) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

template <class T, size_t N>
bool DispatchMessage(T* self, std::string_view name, const MessageEntry<T> (&table)[N]) {
    const MessageEntry<T>* entry = FindMessage(name, table);
    if (entry) (self->*entry->method)();
    return entry != nullptr;
}

}  // namespace eng

/// Declares the type name of a component class, and finds its frame lists from the hooks it
/// declares: ORB_COMPONENT(Enemies). A class derived from a component that adds a hook needs its
/// own ORB_COMPONENT.
#define ORB_COMPONENT(Type)                              \
  public:                                                \
    static constexpr std::string_view kTypeName = #Type; \
    std::string_view TypeName() const override {         \
        return kTypeName;                                \
    }                                                    \
    unsigned frameLists() const override {               \
        return ::eng::FrameListsOf<Type>();              \
    }                                                    \
    template <class>                                     \
    friend constexpr unsigned ::eng::FrameListsOf();     \
                                                         \
  private:

/// Lists the operations a component answers by name:
///   ORB_MESSAGES(Enemies, {Message::kSpwan, &Enemies::Spwan}, {"UnSpawn", &Enemies::UnSpawn})
#define ORB_MESSAGES(Type, ...)                                         \
  private:                                                              \
    static const auto& MessageTable() {                                 \
        static const ::eng::MessageEntry<Type> table[] = {__VA_ARGS__}; \
        return table;                                                   \
    }                                                                   \
                                                                        \
  public:                                                               \
    bool ReceiveMessage(std::string_view name) override {               \
        return ::eng::DispatchMessage(this, name, MessageTable());      \
    }                                                                   \
    bool AnswersMessage(std::string_view name) const override {         \
        return ::eng::FindMessage(name, MessageTable()) != nullptr;     \
    }                                                                   \
                                                                        \
  private:

// Components use their object all the time; bring its definition along.
#include "engine/scene/game_object.h"
