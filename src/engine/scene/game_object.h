#pragma once
// A named, taggable node of the scene tree. It owns its children and its components; the World
// runs their lifecycle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace eng {

class GameObject;

/// Whether a message needs a component that answers it. One that nothing answers is logged as a
/// warning, once for each object and name, unless the sender marks the receiver optional (a
/// broadcast that only some of the objects it reaches take up).
enum class Receiver { Required, Optional };

/// A pointer to an object that turns to nullptr once the object is destroyed, for holders
/// that outlive what they point at.
class ObjectHandle {
  public:
    ObjectHandle() = default;
    GameObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectHandle& o) const { return slot_ == o.slot_; }

  private:
    friend class GameObject;
    explicit ObjectHandle(std::shared_ptr<GameObject*> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<GameObject*> slot_;
};

class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    /// The object's own switch.
    bool activeSelf() const { return activeSelf_; }
    /// On when it and all its parents are on (and it is part of the running world).
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    /// Moves this object under a new parent (nullptr: a root of the world). With
    /// keepWorldPosition the world position stays, else the local one does.
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    /// Moves the object last among its siblings (drawn over them), changing nothing else.
    void SetAsLastSibling();
    /// The child at a "/"-separated path of names ("Panel/btn_ok"); nullptr when absent.
    GameObject* Find(std::string_view path) const;
    /// Path from the root of its tree ("Canvas/lb_life" for a template's child).
    std::string Path() const;
    GameObject* Root();

    /// Adds a component; its Awake runs now if the object is active in the running world.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    /// First component of type T here or below, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && inWorld_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    Component* GetComponentByName(std::string_view typeName) const;

    /// Calls the operation of this name on every component that has one; when none has it, a
    /// required receiver logs a warning (once for this object and name).
    void SendMessage(std::string_view method, Receiver receiver = Receiver::Required);

    /// A handle that notices destruction.
    ObjectHandle handle();

    /// Marked for destruction (hooks stopped, freed at the end of the frame).
    bool destroyed() const { return destroyed_; }
    /// Part of the running world (not a template held by the resources).
    bool inWorld() const { return inWorld_; }
    /// Kept across scene loads.
    bool survivesLoad() const { return survivesLoad_; }

    // For builders, before the object joins the world: no hooks run.
    void SetActiveUnwoken(bool active) { activeSelf_ = active; }
    void AddChildUnwoken(std::unique_ptr<GameObject> child) {
        child->parent_ = this;
        children_.push_back(std::move(child));
    }
    /// Room for that many more components and children, so a build grows each list once.
    void ReserveUnwoken(size_t components, size_t children) {
        components_.reserve(components_.size() + components);
        children_.reserve(children_.size() + children);
    }

  private:
    friend class World;
    friend class SceneBuilder;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool inWorld_ = false;
    bool survivesLoad_ = false;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<GameObject*> slot_;
};

inline GameObject* ObjectHandle::get() const {
    GameObject* g = slot_ ? *slot_ : nullptr;
    return g && !g->destroyed() ? g : nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
Component* FieldVisitor::FindFirst(GameObject* go) {
    return go->GetComponent<T>();
}

}  // namespace eng
