/*
 * Keeps a node's own state and answers questions about its place in the tree by walking parent_
 * upward or children_ downward. Moves within the tree go through the World, and so do switches and
 * new components once the object is in the world. A destroyed object can still sit among its
 * siblings, so Find and SendMessage check destroyed_.
 */
#include "engine/scene/game_object.h"

#include "engine/scene/unanswered_messages.h"
#include "engine/scene/world.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Handles share this slot and may outlive the object; clearing it turns them all to nullptr at
    // once.
    if (slot_) *slot_ = nullptr;
}

ObjectHandle GameObject::handle() {
    // Made on first request and then reused, which is why two handles to one object compare equal.
    if (!slot_) slot_ = std::make_shared<GameObject*>(this);
    return ObjectHandle(slot_);
}

bool GameObject::activeInHierarchy() const {
    if (destroyed_ || !inWorld_) return false;
    for (const GameObject* g = this; g; g = g->parent_) {
        if (!g->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    // Read before the flip, since the result depends on activeSelf_ and the World needs the old
    // state.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    if (inWorld_) World::Get().OnActiveChanged(this, was);
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skips the empty parts of "/a//b"; an empty path returns this object itself.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (!child->destroyed_ && child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    // The root's name is left out, so the result suits Find on the root.
    if (!parent_) return {};
    std::string up = parent_->Path();
    return up.empty() ? name_ : up + "/" + name_;
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    World::Get().Reparent(this, parent, keepWorldPosition);
}

void GameObject::SetAsLastSibling() {
    // Goes straight to the World because SetParent returns early for an unchanged parent.
    World::Get().Reparent(this, parent_, false);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (inWorld_) World::Get().OnComponentAdded(c);
    return c;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (c->TypeName() == typeName) return c.get();
    }
    return nullptr;
}

void GameObject::SendMessage(std::string_view method, Receiver receiver) {
    if (destroyed_) return;
    bool answered = false;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < components_.size() && !destroyed_; ++i) {
        // The call stands left of || so that later components still receive the message after one
        // has answered.
        answered = components_[i]->ReceiveMessage(method) || answered;
    }
    if (!answered && receiver == Receiver::Required) ReportUnansweredMessage(*this, method);
}

}  // namespace eng
