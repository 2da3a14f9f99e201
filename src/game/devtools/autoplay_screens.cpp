#include "game/devtools/autoplay_screens.h"

#include "engine/core/process_state.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "game/devtools/autoplay_dialogs.h"
#include "game/devtools/autoplay_shops.h"
#include "game/devtools/autoplay_spending.h"
#include "game/screens/feed_back_letter.h"
#include "game/screens/feed_back_view.h"
#include "game/screens/help_view.h"
#include "game/screens/lucky_spin_dialog.h"
#include "game/screens/natual_reward_dialog.h"
#include "game/screens/normal_dialog.h"
#include "game/screens/rate_view.h"
#include "game/screens/reward_dialog.h"
#include "game/screens/splash_view.h"
#include "game/ui/dialog.h"
#include "game/ui/ui_mgr.h"

namespace {

/// The dialog shows and is not shrinking.
bool Up(Dialog* dialog) {
    return dialog->loaded() && dialog->gameObject()->activeSelf() && !dialog->closing();
}

/// The button at path in a view, when the view is up and usable.
eng::GameObject* InView(BaseView* view, const char* path) {
    if (!view || !view->loaded()) return nullptr;
    if (auto* dialog = dynamic_cast<Dialog*>(view); dialog && dialog->closing()) return nullptr;
    return view->gameObject()->Find(path);
}

}  // namespace

AutoplayScreens& AutoplayScreens::Instance() {
    static AutoplayScreens hand;
    return hand;
}

// Leaves the world and starts again as at start-up.
const bool AutoplayScreens::kResetRegistered =
    eng::RegisterReset(eng::ResetStage::Observers, "AutoplayScreens", [] {
        AutoplayScreens& hand = Instance();
        eng::World::Get().RemoveSystem(&hand);
        hand = AutoplayScreens();
    });

void AutoplayScreens::Start() {
    if (started_) return;
    started_ = true;
    AutoplayDialogs::Instance().Start();
    AutoplaySpending::Instance().enabled = true;
    eng::World& world = eng::World::Get();
    world.AddSystem(this);
    // The UI reads the pointer at the start of the frame: it must come after this hand too.
    world.RemoveSystem(&eng::UiSystem::Instance());
    world.AddSystem(&eng::UiSystem::Instance());
    world.OnSceneLoaded([this](const std::string&) {
        AutoplaySpending::Instance().NewVisit();
        sceneFrames_ = 0;
        lastView_ = nullptr;
        AutoplayShops::NewVisit();
    });
}

eng::GameObject* AutoplayScreens::ButtonToPress() {
    UIMgr* ui = UIMgr::Instance();
    IView* current = ui ? ui->currentView() : nullptr;
    if (current != lastView_) {
        lastView_ = current;
        viewFrames_ = 0;
    }
    if (viewFrames_++ < kSettleFrames) return nullptr;
    const std::string& scene = eng::World::Get().sceneName();

    if (current == nullptr || current == UIMgr::GetView<RewardDialog>()) {
        // The reward dialog is no longer current once its waiting cover has gone.
        if (Up(UIMgr::GetView<RewardDialog>()) && passFrames_ >= kPassFrames)
            return InView(UIMgr::GetView<RewardDialog>(), "Panel/btn_continue");
    }
    if (scene == "menu" && sceneFrames_ >= kHomeFrames) {
        // Between runs: upgrades and skill videos first, then the shops, then play.
        if (current == nullptr && !AutoplayShops::InFront() && !AutoplayShops::Ahead()) {
            if (AutoplaySpending::Busy()) return nullptr;
            if (eng::GameObject* spend = AutoplaySpending::Instance().HomeButton()) return spend;
        }
        if (eng::GameObject* shopping = AutoplayShops::Next(current)) return shopping;
    }
    if (current == nullptr) {
        if (scene == "menu" && sceneFrames_ >= kHomeFrames)
            return eng::World::Get().Find("Canvas/btn_start");
        return nullptr;
    }
    if (SplashView* splash = SplashView::Instance(); splash && current == splash) {
        return splash->ticked() ? nullptr : InView(splash, "box");
    }
    if (current == UIMgr::GetView<NatualRewardDialog>()) {
        if (viewFrames_ < kPassFrames) return nullptr;
        return InView(UIMgr::GetView<NatualRewardDialog>(), "Panel/btn_NextLevel");
    }
    if (current == UIMgr::GetView<LotteryDialog>()) {
        if (viewFrames_ < kPassFrames) return nullptr;
        LotteryDialog* spin = UIMgr::GetView<LotteryDialog>();
        // Spin once; when the host refused, give up once the button shows.
        if (!spinTried_) {
            spinTried_ = true;
            return InView(spin, "Panel/btn_luckySpain");
        }
        return spin->btn_giveup && spin->btn_giveup->activeSelf() ? InView(spin, "Panel/btn_giveUp")
                                                                  : nullptr;
    }
    if (current == UIMgr::GetView<RateView>())
        return InView(UIMgr::GetView<RateView>(), "Panel/btn_no");
    if (current == UIMgr::GetView<FeedBackView>())
        return InView(UIMgr::GetView<FeedBackView>(), "Panel/btn_no");
    if (current == UIMgr::GetView<FeedBackLetter>())
        return InView(UIMgr::GetView<FeedBackLetter>(), "Panel/btn_cancel");
    if (current == UIMgr::GetView<NormalDialog>())
        return InView(UIMgr::GetView<NormalDialog>(), "Panel/btn_ok");
    if (current == UIMgr::GetView<HelpView>()) return InView(UIMgr::GetView<HelpView>(), "Next");
    return nullptr;
}

void AutoplayScreens::BeginFrame() {
    ++sceneFrames_;
    // How long a pass dialog of the programme has shown (the host's ad comes first).
    passFrames_ = Up(UIMgr::GetView<RewardDialog>()) ? passFrames_ + 1 : 0;
    if (!Up(UIMgr::GetView<LotteryDialog>())) spinTried_ = false;
    AutoplayDialogs& hand = AutoplayDialogs::Instance();
    if (hand.tapping()) return;
    if (eng::GameObject* button = ButtonToPress()) {
        // A press that landed restarts the wait, so the same button is not pressed twice.
        if (hand.TapObject(button)) viewFrames_ = 0;
    }
}
