/*
 * Runs a view through its life: Open loads the scene object through the UI manager if needed,
 * registers the view and shows it; Close hides and deregisters it; Destroy removes the object. The
 * shared state is gameObject_, where null means not loaded and turns Show, Hide, Close and Destroy
 * into no-ops. A ViewObjectWatch on the object points back to the view, so either can go first.
 */
#include "game/ui/base_view.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/back_key.h"
#include "game/ui/sibling_order.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"
#include "game/ui/utils_routines.h"
#include "game/ui/view_object_watch.h"

BaseView::~BaseView() {
    // The object may outlive the view, so its watch must drop its pointer here or it would dangle.
    if (gameObject_) {
        if (auto* watch = gameObject_->GetComponent<ViewObjectWatch>()) watch->view = nullptr;
    }
}

void BaseView::LogMissing(const std::string& line) {
    eng::Log::Error(line);
}

void BaseView::SetSceneObject(eng::GameObject* go) {
    gameObject_ = go;
    if (go) go->AddComponent<ViewObjectWatch>()->view = this;
}

void BaseView::OnSceneObjectLost() {
    gameObject_ = nullptr;
}

bool BaseView::Load() {
    if (loaded()) return true;
    UIMgr* mgr = UIMgr::Instance();
    eng::GameObject* go = mgr ? mgr->LoadView(this) : nullptr;
    if (!go) {
        eng::Log::Error("view " + std::string(ViewName()) + " could not be loaded from " + Path());
        return false;
    }
    SetSceneObject(go);
    AdjustIPhoneX();
    Init();
    // Asked again because Init may itself have destroyed the object.
    return loaded();
}

void BaseView::Open() {
    if (!Load()) return;
    if (UIMgr* mgr = UIMgr::Instance()) mgr->OpenView(this);
    Show();
}

void BaseView::OnBack() {
    if (UIButton* button = BackKey::BackButton(this)) button->Click();
}

void BaseView::AdjustIPhoneX() {
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr || !mgr->IsIPhoneX || !gameObject_ || gameObject_->childCount() == 0) return;
    if (auto* rt = gameObject_->GetChild(0)->GetComponent<eng::RectTransform>())
        rt->SetOffsetMax({0, -100});
}

void BaseView::Show() {
    if (!loaded()) return;
    gameObject_->SetActive(true);
    SiblingOrder::SetAsLast(gameObject_);
    OnShow();
}

void BaseView::Hide() {
    if (!loaded()) return;
    // The view stays registered with the manager here, unlike in Close, yet OnClose runs in both.
    gameObject_->SetActive(false);
    OnClose();
}

void BaseView::Close() {
    if (!loaded()) return;
    gameObject_->SetActive(false);
    if (UIMgr* mgr = UIMgr::Instance()) mgr->CloseView(this);
    OnClose();
}

void BaseView::Close(eng::GameObject*) {
    Close();
}

void BaseView::Destroy() {
    if (!loaded()) return;
    // Runs first, while the view's widgets can still be found.
    OnDestroy();
    eng::GameObject* go = gameObject_;
    eng::World::Get().Destroy(go);  // the watch clears the view's object
    gameObject_ = nullptr;
}

std::shared_ptr<InterruptOperation> BaseView::Waiting() {
    // One operation is reused, so a later call re-arms the object that earlier callers hold, and
    // Finish releases them together.
    if (!operation) operation = std::make_shared<InterruptOperation>();
    operation->SetKeepWaiting(true);
    return operation;
}

void BaseView::Finish() {
    if (operation) operation->SetKeepWaiting(false);
}

eng::GameObject* BaseView::Find(const std::string& url) const {
    return Find(gameObject_, url);
}

eng::GameObject* BaseView::Find(eng::GameObject* go, const std::string& url) {
    eng::GameObject* found = go ? go->Find(url) : nullptr;
    if (!found) LogMissing("找不到该控件! " + url);
    return found;
}

eng::RoutineHandle BaseView::StartCoroutine(eng::Routine routine) {
    // The routine runs on the manager, and neither Close nor Destroy stops it, so code whose
    // routine uses the view must keep the handle to stop it.
    UIMgr* mgr = UIMgr::Instance();
    return mgr ? mgr->StartCoroutine(std::move(routine)) : eng::RoutineHandle{};
}

void BaseView::StopCoroutine(eng::RoutineHandle handle) {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->StopCoroutine(handle);
}

namespace {
// Taking cb by value lets the coroutine's frame own it until it resumes; a reference would dangle
// once WaitForFrame had returned.
eng::Routine EndOfFrameThen(std::function<void()> cb) {
    co_await eng::WaitForEndOfFrame{};
    if (cb) cb();
}
}  // namespace

eng::RoutineHandle BaseView::WaitForFrame(std::function<void()> cb) {
    return StartCoroutine(EndOfFrameThen(std::move(cb)));
}

eng::RoutineHandle BaseView::WaitForSeconds(float sec, std::function<void()> action) {
    return Utils::WaitForSeconds(sec, std::move(action));
}
