#pragma once
// The UI manager of the process: the registry of views (one per class, made on first request,
// kept for good), the five canvases views live on, the current view (back key and per-frame
// updates), the grey material, the canvas matching mode, and the host of every timed routine
// started outside a scene component. Survives scene changes; a later copy destroys itself.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "game/ui/base_view.h"

class UIMgr : public eng::Component {
    ORB_COMPONENT(UIMgr)
  public:
    static UIMgr* Instance() { return instance_; }

    /// Delay before the give-up buttons of the lucky spin and defeat dialogs show (seconds).
    float dealayTime = 3;
    eng::GameObject* FullViewCanvas = nullptr;
    eng::GameObject* DialogCanvas = nullptr;
    eng::GameObject* GuideCanvas = nullptr;
    eng::GameObject* OtherCanvas = nullptr;
    eng::GameObject* ToastCanvas = nullptr;
    std::shared_ptr<eng::Material> mat_Grey;
    /// 0: the UI matches the screen's width; 1: its height (screens wider than 9:16).
    float CanvasMatch = 0;
    bool IsIPhoneX = false;
    /// Handles the skills logic keeps its two countdowns in.
    eng::RoutineHandle routine1, routine2;
    bool EnterGame = false;

    void Fields(eng::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    /// The view of class T, made on first request.
    template <class T>
    static T* GetView() {
        IView* v = FindView(T::kViewName);
        if (!v) v = Register(T::kViewName, std::make_unique<T>());
        return static_cast<T*>(v);
    }
    /// The view of a class named at run time (registered with ORB_REGISTER_VIEW); nullptr
    /// (logged) for an unknown name.
    static IView* GetView(std::string_view className);
    /// Whether a view class of this name exists (made already, or registered).
    static bool HasViewType(std::string_view className);
    IView* getView(std::string_view className) { return GetView(className); }
    template <class T>
    static EViewState GetState() {
        return EViewState::None;
    }
    EViewState getState(std::string_view) const { return EViewState::None; }
    /// Views are never removed; kept for callers.
    template <class T>
    static void DelView() {}
    void delView(std::string_view) {}

    eng::GameObject* LoadView(IView* view);
    eng::GameObject* GetCanvas(const IView* view) const;
    void OpenView(IView* view);
    void CloseView(IView* view);
    IView* currentView() const { return m_last; }
    /// The view the back key goes to: the current one, else the newest open page still on
    /// screen (a page under a dialog that closed is not current, but it is what the player sees).
    IView* TopView() const;
    /// A view or the scene took this frame's back press (the home's quit prompt then keeps out).
    bool BackTaken() const;
    void SetToGrey(eng::Graphic* graphic);
    void ResetGraphic(eng::Graphic* graphic);

    /// Computes CanvasMatch for a screen size: 1 below 16:9 (height / width), else 0.
    static float MatchFor(int width, int height);

    using ViewFactory = std::function<std::unique_ptr<IView>()>;
    static bool RegisterViewType(std::string_view className, ViewFactory factory);
    /// Every registered view class, by name.
    static std::vector<std::string> ViewTypeNames();
    /// Forgets every view (tests).

  private:
    static IView* FindView(std::string_view name);
    static IView* Register(std::string_view name, std::unique_ptr<IView> view);
    static bool Tracked(const IView* view);

    static inline UIMgr* instance_ = nullptr;
    // Registers the reset that puts this back as at start-up (engine/core/process_state.h).
    static const bool kResetRegistered;
    std::string matGreyName_ = "UI/Grey";
    IView* m_last = nullptr;
    int64_t backTakenFrame_ = -1;
    // Every full view and dialog opened and not yet closed, oldest first. When the current
    // view closes, the newest dialog among them still on screen becomes current, so a dialog
    // that is visible can always be reached by the back key and by the bot.
    std::vector<IView*> open_;
};

/// Lets UIMgr::GetView(name) make a view class: ORB_REGISTER_VIEW(DieDialog).
#define ORB_REGISTER_VIEW(Type)                                \
    [[maybe_unused]] static const bool kViewRegistered##Type = \
        ::UIMgr::RegisterViewType(Type::kViewName, [] { return std::make_unique<Type>(); })
