#pragma once
// The base of every view: owns one scene object made from its template on first Open (through
// the UI manager), shows, hides and closes it, finds its widgets by path, and runs timed
// routines on the UI manager's component, since a view is not a component itself.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "game/ui/i_view.h"

class BaseView : public IView {
  public:
    BaseView() = default;
    BaseView(const BaseView&) = delete;
    BaseView& operator=(const BaseView&) = delete;
    ~BaseView() override;

    bool ShowBanner() const override { return false; }
    bool NeedUpdate() const override { return false; }
    void Update() override {}
    /// The back key: presses the button the template marks "back" (the view's close button),
    /// when one is on screen.
    void OnBack() override;
    void Open() override;
    virtual void AdjustIPhoneX();
    void Show() override;
    void Hide() override;
    void Close() override;
    void Back() override { OnBack(); }

    std::shared_ptr<InterruptOperation> Waiting() final;
    void Finish() final;
    void Destroy() final;
    /// Takes any object and ignores it; runs Close (for click callbacks).
    void Close(eng::GameObject* ignored);

    /// The view's scene object; nullptr while not loaded.
    eng::GameObject* gameObject() const { return gameObject_; }
    bool loaded() const { return gameObject_ != nullptr; }

    eng::GameObject* Find(const std::string& url) const;
    static eng::GameObject* Find(eng::GameObject* go, const std::string& url);
    template <class T>
    T* Find(const std::string& url) const {
        return Find<T>(gameObject_, url);
    }
    template <class T>
    static T* Find(eng::GameObject* go, const std::string& url) {
        eng::GameObject* found = go ? go->Find(url) : nullptr;
        if (!found) {
            LogMissing("找不到改控件! " + url);
            return nullptr;
        }
        T* t = found->GetComponent<T>();
        if (!t) LogMissing("没有组件! <" + std::string(T::kTypeName) + ">");
        return t;
    }

    // Timed routines on the UI manager's component.
    eng::RoutineHandle StartCoroutine(eng::Routine routine);
    void StopCoroutine(eng::RoutineHandle handle);
    /// Calls cb at the end of this frame.
    eng::RoutineHandle WaitForFrame(std::function<void()> cb);
    /// Calls action after sec seconds of game time.
    eng::RoutineHandle WaitForSeconds(float sec, std::function<void()> action);

    /// The scene object went away (Destroy or the engine); the next Open loads a fresh copy.
    virtual void OnSceneObjectLost();

  protected:
    /// Makes the scene object if needed (then AdjustIPhoneX and Init); false when it failed.
    bool Load();
    void SetSceneObject(eng::GameObject* go);

  private:
    static void LogMissing(const std::string& line);
    std::shared_ptr<InterruptOperation> operation;
    eng::GameObject* gameObject_ = nullptr;
};
