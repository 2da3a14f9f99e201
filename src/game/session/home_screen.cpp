/*
 * Prepares the home screen on its first frame and answers its buttons. The first-frame code also
 * serves the arena, so the scene name picks the steps: "menu" gets the level, widgets, upgrade
 * button and guide, "main" only its banner. Buttons open a view by name, call the host or drive a
 * panel's animator. The switches keep no state here: a press changes DeviceSwitches and the icons
 * are then redrawn from it. Fields has to supply the click path before Initialize loads the sound.
 */
#include "game/session/home_screen.h"

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/utils.h"
#include "game/core/anim_params.h"
#include "game/core/res_mgr.h"
#include "game/core/run_stats.h"
#include "game/session/back_manage.h"
#include "game/session/device_switches.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/run_links.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"

namespace {

bool InHome() {
    return eng::World::Get().sceneName() == "menu";
}

void SetText(eng::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

/// A home button's view: the click is counted and the view opens. A view this build does not
/// have yet shows the "coming soon" toast instead, and no click is counted for it.
void OpenHomeView(std::string_view name, std::string_view tab) {
    // Tested before the upload, so a click that only brings up the toast stays out of the counts.
    if (!UIMgr::HasViewType(name)) {
        UIMgr::GetView<Toast>()->Open("coming_soon");
        return;
    }
    Utils::Upload103(AnalyticsEvent::kHomeClick, {}, tab);
    if (IView* view = UIMgr::GetView(name)) view->Open();
}

// Reads the animator's own parameter and inverts it, so one button both opens and closes the
// panel.
void FlipAppear(eng::Animator* panel) {
    if (panel) panel->SetBool(AnimParam::kAppear, !panel->GetBool(AnimParam::kAppear));
}

void SetAppear(eng::Animator* panel, bool on) {
    if (panel) panel->SetBool(AnimParam::kAppear, on);
}

/// Shows a switch's state on its icon; the picture is set only when it changes.
void ShowSwitch(eng::Image* icon, bool on, const std::string& onPicture,
                const std::string& offPicture) {
    if (!icon) return;
    const std::string& picture = on ? onPicture : offPicture;
    if (icon->spritePath() != picture) icon->SetSprite(picture);
}

}  // namespace

void HomeScreen::Fields(eng::FieldVisitor& v) {
    v.Refs("gameObjectArray", gameObjectArray);
    v.Ref("sound", sound);
    v.Ref("vibration", vibration);
    v.Field("soundOn", soundOn);
    v.Field("soundOff", soundOff);
    v.Field("vibrationOn", vibrationOn);
    v.Field("vibrationOff", vibrationOff);
    v.Ref("skinShop", skinShop);
    v.Ref("cannonsShop", cannonsShop);
    v.Ref("settingsPannel", settingsPannel);
    v.Ref("m_luckyMpney", m_luckyMpney);
    v.Ref("levelNumber", levelNumber);
    v.Field("click", clickPath_);
}

// With an empty path click stays null, and CLick then plays nothing.
void HomeScreen::Initialize() {
    if (!clickPath_.empty()) click = ResMgr::Instance().LoadAsset<eng::AudioClip>(clickPath_);
}

// The order matters inside the home branch: missing saved values get their defaults before the
// label and the run statistics read them.
void HomeScreen::FirstFrame() {
    // Called in either scene; it checks for the home screen itself.
    UpdateLuckyCard();
    ShowSwitches();
    if (InHome()) {
        Utils::Upload103(AnalyticsEvent::kHomeShow);
        GameToPlatform::ShowBanner(false);
        owner_.debugTools.Show(eng::Log::Enabled());
        // Zero stands for no level yet. It is saved as 1, so a first visit shows "Level 1" and not
        // "Level 0".
        if (SavedKeys::Get(SavedKeys::kLevel) == 0) SavedKeys::Set(SavedKeys::kLevel, 1);
        SetText(levelNumber, "Level " + std::to_string(SavedKeys::Get(SavedKeys::kLevel)));
        // Zero again means not yet set; a value saved on an earlier visit is kept.
        if (SavedKeys::Get(SavedKeys::kUnlookedSkins) == 0) {
            SavedKeys::Set(SavedKeys::kUnlookedSkins, 2);
            eng::PlayerPrefs::Flush();
        }
        SetBackGround();
        const bool lucky = GameModel::Instance().IsOpenLuckyDogSystem();
        // The same flag drives both ways, so widgets left active in the scene are hidden while the
        // programme is off.
        for (eng::GameObject* widget : gameObjectArray) {
            if (widget) widget->SetActive(lucky);
        }
        eng::PlayerPrefs::Flush();
        owner_.upgrades.InitUpgradeBtn();
        // ShowSkillGuide is read here as a number, not as a command to show anything: 0 starts the
        // guide.
        if (PlayerPrefsMgr::Instance().ShowSkillGuide() == 0) owner_.guide.Start();
        RunStats::Get().level = SavedKeys::Get(SavedKeys::kLevel);
    }
    // Outside the home branch because the two scenes exclude each other: the menu hides the banner
    // and the arena shows it.
    if (eng::World::Get().sceneName() == "main") GameToPlatform::ShowBanner(true);
    eng::PlayerPrefs::Flush();
}

// Does nothing when the scene has no BackManage.
void HomeScreen::SetBackGround() {
    if (BackManage* back = BackManage::Instance())
        back->Wear(PlayerPrefsMgr::Instance().CurBackGround());
}

void HomeScreen::UpdateLuckyCard() {
    if (InHome()) SetText(m_luckyMpney, GameToPlatform::GetCreditsCash());
}

// --- home buttons --------------------------------------------------------------------------

void HomeScreen::OnClickSetting() {
    OpenHomeView("SettingView", HomeClickTab::kSettings);
}

// Skips OpenHomeView, since help is reached through a link that may be unset; both events are sent
// even then.
void HomeScreen::OnClickHelp() {
    Utils::Upload103(AnalyticsEvent::kHomeClick, {}, HomeClickTab::kHelp);
    Utils::Upload103(AnalyticsEvent::kHelpShow, {}, HelpShowTab::kHelpButton);
    if (RunLinks::Get().openHelp) RunLinks::Get().openHelp();
}

void HomeScreen::OnClickBackGroud() {
    OpenHomeView("BackgroundShop", HomeClickTab::kBackgroundShop);
}

void HomeScreen::OnClickCanond() {
    OpenHomeView("CannonShop", HomeClickTab::kCannonShop);
}

void HomeScreen::OnClickCashOut() {
    Utils::Upload103(AnalyticsEvent::kHomeClick, {}, HomeClickTab::kCashOut);
    GameToPlatform::ShowLuckyDogCashOut();
}

void HomeScreen::OnClickLuckyCard() {
    Utils::Upload103(AnalyticsEvent::kLuckyDay, {}, LuckyDayTab::kRewardCard);
    GameToPlatform::ShowLuckyDogDetail();
    Utils::Upload103(AnalyticsEvent::kHomeClick, {}, HomeClickTab::kRewardCard);
}

// Flips, unlike the shop panels below, which have separate open and close calls and can be called
// twice with the same result.
void HomeScreen::Settings() {
    FlipAppear(settingsPannel);
}

// The drop-down's switches are the settings dialog's: the same saved keys, the same effect.
void HomeScreen::Sound() {
    DeviceSwitches::ToggleSound();
    ShowSwitches();
}

void HomeScreen::Vibration() {
    DeviceSwitches::ToggleVibration();
    ShowSwitches();
}

// Run on the first frame and after each toggle, so the icons show what DeviceSwitches reports and
// not what the press was meant to do.
void HomeScreen::ShowSwitches() {
    ShowSwitch(sound, DeviceSwitches::SoundOn(), soundOn, soundOff);
    ShowSwitch(vibration, DeviceSwitches::VibrationOn(), vibrationOn, vibrationOff);
}

void HomeScreen::SkinShopAppear() {
    SetAppear(skinShop, true);
}

void HomeScreen::SkinShopDisappear() {
    SetAppear(skinShop, false);
}

void HomeScreen::CannonsShopAppear() {
    SetAppear(cannonsShop, true);
}

void HomeScreen::CannonsShopDisappear() {
    SetAppear(cannonsShop, false);
}

// The source belongs to the game manager, so its clip is set again before each play in case
// another sound was put there.
void HomeScreen::CLick() {
    eng::AudioSource* source = owner_.soundAudio;
    if (!source || !click) return;
    source->SetClip(click);
    source->Play();
}
