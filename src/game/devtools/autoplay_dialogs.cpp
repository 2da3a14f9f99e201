#include "game/devtools/autoplay_dialogs.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/bridge/platform_to_game.h"
#include "game/devtools/autoplay_spending.h"
#include "game/screens/die_dialog.h"
#include "game/screens/pause_dialog.h"
#include "game/session/game_manager.h"
#include "game/ui/fading.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

namespace {
void Note(const char* what) {
    eng::Log::Info(std::string("autoplay: ") + what + " at frame " +
                   std::to_string(eng::Time::frameCount()));
}
}  // namespace

AutoplayDialogs& AutoplayDialogs::Instance() {
    static AutoplayDialogs hand;
    return hand;
}

// Leaves the world and starts again as at start-up.
const bool AutoplayDialogs::kResetRegistered =
    eng::RegisterReset(eng::ResetStage::Observers, "AutoplayDialogs", [] {
        AutoplayDialogs& hand = Instance();
        eng::World::Get().RemoveSystem(&hand);
        hand = AutoplayDialogs();
    });

void AutoplayDialogs::Start() {
    if (started_) return;
    started_ = true;
    eng::World& world = eng::World::Get();
    world.AddSystem(this);
    // The UI reads the pointer at the start of the frame: it must come after this hand, or a
    // tap's press would be cleared before the UI saw it.
    world.RemoveSystem(&eng::UiSystem::Instance());
    world.AddSystem(&eng::UiSystem::Instance());
    sceneSubscription_ = world.OnSceneLoaded([this](const std::string&) {
        // Every scene load ends a run (give up) or starts one.
        revivesThisRun_ = 0;
        nextPause_ = eng::Time::time() + kPauseEvery;
        lastView_ = nullptr;
        tap_ = Tap::None;
    });
}

void AutoplayDialogs::StartTap(eng::Vec2 fraction) {
    tapAt_ = fraction;
    tap_ = Tap::Release;
    StepTap();
}

void AutoplayDialogs::StepTap() {
    switch (tap_) {
        case Tap::Release:
            // A finger still down (the arena bot's) comes up first.
            if (eng::Input::GetMouseButton(0)) {
                eng::Input::PointerUp();
                tap_ = Tap::Press;
                return;
            }
            [[fallthrough]];
        case Tap::Press:
            eng::Input::PointerDown(tapAt_);
            tap_ = Tap::Lift;
            return;
        case Tap::Lift:
            eng::Input::PointerMove(tapAt_);
            eng::Input::PointerUp();
            tap_ = Tap::None;
            return;
        case Tap::None:
            return;
    }
}

bool AutoplayDialogs::CentreOf(eng::GameObject* object, eng::Vec2& fraction) {
    if (!object || !object->activeInHierarchy()) return false;
    auto* rect = object->GetComponent<eng::RectTransform>();
    if (!rect) return false;
    eng::UiSystem::Instance().Build(false);
    const eng::Rect r = rect->laidOutRect();
    const eng::Vec2 canvas = rect->placement().Apply({r.x + 0.5f * r.w, r.y + 0.5f * r.h});
    const eng::Vec2 px = rect->mapping().ToPixels(canvas);
    fraction = {px.x / static_cast<float>(eng::Screen::width()),
                px.y / static_cast<float>(eng::Screen::height())};
    return fraction.x >= 0 && fraction.x <= 1 && fraction.y >= 0 && fraction.y <= 1;
}

bool AutoplayDialogs::TapObject(eng::GameObject* object) {
    eng::Vec2 fraction;
    if (!CentreOf(object, fraction)) return false;
    StartTap(fraction);
    return true;
}

void AutoplayDialogs::BeginFrame() {
    UIMgr* ui = UIMgr::Instance();
    const IView* current = ui ? ui->currentView() : nullptr;
    // The arena bot, which ran just before, presses wherever its cannon should go. With a
    // dialog up, or while this hand taps, that press must not land: it would close the pause
    // or press whatever button lies under the cannon.
    if ((current || tap_ != Tap::None) && eng::Input::GetMouseButtonDown(0)) eng::Input::Reset();
    if (tap_ != Tap::None) {
        StepTap();
        return;
    }
    if (current != lastView_) {
        lastView_ = current;
        viewFrames_ = 0;
        if (current == UIMgr::GetView<DieDialog>()) {
            // A new defeat: the run's first is revived, any later one is given up.
            reviveThisDefeat_ = revivesThisRun_ == 0;
            pressedThisDefeat_ = false;
            failedVideos_ = 0;
        }
    } else {
        ++viewFrames_;
    }
    if (!current) {
        PlayArena();
    } else if (current == UIMgr::GetView<DieDialog>()) {
        PlayDefeat();
    } else if (current == UIMgr::GetView<PauseDialog>()) {
        PlayPause();
    }
}

void AutoplayDialogs::PlayDefeat() {
    DieDialog* dialog = UIMgr::GetView<DieDialog>();
    if (viewFrames_ < kSettleFrames || !dialog->loaded() || dialog->closing()) return;
    // While a video plays the host has the screen.
    PlatformToGame* receiver = PlatformToGame::Instance();
    if (receiver && receiver->IsWaiting(ENotice::WatchVideo)) return;

    if (reviveThisDefeat_) {
        if (pressedThisDefeat_) {
            // Pressed, no video waiting, still open: the video failed ("Try again").
            pressedThisDefeat_ = false;
            viewFrames_ = 0;
            if (++failedVideos_ > kVideoRetries) reviveThisDefeat_ = false;
            return;
        }
        if (TapObject(dialog->Find("Panel/btn_watchVideo"))) {
            Note("revive");
            pressedThisDefeat_ = true;
            ++revivesThisRun_;
        }
        return;
    }
    if (dialog->btn_giveup && TapObject(dialog->btn_giveup->gameObject())) Note("give up");
}

void AutoplayDialogs::PlayPause() {
    PauseDialog* dialog = UIMgr::GetView<PauseDialog>();
    if (viewFrames_ < kPauseFrames || dialog->closing()) return;
    Note("resume");
    StartTap({0.5f, 0.45f});
}

void AutoplayDialogs::PlayArena() {
    GameManager* gm = GameManager::instace();
    if (!gm || !gm->pause || eng::World::Get().sceneName() != "main") return;
    if (eng::GameObject* skill = AutoplaySpending::Instance().ArenaButton()) {
        if (TapObject(skill)) Note("skill");
        return;
    }
    if (eng::Time::time() < nextPause_) return;
    // Not on the way out of the arena (after a give-up the fade already covers it).
    eng::GameObject* camera = eng::World::Get().Find("Main Camera");
    if (Fading* fade = camera ? camera->GetComponent<Fading>() : nullptr; fade && fade->fadeDir > 0)
        return;
    if (TapObject(gm->pause)) {
        Note("pause");
        nextPause_ = eng::Time::time() + kPauseEvery;
    }
}
