/*
 * Runs the game world: owns the trees of objects, drives their components through each frame and
 * swaps scenes. Frame takes systems, starts, fixed steps, updates, routines and scheduled calls in
 * a set order, and at its end frees what was destroyed and loads a requested scene. Hooks run
 * inside these passes and may create, disable or destroy things, so the frame lists are walked by
 * index, leavers become null entries, and destroyed objects wait in a graveyard for
 * FlushDestroyed. Flags on the component (awoken_, enabledCalled_, started_) record which hooks
 * have run.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/unanswered_messages.h"

namespace eng {

// Objects go first: their last hooks may still reach other state.
ORB_REGISTER_RESET(ResetStage::Objects, "World", [] { World::Reset(); });

World& World::Get() {
    static World world;
    return world;
}

void World::Reset() {
    World& w = Get();
    // The hooks run while the roots are still in roots_; ownership moves to the graveyard in a
    // second pass, and FlushDestroyed frees the memory.
    for (auto& root : w.roots_) w.DestroyTree(root.get());
    for (auto& root : w.roots_) w.graveyard_.push_back(std::move(root));
    w.roots_.clear();
    // Cleared after the hooks, so that routines and calls they started go too.
    w.routines_.Clear();
    w.invokes_.clear();
    w.FlushDestroyed();
    for (ComponentList& list : w.lists_) {
        list.items.clear();
        list.holes = 0;
    }
    w.pendingStarts_.clear();
    w.sceneName_.clear();
    w.pendingScene_.reset();
    w.accumulator_ = 0;
    w.focused_ = true;
    Time::Reset();
}

// --- frame -----------------------------------------------------------------------------

template <class F>
void World::ForEachSystem(F&& f) {
    // By index: a system may be made (and added) by what another one runs.
    for (size_t i = 0; i < systems_.size(); ++i) f(systems_[i]);
}

template <class F>
void World::ForEachIn(FrameList list, F&& f) {
    // Components enabled during the pass wait for the next one.
    std::vector<Component*>& items = lists_[static_cast<int>(list)].items;
    // The count is fixed before the first call, and the index stays good if a hook's push_back
    // moves the storage. A component disabled during the pass has left null in its slot and is
    // skipped.
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = items[i]) f(c);
    }
}

void World::Frame(float realDelta) {
    Time::BeginFrame(realDelta);
    ForEachSystem([](WorldSystem* s) { s->BeginFrame(); });
    RunPendingStarts();

    accumulator_ += Time::deltaTime();
    const float step = Time::fixedDeltaTime();
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the sum a hair short. With a step
    // of 0.02 and a delta of 0.05, two steps run and 0.01 is carried to the next frame. With a
    // delta of 0.2, five steps run and the 0.1 left over is cut to 0.02 below.
    while (accumulator_ + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
        Time::BeginFixedStep();
        ForEachIn(FrameList::FixedUpdate, [](Component* c) { c->FixedUpdate(); });
        ForEachSystem([](WorldSystem* s) { s->FixedStep(); });
        Time::EndFixedStep();
        accumulator_ -= step;
        ++steps;
    }
    // A stall never makes the game run to catch up.
    if (accumulator_ > step) accumulator_ = step;
    // A step let through by the tolerance can take away slightly more than was there.
    if (accumulator_ < 0) accumulator_ = 0;

    // A second time, so that components enabled during the fixed steps have had Start before the
    // Update pass.
    RunPendingStarts();
    ForEachIn(FrameList::Update, [](Component* c) { c->Update(); });
    routines_.Resume();
    RunInvokes();
    ForEachSystem([](WorldSystem* s) { s->AfterUpdate(); });
    ForEachIn(FrameList::LateUpdate, [](Component* c) { c->LateUpdate(); });
    ForEachSystem([](WorldSystem* s) { s->Render(); });
    routines_.ResumeEndOfFrame();
    ForEachSystem([](WorldSystem* s) { s->EndFrame(); });

    FlushDestroyed();
    if (pendingScene_) {
        // The request is taken out before loading: a hook or handler that asks for another scene
        // during the load then sets a new request, which waits for the next frame.
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        LoadSceneNow(name);
    }
}

void World::AddSystem(WorldSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) {
        systems_.push_back(system);
    }
}

void World::RemoveSystem(WorldSystem* system) {
    std::erase(systems_, system);
}

void World::RunPendingStarts() {
    // Start may enable further components; they join the list and run in this pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        // Null means the component was released while waiting. One that was switched off before
        // its Start is dropped here and queued again by EnableComponent. One switched off and on
        // again is listed twice, and started_ lets only the first entry through.
        Component* c = pendingStarts_[i];
        if (!c || c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    const double now = Time::time();
    // Calls scheduled by the methods run below lie past this count and wait for the next frame.
    // The second test in the loop covers a list that is emptied meanwhile.
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count && i < invokes_.size(); ++i) {
        if (!invokes_[i].target || invokes_[i].due > now) continue;
        Component* target = invokes_[i].target;
        // Refers to the interned string, not to the entry, so it stays valid when the call makes
        // invokes_ grow.
        const std::string& method = *invokes_[i].method;
        if (invokes_[i].repeat) {
            // The next due time counts from the last due time, not from now, so late frames do not
            // shift the rhythm: due 1.0 at rate 0.5, run at 1.02, is next due at 1.5. An entry
            // fires at most once a frame, and the floor keeps a rate of 0 or less moving forward.
            invokes_[i].due += std::max(invokes_[i].rate, 0.0001f);
        } else {
            // The entry is emptied before the call, so the method can schedule itself again and
            // IsInvoking no longer counts this one.
            invokes_[i].target = nullptr;
            --target->invokeCount_;
        }
        // Only destruction is tested: a call still reaches a component whose object is switched
        // off.
        if (target->gameObject_ && !target->gameObject_->destroyed()) {
            target->ReceiveMessage(method);
        }
    }
    std::erase_if(invokes_, [](const Invocation& inv) { return inv.target == nullptr; });
}

// --- objects ---------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

void World::SetInWorld(GameObject* object, bool inWorld) {
    object->inWorld_ = inWorld;
    for (auto& child : object->children_) SetInWorld(child.get(), inWorld);
}

// Takes ownership and returns a plain pointer. The object is linked and marked before Activate, so
// its Awake hooks already see it in place. Under a parent that is outside the world, the new tree
// is marked as outside too.
GameObject* World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject* raw = object.get();
    raw->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    SetInWorld(raw, parent ? parent->inWorld_ : true);
    if (raw->activeInHierarchy()) Activate(raw);
    return raw;
}

GameObject* World::Instantiate(const GameObject& original, std::optional<Vec3> position,
                               GameObject* parent) {
    // A template is read once for all its copies.
    if (const CopyPlan* plan = Templates::PlanOf(original))
        return Instantiate(*plan, position, parent);
    return Instantiate(CopyPlan(original), position, parent);
}

GameObject* World::Instantiate(const CopyPlan& plan, std::optional<Vec3> position,
                               GameObject* parent) {
    std::unique_ptr<GameObject> copy = plan.Build();
    if (!copy) return nullptr;
    copy->SetName(copy->name() + "(Clone)");
    // The parent is lent for the moment so that the setters turn world values into local ones:
    // under an unturned, unscaled parent at x 10, a position of x 12 is stored as 2. Adopt makes
    // the real link afterwards. With no position given, the local values of the plan stay.
    copy->parent_ = parent;
    if (position) {
        copy->transform().SetPosition(*position);
        copy->transform().SetRotation(0);
    }
    copy->parent_ = nullptr;
    return Adopt(std::move(copy), parent);
}

// Hands the ownership over from the parent's list or the roots, or returns null if the object is
// not held there. parent_ is left as it was, for the caller to set.
std::unique_ptr<GameObject> World::Detach(GameObject* object) {
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void World::Reparent(GameObject* object, GameObject* parent, bool keepWorldPosition) {
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == object) return;  // would make a loop
    }
    // World values and active state depend on the old parent, so they are read before the move.
    // Scale is not among them: the local scale stays, and the world size may change under the new
    // parent.
    Vec3 world = object->transform().position();
    float rotation = object->transform().rotation();
    bool was = object->activeInHierarchy();
    std::unique_ptr<GameObject> owned = Detach(object);
    if (!owned) return;
    object->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    if (keepWorldPosition) {
        object->transform().SetPosition(world);
        object->transform().SetRotation(rotation);
    }
    if (object->inWorld_) OnActiveChanged(object, was);
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    if (!object->inWorld_) {
        Log::Error("Destroy of an object that is not in the world: " + object->name());
        return;
    }
    DestroyTree(object);
    if (auto owned = Detach(object)) graveyard_.push_back(std::move(owned));
}

void World::DestroyTree(GameObject* object) {
    if (object->destroyed_) return;
    // Deactivate comes before the mark, so OnDisable runs through the active subtree before the
    // OnDestroy hooks below. Children are then released ahead of the object's own components.
    if (object->activeInHierarchy()) Deactivate(object);
    object->destroyed_ = true;
    for (auto& child : object->children_) DestroyTree(child.get());
    for (auto& c : object->components_) ReleaseComponent(c.get());
}

// The component's last hook; afterwards nothing points at it.
void World::ReleaseComponent(Component* c) {
    if (c->enabledCalled_) DisableComponent(c);
    // A component that never woke gets no OnDestroy. Routines and scheduled calls are dropped
    // after the hooks, so those that the hooks start go as well.
    if (c->awoken_) c->OnDestroy();
    routines_.StopAll(c);
    // An empty name matches all of its calls.
    if (c->invokeCount_ > 0) CancelInvoke(c, {});
    // Replaced, not erased: RunPendingStarts may be in the middle of this list, going by index.
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), c, static_cast<Component*>(nullptr));
    ForEachSystem([c](WorldSystem* s) { s->OnComponentDestroyed(c); });
}

void World::Destroy(Component* component) {
    if (!component || !component->gameObject_) return;
    GameObject* owner = component->gameObject_;
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
            ReleaseComponent(component);
            // Kept until FlushDestroyed, so the component's memory is still there when it destroys
            // itself from one of its own methods.
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            return;
        }
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root because LoadSceneNow looks at roots alone.
    if (object) object->Root()->survivesLoad_ = true;
}

GameObject* World::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "/Canvas/Panel/btn_ok" has lost its leading slash by now and splits into head "Canvas" and
    // rest "Panel/btn_ok". Without a slash the whole path is the head. If the match under one root
    // is inactive, the search goes on to the next root of that name.
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (root->destroyed_ || root->name_ != head) continue;
        GameObject* found = rest.empty() ? root.get() : root->Find(rest);
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

// Depth first, the object before its children. A switched-off object hides its whole branch, so on
// the way down from a root activeSelf is enough.
static GameObject* FindTagIn(GameObject* object, std::string_view tag) {
    if (!object->activeSelf() || object->destroyed()) return nullptr;
    if (object->CompareTag(tag)) return object;
    for (const auto& child : object->children()) {
        if (GameObject* found = FindTagIn(child.get(), tag)) return found;
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& root : roots_) {
        if (GameObject* found = FindTagIn(root.get(), tag)) return found;
    }
    return nullptr;
}

// --- lifecycle -------------------------------------------------------------------------

void World::WakeComponent(Component* c) {
    if (!c->awoken_) {
        // Set before the call, so that a nested activation during Awake does not run it again.
        c->awoken_ = true;
        c->Awake();
    }
}

void World::EnableComponent(Component* c) {
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    // One bit for each frame list: a mask of binary 101 puts the component in lists 0 and 2. The
    // slot is remembered so that DisableComponent can find the entry without a search.
    const unsigned wanted = c->frameLists();
    for (int l = 0; l < kFrameListCount; ++l) {
        if (!(wanted & (1u << l))) continue;
        c->frameSlots_[l] = static_cast<int>(lists_[l].items.size());
        lists_[l].items.push_back(c);
    }
    if (!c->started_) pendingStarts_.push_back(c);
    // Last, when lists and flags are settled, because OnEnable may itself switch the component
    // off.
    c->OnEnable();
}

void World::DisableComponent(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    for (int l = 0; l < kFrameListCount; ++l) {
        const int slot = c->frameSlots_[l];
        std::vector<Component*>& items = lists_[l].items;
        // The slot is checked against the component itself, since the list may have been emptied
        // since. A null keeps the other entries in their places for a pass that is under way;
        // FlushDestroyed closes the gaps later.
        if (slot >= 0 && static_cast<size_t>(slot) < items.size() && items[slot] == c) {
            items[slot] = nullptr;
            ++lists_[l].holes;
        }
        c->frameSlots_[l] = -1;
    }
    c->OnDisable();
}

// Wakes and enables an object's own components before its children. The flags make it harmless to
// come by a component that is already awake or enabled. After each hook the object's state is read
// again, because the hook may have switched it off.
void World::Activate(GameObject* object) {
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        WakeComponent(c);
        if (!object->activeInHierarchy()) return;  // switched off or destroyed in Awake
        if (c->enabled_) EnableComponent(c);
        if (!object->activeInHierarchy()) return;
    }
    for (size_t i = 0; i < object->children_.size(); ++i) {
        GameObject* child = object->children_[i].get();
        if (child->activeSelf_ && !child->destroyed_) Activate(child);
        if (!object->activeInHierarchy()) return;
    }
}

// Children go before the object's own components, the reverse of Activate. Routines stop here for
// disabled components too, while scheduled calls are kept; disabling a single component does not
// stop its routines.
void World::Deactivate(GameObject* object) {
    for (auto& child : object->children_) {
        if (child->activeSelf_ && !child->destroyed_) Deactivate(child.get());
    }
    for (auto& c : object->components_) {
        DisableComponent(c.get());
        routines_.StopAll(c.get());
    }
}

// wasActive must be read before the change. What counts is the state through the whole chain:
// switching on a child under a switched-off parent changes nothing here.
void World::OnActiveChanged(GameObject* object, bool wasActive) {
    bool now = object->activeInHierarchy();
    if (now == wasActive) return;
    if (now) {
        Activate(object);
    } else {
        // Hooks see the object as off already; run them on the subtree that was on.
        Deactivate(object);
    }
}

void World::OnEnabledChanged(Component* c) {
    // While the object is off, only the flag has changed; Activate reads enabled_ when the object
    // comes on.
    if (!c->gameObject_->activeInHierarchy()) return;
    if (c->enabled_) {
        EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void World::OnComponentAdded(Component* c) {
    if (!c->gameObject_->activeInHierarchy()) return;
    // Awake runs even for a disabled component. It may switch the object off, hence the second
    // test of the hierarchy.
    WakeComponent(c);
    if (c->enabled_ && c->gameObject_->activeInHierarchy()) EnableComponent(c);
}

void World::FlushDestroyed() {
    // Freeing may run destructors that destroy more; loop until quiet.
    // The lists trade places with the ones being freed, so both keep their room.
    while (!graveyard_.empty() || !componentGraveyard_.empty()) {
        freeingObjects_.swap(graveyard_);
        freeingComponents_.swap(componentGraveyard_);
        freeingComponents_.clear();
        freeingObjects_.clear();
    }
    for (int l = 0; l < kFrameListCount; ++l) {
        ComponentList& list = lists_[l];
        // Compacting waits until the holes are worth it: a list of 100 entries is left alone up to
        // 33 holes (100 / 4 + 8). Entries move when it happens, so this must not run inside a pass
        // over the list.
        if (list.holes <= list.items.size() / 4 + 8) continue;
        std::erase(list.items, nullptr);
        // The entries have moved, so the slots that DisableComponent relies on are written anew.
        for (size_t i = 0; i < list.items.size(); ++i)
            list.items[i]->frameSlots_[l] = static_cast<int>(i);
        list.holes = 0;
    }
}

// --- scenes ----------------------------------------------------------------------------

void World::LoadScene(std::string name) {
    // Only the last request before the end of the frame counts.
    pendingScene_ = std::move(name);
}

bool World::LoadSceneNow(const std::string& name) {
    // Built in full before anything is dropped, so a failure leaves the present scene untouched.
    auto built = SceneBuilder::LoadScene(name);
    if (!built) {
        Log::Error("scene \"" + name + "\" could not be loaded; staying in \"" + sceneName_ + "\"");
        return false;
    }
    // Drop everything that does not survive.
    std::vector<GameObject*> doomed;
    for (auto& root : roots_) {
        if (!root->survivesLoad_) doomed.push_back(root.get());
    }
    // Works from the separate list because Destroy takes roots out of roots_. If a hook has
    // already destroyed a later one, its pointer still holds until the flush, and the second
    // Destroy returns at once.
    for (GameObject* root : doomed) Destroy(root);
    FlushDestroyed();

    sceneName_ = name;
    // Attach all roots first, so that Awake can find the scene's other objects.
    std::vector<GameObject*> added;
    for (auto& root : *built) {
        GameObject* raw = root.get();
        raw->parent_ = nullptr;
        roots_.push_back(std::move(root));
        SetInWorld(raw, true);
        added.push_back(raw);
    }
    for (GameObject* raw : added) {
        if (raw->activeInHierarchy()) Activate(raw);
    }
    // A copy, because handlers may subscribe or unsubscribe while they run. Such changes take
    // effect from the next load.
    auto handlers = sceneLoaded_;
    for (auto& [id, handler] : handlers) handler(name);
    return true;
}

int World::OnSceneLoaded(std::function<void(const std::string&)> handler) {
    int id = nextSubscription_++;
    sceneLoaded_.emplace_back(id, std::move(handler));
    return id;
}

void World::Unsubscribe(int id) {
    std::erase_if(sceneLoaded_, [id](const auto& entry) { return entry.first == id; });
}

// --- scheduled calls -------------------------------------------------------------------

// Names of scheduled operations, kept for the life of the process.
static const std::string* InternMethod(std::string_view method) {
    ORB_KEPT_ACROSS_RESETS("interned method names; only grows");
    static std::set<std::string, std::less<>> names;
    // A component mostly asks for the same call again (a pooled bullet's time-out).
    ORB_KEPT_ACROSS_RESETS("the last name interned, one of the names above");
    static const std::string* last = nullptr;
    if (last && *last == method) return last;
    auto it = names.find(method);
    if (it == names.end()) it = names.emplace(method).first;
    // Nodes of a std::set do not move, so this pointer stays good as more names come in, and
    // entries in invokes_ can hold it.
    last = &*it;
    return last;
}

void World::ScheduleInvoke(Component* target, std::string_view method, float delay, float rate,
                           bool repeat) {
    if (!target) return;
    // The warning does not stop the call from being scheduled. A negative delay counts as 0.
    if (!target->AnswersMessage(method)) ReportUnansweredCall(*target, method);
    invokes_.push_back(
        {target, InternMethod(method), Time::time() + std::max(delay, 0.0f), rate, repeat});
    ++target->invokeCount_;
}

void World::CancelInvoke(Component* target, std::string_view method) {
    if (target->invokeCount_ == 0) return;  // nothing of its pending (a pooled bullet, mostly)
    // Entries are only emptied here, since RunInvokes may be walking the list; it erases them at
    // the end of its pass. invokeCount_ must drop with each one, or the early return above would
    // go wrong.
    for (auto& inv : invokes_) {
        if (inv.target == target && (method.empty() || *inv.method == method)) {
            inv.target = nullptr;
            --target->invokeCount_;
        }
    }
}

bool World::IsInvoking(const Component* target, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& inv) {
        return inv.target == target && (method.empty() || *inv.method == method);
    });
}

// --- application -----------------------------------------------------------------------

void World::SendApplicationFocus(bool focused) {
    if (focused == focused_) return;
    // Stored before the hooks, so hasFocus gives them the new state.
    focused_ = focused;
    ForEachIn(FrameList::Application, [focused](Component* c) { c->OnApplicationFocus(focused); });
}

void World::SendScreenResized() {
    ForEachIn(FrameList::Application, [](Component* c) { c->OnScreenResized(); });
}

void World::SendApplicationQuit() {
    ForEachIn(FrameList::Application, [](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace eng
