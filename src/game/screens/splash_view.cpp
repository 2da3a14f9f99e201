/*
 * Takes the game from its first screen to the menu scene. OnShow reads the host's values and
 * starts the bar; after that the bar's end, SetTimeGet and a click on the box may come in whatever
 * order. Each of these handlers records its own condition and then tests ReadyToEnter, so the last
 * one to come calls EnterGame. Made owns the screens that Create builds, while s_instance marks
 * the first one shown, the only one that gets the full start-up in OnShow.
 */
#include "game/screens/splash_view.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/audio_mgr.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/utils.h"
#include "game/config/sound_ids.h"
#include "game/core/desktop_prefs.h"
#include "game/screens/page_links.h"
#include "game/session/device_switches.h"
#include "game/session/game_model.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

namespace {
// Holds pointers rather than the views themselves, so a screen keeps its address when a later
// Create makes the vector grow.
std::vector<std::unique_ptr<SplashView>>& Made() {
    static std::vector<std::unique_ptr<SplashView>> made;
    return made;
}
}  // namespace

SplashView* SplashView::Create() {
    Made().push_back(std::make_unique<SplashView>());
    return Made().back().get();
}

// Forgets every splash screen made.
const bool SplashView::kResetRegistered =
    eng::RegisterReset(eng::ResetStage::Observers, "SplashView", [] {
        // Cleared before the list, because the screen it points to may be destroyed by the next
        // line.
        s_instance = nullptr;
        Made().clear();
    });

// The cast drops the fraction, so 12.9 gives 12. A difference of two readings can therefore be
// almost a second off: from 1.9 to 3.1 counts as 2.
int SplashView::WholeSecondsSinceStart() {
    return static_cast<int>(eng::Time::realtimeSinceStartup());
}

void SplashView::Init() {
    lb_des = Find<eng::Text>("des");
    img_sliderqg = Find<eng::Image>("img_slider/fill");
    tick = Find("box/tick");
    bulletRect = Find<eng::RectTransform>("img_slider/bullet");
    fillRect_ = img_sliderqg ? img_sliderqg->GetComponent<eng::RectTransform>() : nullptr;
    if (auto* terms = Find<UIButton>("Terms/terms of service")) {
        terms->OnClick([this](UIButton*) { openTermsOfService(); });
    }
    if (auto* box = Find<UIButton>("box")) box->OnClick([this](UIButton*) { boxClick(); });
}

// Stores the values one by one, so an answer that fails halfway leaves the earlier ones set: a
// missing "variable_c" still lets a and b through. Bad JSON, a missing member, a wrong type and
// text that is no number all throw, and all end in the one catch.
void SplashView::ReadLevelTargetAB() {
    const std::string answer = GameToPlatform::GetLevelTargetAB();
    eng::Log::Trace("GetLevelTargetAB是:" + answer);
    GameModel& model = GameModel::Instance();
    try {
        const nlohmann::json data = nlohmann::json::parse(answer);
        // "variable_a" is read through its text, so "2.5" and 2.5 both work.
        const nlohmann::json& a = data.at("variable_a");
        model.SetVariable_a(std::stof(a.is_string() ? a.get<std::string>() : a.dump()));
        // Read as a whole number first, so 2.7 reaches the model as 2.
        model.SetVariable_b(static_cast<float>(data.at("variable_b").get<int64_t>()));
        model.SetVariable_c(static_cast<float>(data.at("variable_c").get<int64_t>()));
    } catch (const std::exception&) {
        eng::Log::Error("json解释错误");
    }
}

void SplashView::OnShow() {
    ReadLevelTargetAB();
    time = WholeSecondsSinceStart();
    // A later show, of this or another splash screen, refreshes only the A/B values and the start
    // time; the switches, the music and the bar are not started again.
    if (s_instance) return;
    s_instance = this;

    isOpenLuckyDogSystem = GameToPlatform::GetLuckyDogSwitch();
    GameModel::Instance().SetIsOpenLuckyDogSystem(isOpenLuckyDogSystem);
    if (!isOpenLuckyDogSystem) loadingDuration = kLoadingSecondsOff;
    if (lb_des) lb_des->gameObject()->SetActive(isOpenLuckyDogSystem);
    DeviceSwitches::ApplySaved();
    DesktopPrefs::Apply();
    // The music begins with the game and carries on through every scene from here.
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(SoundId::kMusic);

    if (img_sliderqg) img_sliderqg->fillAmount = 0;
    // The full size has to be taken before RunBar, whose first SetBar(0) shrinks the fill to no
    // width.
    if (fillRect_) sizeDelta = fillRect_->sizeDelta;
    RunBar();
}

// Scales the full width kept in sizeDelta, never the current one, so repeated calls do not add up.
// With a width of 600, v = 0.5 makes the fill 300 wide and puts the marker at 250.
void SplashView::SetBar(float v) {
    barValue_ = v;
    if (fillRect_) fillRect_->sizeDelta = {sizeDelta.x * v, sizeDelta.y};
    if (bulletRect) bulletRect->anchoredPosition = {sizeDelta.x * v - 50, 0};
}

void SplashView::RunBar() {
    // The fill is sized, not filled (a sliced picture): its rounded ends always show.
    SetBar(0);
    bar_ = eng::Tweens::Value([this] { return barValue_; }, [this](float v) { SetBar(v); }, kBarEnd,
                              loadingDuration, img_sliderqg);
    // OutCirc runs fast at first and slows towards kBarEnd. The condition is set only on
    // completion, so a tick or a server time that comes earlier cannot enter the game.
    bar_->SetEase(eng::Ease::OutCirc).OnComplete([this] {
        isLoadingFinish = true;
        if (ReadyToEnter()) EnterGame();
    });
}

bool SplashView::ticked() const {
    return tick && tick->activeSelf();
}

void SplashView::boxClick() {
    if (!tick) return;
    tick->SetActive(!tick->activeSelf());
    if (!ticked()) UIMgr::GetView<Toast>()->OpenMsg(kTermsToast);
    // Ticking may be the last condition to be met; after unticking, ReadyToEnter is false and
    // nothing happens here.
    if (ReadyToEnter()) EnterGame();
}

void SplashView::openTermsOfService() {
    eng::Application::OpenURL(PageLinks::Get().termsOfUse);
}

void SplashView::SetTimeGet() {
    isTimeGet = true;
    if (ReadyToEnter()) EnterGame();
}

// The flag lets the exit run once, even if another condition handler fires later. The switch is
// read again, so the model holds the host's answer at entry, not the one from OnShow.
void SplashView::EnterGame() {
    if (entered_) return;
    entered_ = true;
    isOpenLuckyDogSystem = GameToPlatform::GetLuckyDogSwitch();
    GameModel::Instance().SetIsOpenLuckyDogSystem(isOpenLuckyDogSystem);
    GameToPlatform::EnterGame();
    Close();
    eng::World::Get().LoadScene("menu");
}

// Reports the whole seconds since the latest OnShow, which set time.
void SplashView::OnClose() {
    Utils::Upload103(AnalyticsEvent::kWelcome, {}, std::to_string(WholeSecondsSinceStart() - time));
}
