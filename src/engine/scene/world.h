#pragma once
// The running world: every live object, the scene they came from, the frame loop's phases, the
// routines and the scheduled calls. One world per process, reached through World::Get().
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/routine_scheduler.h"

namespace eng {

class CopyPlan;

/// An engine room that takes part in the frame (input, physics, tweens, rendering...).
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    /// Before anything else in the frame (input, host replies).
    virtual void BeginFrame() {}
    /// After the components' FixedUpdate in each physics step.
    virtual void FixedStep() {}
    /// After Update, routines and scheduled calls (tweens, animations).
    virtual void AfterUpdate() {}
    /// After LateUpdate: draw.
    virtual void Render() {}
    /// After the end-of-frame routines.
    virtual void EndFrame() {}
    /// A component is going away; drop every pointer to it.
    virtual void OnComponentDestroyed(Component*) {}
};

class World {
  public:
    static World& Get();
    /// Destroys every object (survivors too), routine and scheduled call, and resets the clock.
    /// Systems and scene-loaded subscribers stay. For tests and shutdown.
    static void Reset();

    // --- frame ---------------------------------------------------------------------------
    /// Runs one whole frame of realDelta seconds.
    void Frame(float realDelta);
    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);
    /// Most physics steps one frame may run; the rest of a long frame is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 5;

    // --- objects -------------------------------------------------------------------------
    /// A new empty object, active, at the root (or under parent).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Adds a built tree to the world and wakes it.
    GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);
    /// A copy of original named "<name>(Clone)"; at position when given (rotation cleared).
    GameObject* Instantiate(const GameObject& original, std::optional<Vec3> position = {},
                            GameObject* parent = nullptr);
    /// The same from a plan read once (many copies of one original).
    GameObject* Instantiate(const CopyPlan& plan, std::optional<Vec3> position = {},
                            GameObject* parent = nullptr);
    /// Marks an object (and its children) destroyed now; memory goes at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Keeps the object's root alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// First active object at the path ("Main Camera", "Canvas/Panel/btn_ok").
    GameObject* Find(std::string_view path) const;
    /// First active object with the tag.
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (root->destroyed()) continue;
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }

    // --- scenes --------------------------------------------------------------------------
    /// Asks for a scene by name (resources/scenes/<name>.json); applied at the end of the
    /// frame. A missing or broken scene is logged and the current one stays.
    void LoadScene(std::string name);
    /// Loads at once (start-up and tests). Returns false when the scene was refused.
    bool LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    /// Called after each scene load with the scene's name; returns an id for Unsubscribe.
    int OnSceneLoaded(std::function<void(const std::string&)> handler);
    void Unsubscribe(int id);

    // --- routines and scheduled calls ----------------------------------------------------
    RoutineScheduler& routines() { return routines_; }
    void ScheduleInvoke(Component* target, std::string_view method, float delay, float rate,
                        bool repeat);
    void CancelInvoke(Component* target, std::string_view method);
    bool IsInvoking(const Component* target, std::string_view method) const;

    // --- application ---------------------------------------------------------------------
    /// The application gained or lost focus: every behaviour hears it. A report of the state
    /// the application is already in is dropped; the application starts focused.
    void SendApplicationFocus(bool focused);
    bool hasFocus() const { return focused_; }
    /// The game view changed size: every behaviour hears it (no focus change).
    void SendScreenResized();
    void SendApplicationQuit();

    /// Entries of a frame list (holes left by components switched off included).
    size_t frameListSize(FrameList list) const {
        return lists_[static_cast<int>(list)].items.size();
    }

  private:
    friend class GameObject;
    friend class Component;
    World() = default;
    // The object model's hooks, called by GameObject and Component only.
    void OnActiveChanged(GameObject* object, bool wasActive);
    void OnEnabledChanged(Component* component);
    void OnComponentAdded(Component* component);
    void Reparent(GameObject* object, GameObject* parent, bool keepWorldPosition);
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void WakeComponent(Component* c);
    void DestroyTree(GameObject* object);
    void ReleaseComponent(Component* c);
    void RunPendingStarts();
    void RunInvokes();
    void FlushDestroyed();
    void SetInWorld(GameObject* object, bool inWorld);
    std::unique_ptr<GameObject> Detach(GameObject* object);
    template <class F>
    void ForEachIn(FrameList list, F&& f);
    template <class F>
    void ForEachSystem(F&& f);

    struct Invocation {
        Component* target;
        const std::string* method;  // interned: scheduling allocates nothing once a name is known
        double due;
        float rate;
        bool repeat;
    };

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<std::unique_ptr<GameObject>> freeingObjects_;
    std::vector<std::unique_ptr<Component>> freeingComponents_;
    // The components whose class declares a frame list's hook, in the order they were enabled;
    // a component switched off leaves a hole until the next compaction.
    struct ComponentList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    std::array<ComponentList, kFrameListCount> lists_;
    std::vector<Component*> pendingStarts_;
    std::vector<Invocation> invokes_;
    std::vector<WorldSystem*> systems_;
    bool focused_ = true;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneLoaded_;
    int nextSubscription_ = 1;
    RoutineScheduler routines_;
    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    double accumulator_ = 0;
};

/// Shorthands used all over the game.
inline void Destroy(GameObject* object) {
    World::Get().Destroy(object);
}
inline void Destroy(Component* component) {
    World::Get().Destroy(component);
}

}  // namespace eng
