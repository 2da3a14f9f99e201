/*
 * Plays a dialog's opening and closing animations around BaseView's loading and registration. The
 * running animation is held in tween_, and Open, Show and Close kill it before going on. The
 * blank's scale doubles as the closing flag: Close sets it to 1, Open and Show set it back to 0,
 * and Back reads it through closing().
 */
#include "game/ui/dialog.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_fx.h"
#include "game/config/sound_ids.h"
#include "game/ui/sibling_order.h"
#include "game/ui/ui_mgr.h"

void Dialog::OnSceneObjectLost() {
    KillTween();
    m_Frame = nullptr;
    m_Blank = nullptr;
    BaseView::OnSceneObjectLost();
}

void Dialog::KillTween() {
    if (tween_) tween_->Kill(false);
    tween_.reset();
}

// Stays true after the animation has ended, until Open or Show zeroes the blank or the scene
// object is lost.
bool Dialog::closing() const {
    return m_Blank && m_Blank->transform().localScale().x != 0;
}

Dialog::~Dialog() {
    // The waiting routine holds a raw pointer to this dialog.
    if (openDeferred_) StopCoroutine(deferredOpen_);
}

void Dialog::OpenWhenTimeRuns() {
    if (openDeferred_) return;  // asked twice while paused: it opens once
    openDeferred_ = true;
    eng::Log::Info(std::string(ViewName()) + ": opens when the game runs again");
    // Dialog and scene name are passed as parameters, which the coroutine copies into its frame;
    // captures would die with the temporary lambda.
    deferredOpen_ = StartCoroutine([](Dialog* self, std::string scene) -> eng::Routine {
        co_await eng::WaitUntil([] { return eng::Time::timeScale() > 0; });
        // Cleared before Open, which may have to postpone again.
        self->openDeferred_ = false;
        // Asked for in a scene that has gone since: it belonged there.
        if (eng::World::Get().sceneName() == scene) self->Open();
    }(this, eng::World::Get().sceneName()));
}

void Dialog::Open() {
    if (WaitsOnGameTime() && eng::Time::timeScale() <= 0) {
        OpenWhenTimeRuns();
        return;
    }
    // BaseView::Open is not used, as it would call Show, which skips the animation.
    if (!Load()) return;
    if (UIMgr* mgr = UIMgr::Instance()) mgr->OpenView(this);
    eng::GameObject* go = gameObject();
    go->SetActive(true);
    SiblingOrder::SetAsLast(go);
    if (!m_Frame) m_Frame = go->GetChild(1);
    if (!m_Blank) m_Blank = go->GetChild(2);
    if (!m_Frame || !m_Blank) {
        eng::Log::Error(std::string(ViewName()) + ": a dialog needs a frame and a blank (" +
                        Path() + ")");
        return;
    }
    SoundFx::Play(SoundId::kDialogOpen);
    KillTween();  // a close still running must not hide the dialog we reopen
    m_Frame->transform().SetLocalScale({0.001f, 0.001f, 0.001f});
    m_Blank->transform().SetLocalScale({0, 0, 0});
    auto seq = eng::Tweens::NewSequence(m_Frame);
    seq->Append(eng::Tweens::MakeScale(m_Frame, 1.1f, kOpenUp))
        .Append(eng::Tweens::MakeScale(m_Frame, 1.0f, kOpenSettle));
    // The ease covers the whole 0.25 s: at 0.125 s out-quad gives 0.75, which is 0.1875 s into the
    // sequence and still in the first step.
    seq->SetEase(eng::Ease::OutQuad).SetUpdate(true).OnComplete([this] {
        // Dropped before the hook runs, so an animation the hook starts is not cleared afterwards.
        tween_.reset();
        AfterOpenTween();
    });
    tween_ = seq;
    OnShow();
}

void Dialog::Show() {
    if (!loaded()) return;
    gameObject()->SetActive(true);
    SiblingOrder::SetAsLast(gameObject());
    KillTween();
    if (m_Frame) m_Frame->transform().SetLocalScale({1, 1, 1});
    if (m_Blank) m_Blank->transform().SetLocalScale({0, 0, 0});
    OnShow();
}

void Dialog::Close() {
    if (!m_Frame || !m_Blank || !loaded()) {
        eng::Log::Error(std::string(ViewName()) + ": closed before it was opened");
        return;
    }
    m_Blank->transform().SetLocalScale({1, 1, 1});
    SoundFx::Play(SoundId::kDialogClose);
    KillTween();
    auto seq = eng::Tweens::NewSequence(m_Frame);
    seq->Append(eng::Tweens::MakeScale(m_Frame, 1.1f, kCloseUp))
        .Append(eng::Tweens::MakeScale(m_Frame, 0.0f, kCloseDown));
    seq->SetEase(eng::Ease::InQuart).SetUpdate(true).OnComplete([this] {
        tween_.reset();
        AfterClose();
    });
    tween_ = seq;
}

void Dialog::AfterClose() {
    BaseView::Close();
}

void Dialog::Back() {
    if (!closing()) OnBack();
}
