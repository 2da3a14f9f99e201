/*
 * Keeps the views in one process-wide registry and tracks which of them the player is dealing
 * with. GetView finds or makes a view, LoadView instantiates its template under the canvas for its
 * type, and OpenView and CloseView keep m_last, the current view, in step with open_, the views in
 * opening order. Update sends the back key to TopView and a per-frame update to the current view.
 * The registry owns the views, while m_last and open_ hold plain pointers into it, so the reset
 * clears those before it frees the views.
 */
#include "game/ui/ui_mgr.h"

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/utils.h"
#include "game/core/res_mgr.h"
#include "game/ui/back_key.h"
#include "game/ui/dialog.h"
#include "game/ui/full_view.h"
#include "game/ui/sibling_order.h"
#include "game/ui/toast.h"

ORB_REGISTER_COMPONENT(UIMgr);

namespace {
struct ViewRegistry {
    std::map<std::string, std::unique_ptr<IView>, std::less<>> views;
    std::map<std::string, UIMgr::ViewFactory, std::less<>> factories;
};
// Built on first use, because ORB_REGISTER_VIEW reaches it from the static initialisers of other
// source files, whose order against this one is not fixed.
ViewRegistry& Registry() {
    static ViewRegistry r;
    return r;
}
}  // namespace

void UIMgr::Fields(eng::FieldVisitor& v) {
    v.Field("dealayTime", dealayTime);
    v.Ref("FullViewCanvas", FullViewCanvas);
    v.Ref("DialogCanvas", DialogCanvas);
    v.Ref("GuideCanvas", GuideCanvas);
    v.Ref("OtherCanvas", OtherCanvas);
    v.Ref("ToastCanvas", ToastCanvas);
    v.Field("mat_Grey", matGreyName_);
}

void UIMgr::Awake() {
    // A second copy leaves before touching any shared state. Start and OnDestroy make the same
    // check, so its end does not clear what the first one set up.
    if (instance_ && instance_ != this) {
        eng::Destroy(gameObject());
        return;
    }
    instance_ = this;
    eng::World::Get().DontDestroyOnLoad(gameObject());
    IsIPhoneX = false;
    mat_Grey = eng::Material::Find(matGreyName_);
    GameToPlatform::SetMessageShower([](const std::string& key) { GetView<Toast>()->Open(key); });
}

void UIMgr::OnDestroy() {
    if (instance_ != this) return;
    instance_ = nullptr;
    m_last = nullptr;
    open_.clear();
    GameToPlatform::SetMessageShower({});
}

void UIMgr::Start() {
    if (instance_ != this) return;
    // One pointer only: the engine reports the first finger and nothing else.
    CanvasMatch = MatchFor(eng::Screen::width(), eng::Screen::height());
    for (eng::GameObject* c :
         {FullViewCanvas, DialogCanvas, GuideCanvas, OtherCanvas, ToastCanvas}) {
        if (auto* canvas = c ? c->GetComponent<eng::Canvas>() : nullptr)
            canvas->match = CanvasMatch;
    }
    // The focus the application started with came before anyone could hear it: the first
    // scenes hold no UI manager. Report it now, once; later changes arrive from the engine.
    if (eng::World::Get().hasFocus()) OnApplicationFocus(true);
}

float UIMgr::MatchFor(int width, int height) {
    if (width <= 0) return 0;
    // 1080x1920 gives 1.7777778, which is not below the limit, so the result is 0; 1536x2048 gives
    // 1.33 and the result is 1.
    return static_cast<float>(height) / static_cast<float>(width) < 1.7777778f ? 1.0f : 0.0f;
}

void UIMgr::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape) &&
        BackKey::Deliver(TopView(), eng::World::Get().sceneName())) {
        // BackTaken compares this with the current frame number, so the mark lapses by itself on
        // the next frame.
        backTakenFrame_ = eng::Time::frameCount();
    }
    if (m_last && m_last->NeedUpdate()) m_last->Update();
}

bool UIMgr::BackTaken() const {
    return backTakenFrame_ == eng::Time::frameCount();
}

IView* UIMgr::TopView() const {
    if (m_last) return m_last;
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        // Views that are unloaded or inactive are passed over but stay in the list; pruning them
        // is left to CloseView.
        const auto* view = dynamic_cast<const BaseView*>(*it);
        if (view && view->loaded() && view->gameObject()->activeInHierarchy()) return *it;
    }
    return nullptr;
}

void UIMgr::OnApplicationFocus(bool focus) {
    if (!focus) return;
    if (!EnterGame) {
        EnterGame = true;
        Utils::Upload103("bs_enter");
    }
    Utils::Upload103("bs_launch");
}

// --- registry ------------------------------------------------------------------------

IView* UIMgr::FindView(std::string_view name) {
    auto& views = Registry().views;
    auto it = views.find(name);
    return it == views.end() ? nullptr : it->second.get();
}

IView* UIMgr::Register(std::string_view name, std::unique_ptr<IView> view) {
    IView* raw = view.get();
    Registry().views.emplace(std::string(name), std::move(view));
    return raw;
}

IView* UIMgr::GetView(std::string_view className) {
    if (IView* v = FindView(className)) return v;
    auto& factories = Registry().factories;
    auto it = factories.find(className);
    if (it == factories.end()) {
        eng::Log::Error("no view class named " + std::string(className));
        return nullptr;
    }
    return Register(className, it->second());
}

bool UIMgr::HasViewType(std::string_view className) {
    return FindView(className) || Registry().factories.contains(className);
}

bool UIMgr::RegisterViewType(std::string_view className, ViewFactory factory) {
    // The first factory registered for a name stays. The return value gives the macro something to
    // initialise its static with.
    Registry().factories.emplace(std::string(className), std::move(factory));
    return true;
}

std::vector<std::string> UIMgr::ViewTypeNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : Registry().factories) names.push_back(name);
    return names;
}

// Forgets the views made.
const bool UIMgr::kResetRegistered = eng::RegisterReset(eng::ResetStage::Observers, "UIMgr", [] {
    if (instance_) {
        instance_->m_last = nullptr;
        instance_->open_.clear();
    }
    // The factories stay: the macro registers them once, at static initialisation, and GetView
    // needs them to make fresh views by name after the reset.
    Registry().views.clear();
});

// --- loading and the current view ----------------------------------------------------

eng::GameObject* UIMgr::GetCanvas(const IView* view) const {
    switch (view->ViewType()) {
        case EViewType::Dialog:
            return DialogCanvas;
        case EViewType::Guide:
            return GuideCanvas;
        case EViewType::Other:
            return OtherCanvas;
        case EViewType::Toast:
            return ToastCanvas;
        case EViewType::FullView:
            break;
    }
    return FullViewCanvas;
}

eng::GameObject* UIMgr::LoadView(IView* view) {
    eng::GameObject* original = ResMgr::Instance().LoadTemplate(view->Path());
    if (!original) return nullptr;
    eng::GameObject* go = eng::World::Get().Instantiate(*original, std::nullopt, GetCanvas(view));
    if (!go) return nullptr;
    // Dialogs get two extra children: the mask, moved to the front of the sibling order, and the
    // blank. A template that does not load is skipped and the dialog is still returned.
    if (dynamic_cast<Dialog*>(view)) {
        if (eng::GameObject* mask = ResMgr::Instance().LoadTemplate("UI/Mask")) {
            eng::GameObject* copy = eng::World::Get().Instantiate(*mask, std::nullopt, go);
            SiblingOrder::SetAsFirst(copy);
        }
        if (eng::GameObject* blank = ResMgr::Instance().LoadTemplate("UI/Blank")) {
            eng::World::Get().Instantiate(*blank, std::nullopt, go);
        }
    }
    return go;
}

bool UIMgr::Tracked(const IView* view) {
    EViewType t = view->ViewType();
    return t == EViewType::FullView || t == EViewType::Dialog;
}

void UIMgr::OpenView(IView* view) {
    if (!view || !Tracked(view)) return;
    // Reopening a view moves it to the newest place rather than listing it twice.
    std::erase(open_, view);
    open_.push_back(view);
    if (view == m_last) return;
    // A full view replaces what was current, while a dialog leaves it showing underneath. m_last
    // is set after Hide, so nothing Hide does to it can outlast the switch.
    if (m_last && dynamic_cast<FullView*>(view)) m_last->Hide();
    m_last = view;
}

void UIMgr::CloseView(IView* view) {
    if (!view || !Tracked(view)) return;
    std::erase(open_, view);
    if (!m_last) {
        eng::Log::Trace("当前没有打开界面");
        return;
    }
    // Closing a view that is not current only takes it off the list; the current one stays.
    if (view != m_last) {
        eng::Log::Trace("当前界面是:" + std::string(m_last->ViewName()));
        return;
    }
    m_last = nullptr;
    // A dialog opened earlier and still on screen (under the one that closed) takes over, so
    // the back key and the bot can reach it. A page under the dialogs stays as it was, not
    // current; the back key still finds it (TopView).
    while (!open_.empty()) {
        // With a page and then two dialogs open, closing the second dialog makes the first one
        // current. Closing that one finds the page, which is no dialog, so m_last stays null and
        // the page is left in the list for TopView.
        const auto* below = dynamic_cast<const BaseView*>(open_.back());
        if (below && below->loaded() && below->gameObject()->activeInHierarchy()) {
            if (dynamic_cast<const Dialog*>(below)) m_last = open_.back();
            return;
        }
        open_.pop_back();
    }
}

void UIMgr::SetToGrey(eng::Graphic* graphic) {
    if (graphic) graphic->SetMaterial(mat_Grey ? mat_Grey : eng::Material::Grey());
}

void UIMgr::ResetGraphic(eng::Graphic* graphic) {
    if (graphic) graphic->SetMaterial(nullptr);
}
