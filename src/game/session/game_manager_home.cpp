// The game manager's session side: the upgrade keys' starting values, the home screen (level,
// coins, cash widgets, background, the skill guide), the home buttons, the start of a run with
// the fade into the arena, the end of a lost run and the revive, and the debug tools.
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bridge/analytics_events.h"
#include "game/bridge/game_to_platform.h"
#include "game/bridge/utils.h"
#include "game/core/anim_params.h"
#include "game/core/desktop_prefs.h"
#include "game/core/number_text.h"
#include "game/core/res_mgr.h"
#include "game/core/run_stats.h"
#include "game/core/value_text.h"
#include "game/session/back_manage.h"
#include "game/session/device_switches.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/session/level_generator.h"
#include "game/session/run_links.h"
#include "game/storage/player_prefs_mgr.h"
#include "game/storage/saved_keys.h"
#include "game/ui/toast.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_mgr.h"

namespace {

// The same component runs in the arena too, so home-only work asks this first.
bool InHome() {
    return eng::World::Get().sceneName() == "menu";
}

void SetText(eng::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

/// Opens a view that a later part of the game supplies, by its class name.
void OpenByName(const char* name) {
    if (IView* view = UIMgr::GetView(name)) view->Open();
}

/// A home button's view: the click is counted and the view opens. A view this build does not
/// have yet shows the "coming soon" toast instead, and no click is counted for it.
void OpenHomeView(std::string_view name, std::string_view tab) {
    if (!UIMgr::HasViewType(name)) {
        UIMgr::GetView<Toast>()->Open("coming_soon");
        return;
    }
    Utils::Upload103(AnalyticsEvent::kHomeClick, {}, tab);
    if (IView* view = UIMgr::GetView(name)) view->Open();
}

void FlipAppear(eng::Animator* panel) {
    // Flips the animator's own parameter instead of a separate flag, so the two cannot disagree
    // after another caller has set it.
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
    // UpdateData comes through here every physics step, so the comparison saves setting the same
    // sprite again and again.
    if (icon->spritePath() != picture) icon->SetSprite(picture);
}

}  // namespace

std::shared_ptr<eng::Tween> GameManager::Pulse(eng::GameObject* target) {
    if (!target) return nullptr;
    // The pulse is relative to the scale the object has now: 2 swings to 2.3 and back. Calling
    // this in the middle of a pulse would take the enlarged scale as the new base.
    const eng::Vec3 s = target->transform().localScale();
    auto tween = eng::Tweens::Scale(target, {s.x * 1.15f, s.y * 1.15f, s.z}, 0.5f);
    tween->SetEase(eng::Ease::Flash).SetLoops(-1, eng::LoopType::Yoyo);
    return tween;
}

void GameManager::HomeFields(eng::FieldVisitor& v) {
    v.Ref("mask", mask);
    v.Ref("iconimg", iconimg);
    v.Ref("upGradeBtn", upGradeBtn);
    v.Ref("upgradePrice", upgradePrice);
    v.Refs("gameObjectArray", gameObjectArray);
    v.Ref("pause", pause);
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
    v.Ref("textMoney", textMoney);
    v.Ref("textScore", textScore);
    v.Ref("fireSpeed", fireSpeed);
    v.Ref("firePower", firePower);
    v.Ref("coinsPower", coinsPower);
    v.Ref("notEnoughMoney", notEnoughMoney);
    v.Ref("gameOverScoreText", gameOverScoreText);
    v.Ref("percentPassedLevel", percentPassedLevel);
    // Only the path comes from the scene. Initialize loads the clip from it, so the fields must be
    // filled before Initialize runs.
    v.Field("click", clickPath_);
    v.Ref("inputField_coins", inputField_coins);
    v.Ref("inputField_levels", inputField_levels);
    v.Ref("coinBtn", coinBtn);
    v.Field("curType", curType);
}

// --- creation and first frame --------------------------------------------------------------

void GameManager::Initialize() {
    uSpeed = true;
    // The saved prices must already have their starting values here, or the panel would open with
    // prices of 0.
    priceForCoins = SavedKeys::Get(SavedKeys::kPCoins);
    priceForSpeed = SavedKeys::Get(SavedKeys::kPSpeed);
    priceForPower = SavedKeys::Get(SavedKeys::kPPower);
    SetText(upgradePrice, std::to_string(priceForSpeed));
    SetText(fireSpeed, FloatText(SavedKeys::Get(SavedKeys::kISpeed)));
    // The two texts above were written past the change trackers. Forgetting what was last shown
    // lets UpdateData write them again in its own form, such as "12 per second" for the speed.
    shownPrice_.Forget();
    shownSpeed_.Forget();
    // Fire speed is the upgrade on offer until another one is picked.
    pUpgrade = priceForSpeed;
    if (!clickPath_.empty()) click = ResMgr::Instance().LoadAsset<eng::AudioClip>(clickPath_);
}

void GameManager::FirstFrameHome() {
    UpdateLuckyCard();
    ShowSwitches();
    if (InHome()) {
        Utils::Upload103(AnalyticsEvent::kHomeShow);
        GameToPlatform::ShowBanner(false);
        // The debug inputs follow the log switch: with logging off, the coin button and the coin
        // input are hidden.
        const bool debug = eng::Log::Enabled();
        if (coinBtn) coinBtn->SetActive(debug);
        if (inputField_coins) inputField_coins->gameObject()->SetActive(debug);
        // A level of 0 means none was saved yet. It becomes 1 before the label below and the run
        // statistics read it.
        if (SavedKeys::Get(SavedKeys::kLevel) == 0) SavedKeys::Set(SavedKeys::kLevel, 1);
        SetText(levelNumber, "Level " + std::to_string(SavedKeys::Get(SavedKeys::kLevel)));
        if (SavedKeys::Get(SavedKeys::kUnlookedSkins) == 0) {
            SavedKeys::Set(SavedKeys::kUnlookedSkins, 2);
            eng::PlayerPrefs::Flush();
        }
        SetBackGround();
        const bool lucky = GameModel::Instance().IsOpenLuckyDogSystem();
        for (eng::GameObject* widget : gameObjectArray) {
            if (widget) widget->SetActive(lucky);
        }
        eng::PlayerPrefs::Flush();
        InitUpgradeBtn();
        // StartSkillGuide sets this flag to 1, so the guide opens on one home visit only.
        if (PlayerPrefsMgr::Instance().ShowSkillGuide() == 0) StartSkillGuide();
        RunStats::Get().level = SavedKeys::Get(SavedKeys::kLevel);
    }
    // Home has hidden the banner above and the arena shows it; a scene with another name leaves it
    // as it is.
    if (eng::World::Get().sceneName() == "main") GameToPlatform::ShowBanner(true);
    eng::PlayerPrefs::Flush();
}

void GameManager::StartSkillGuide() {
    Utils::Upload103(AnalyticsEvent::kGuideSkill);
    if (mask) mask->SetActive(true);
    // Saved as the guide opens, not when it is finished, so a player who leaves halfway does not
    // get it again.
    PlayerPrefsMgr::Instance().SetShowSkillGuide(1);
    // Pulse returns null for a missing target, so each of these three handles can be null.
    tweener1 = Pulse(upGradeBtn ? upGradeBtn->gameObject() : nullptr);
    tweener2 = Pulse(upgradePrice ? upgradePrice->gameObject() : nullptr);
    tweener3 = Pulse(iconimg ? iconimg->gameObject() : nullptr);
}

void GameManager::SetBackGround() {
    int index = PlayerPrefsMgr::Instance().CurBackGround();
    if (index < 0) index = 0;  // no background worn yet: the first one
    BackManage* back = BackManage::Instance();
    if (!back) return;
    // If the texture does not load, the picture already shown stays, but ShowBackdrop still
    // receives the index.
    if (auto texture =
            ResMgr::Instance().LoadAsset<eng::Texture>("Skins/skin_" + std::to_string(index))) {
        back->Set(texture);
    }
    BackManage::ShowBackdrop(index);
}

// --- every physics step, focus and quit ----------------------------------------------------

void GameManager::UpdateData() {
    // Runs every physics step: each text is rebuilt only when the number behind it changed.
    ShowSwitches();  // the settings dialog may have turned one
    if (shownScore_.Changed(textScore, score)) SetText(textScore, std::to_string(score));
    if (shownMoney_.Changed(textMoney, amountOfCoins)) {
        SetText(textMoney, CoinText(amountOfCoins));
    }
    // The upgrade panel's labels.
    static constexpr const char* kPriceKeys[] = {"pSpeed", "pPower", "pCoins"};
    // 1, 2 and 3 pick "pSpeed", "pPower" and "pCoins". Any other curType keeps the key chosen
    // before.
    if (curType >= 1 && curType <= 3) curTextType = kPriceKeys[curType - 1];
    // Packs balance and price into one number so that a change in either is seen by a single
    // comparison: 3 coins and a price of 200 give 3 * 2^32 + 200 = 12884902088. The unsigned cast
    // keeps a negative price from spreading its sign bits into the coin half.
    const int64_t purchaseState =
        (static_cast<int64_t>(amountOfCoins) << 32) ^ static_cast<uint32_t>(pUpgrade);
    // The maximum is looked up again only when balance, price or upgrade type moved. The type is
    // compared separately because two upgrades can cost the same at the same balance.
    if (cappedFor_.Changed(nullptr, purchaseState) || cappedType_ != curTextType) {
        cappedType_ = curTextType;
        capped_ = PlayerPrefsMgr::Instance().GetPropertyIsMAX(curTextType);
    }
    const bool capped = capped_;
    // INT64_MIN stands for "MAX" and cannot equal a 32-bit price, so entering or leaving the
    // capped state always counts as a change.
    if (shownPrice_.Changed(upgradePrice, capped ? INT64_MIN : pUpgrade)) {
        SetText(upgradePrice, capped ? std::string("MAX") : CoinText(pUpgrade));
    }
    // Repeated every step while capped, so hiding this object elsewhere lasts only until the next
    // step.
    if (capped && notEnoughMoney) notEnoughMoney->SetActive(true);
    // Rounded before the comparison: a move from 12.0 to 12.4 still shows 12 and rebuilds nothing.
    const auto speed = static_cast<long long>(std::nearbyint(SavedKeys::Get(SavedKeys::kISpeed)));
    if (shownSpeed_.Changed(fireSpeed, speed)) {
        SetText(fireSpeed, std::to_string(speed) + " per second");
    }
    const int power = SavedKeys::Get(SavedKeys::kIPower);
    if (shownPower_.Changed(firePower, power)) SetText(firePower, std::to_string(power) + " %");
    const int coins = SavedKeys::Get(SavedKeys::kICoins);
    if (shownCoins_.Changed(coinsPower, coins)) SetText(coinsPower, std::to_string(coins) + " %");
}

double GameManager::ConvertToThousands(int32_t amount) {
    // Exact decimal rounding on the integer: thousandths to tenths, halves to even.
    const int64_t a = amount;
    // The 64-bit copy matters here: negating the lowest int32_t would overflow in 32 bits.
    const int64_t magnitude = a < 0 ? -a : a;
    int64_t tenths = magnitude / 100;
    const int64_t rest = magnitude % 100;
    // 1250 splits into 12 tenths and rest 50; 12 is even, so it stays 1.2. 1350 gives 13 and 50;
    // 13 is odd, so it becomes 1.4. 1251 has rest 51 and goes up to 1.3.
    if (rest > 50 || (rest == 50 && tenths % 2 == 1)) ++tenths;
    const double value = static_cast<double>(tenths) / 10.0;
    return a < 0 ? -value : value;
}

std::string GameManager::CoinText(int32_t amount) {
    // Negative amounts also take this branch and are written out in full. There is no unit above
    // "k": 999999 rounds to 1000 thousands.
    if (amount < 1000) return std::to_string(amount);
    return ValueText::FromDouble(ConvertToThousands(amount)) + "k";
}

void GameManager::UpdateLuckyCard() {
    // Runs on the first frame and whenever focus returns, so the cash text is fetched anew when
    // the player comes back to the window.
    if (InHome()) SetText(m_luckyMpney, GameToPlatform::GetCreditsCash());
}

void GameManager::OnApplicationFocus(bool focus) {
    if (focus) UpdateLuckyCard();
    if (!focus && DesktopPrefs::FocusPause()) PauseForFocusLoss();
}

void GameManager::PauseForFocusLoss() {
    // Only a running arena with no dialog up: a defeat or a pass already waits for the player.
    if (!pause || !pause->activeInHierarchy() || eng::World::Get().sceneName() != "main") return;
    // An open view blocks the pause, so losing focus does not put the pause dialog over another
    // one.
    UIMgr* ui = UIMgr::Instance();
    if (!ui || ui->currentView()) return;
    PauseOrBeiginGame();
}

void GameManager::OnApplicationQuit() {
    eng::PlayerPrefs::Flush();
}

// --- start, game over, revive --------------------------------------------------------------

eng::Routine GameManager::ChangeLevel(std::string levelName) {
    // fadeAndLoad must be linked before a run can start, since it is called without a test.
    return RunLinks::Get().fadeAndLoad(std::move(levelName));
}

void GameManager::StartGame() {
    // A second press returns before the upload as well, so one start counts as one click.
    if (starting_) return;  // the fade is already under way
    starting_ = true;
    StartCoroutine(ChangeLevel("main"));
    Utils::Upload103(AnalyticsEvent::kHomeClick, {}, HomeClickTab::kPlay);
}

void GameManager::GameOver() {
    // This leaves before runOver_ is set, so in an endless run every call adds a defeat.
    if (endlessRun) {
        // Measurement runs: the defeat is counted and play goes on.
        ++RunStats::Get().defeats;
        return;
    }
    // Balls that touch the cannon while the defeat is being handled change nothing.
    if (runOver_) return;
    // Set before the arena is cleared and the dialog opens, so a further call caused by those
    // steps returns at once.
    runOver_ = true;
    if (destroyAllBalls) destroyAllBalls->SetActive(true);
    SetText(gameOverScoreText, std::to_string(score));
    const std::string level = "LEVEL " + std::to_string(SavedKeys::Get(SavedKeys::kLevel));
    const LevelGenerator* generator = LevelGenerator::instance();
    // The progress handed to the dialog is the level bar's fill, or 0 when there is no generator
    // or bar to read.
    const float value = generator && generator->content ? generator->content->fillAmount : 0.0f;
    // Counted and flushed before the dialog opens, so the game stays counted if the player closes
    // the application there. ReLive does not take it back: a revived run that is lost again counts
    // twice.
    SavedKeys::Set(SavedKeys::kNumberOfPlayedGames,
                   SavedKeys::Get(SavedKeys::kNumberOfPlayedGames) + 1);
    eng::PlayerPrefs::Flush();
    ++RunStats::Get().defeats;
    UpdateRunStats();
    if (RunLinks::Get().openDieDialog)
        RunLinks::Get().openDieDialog(level, std::to_string(score), value);
}

void GameManager::ReLive() {
    if (RunLinks::Get().forgetAliveBalls) RunLinks::Get().forgetAliveBalls();
    if (destroyAllBalls) destroyAllBalls->SetActive(false);
    // Lowered only after the balls are forgotten and the clearing object is off, so the defeat
    // guard holds during the reset. From here the next touch can end the run again; the score is
    // left alone.
    runOver_ = false;
    ++RunStats::Get().revives;
}

// --- home buttons --------------------------------------------------------------------------

void GameManager::OnClickSetting() {
    OpenHomeView("SettingView", HomeClickTab::kSettings);
}

void GameManager::OnClickHelp() {
    // One press is reported as two events, a home click and a help view, and both go out even when
    // no help screen is linked.
    Utils::Upload103(AnalyticsEvent::kHomeClick, {}, HomeClickTab::kHelp);
    Utils::Upload103(AnalyticsEvent::kHelpShow, {}, HelpShowTab::kHelpButton);
    if (RunLinks::Get().openHelp) RunLinks::Get().openHelp();
}

void GameManager::OnClickBackGroud() {
    OpenHomeView("BackgroundShop", HomeClickTab::kBackgroundShop);
}

void GameManager::OnClickCanond() {
    OpenHomeView("CannonShop", HomeClickTab::kCannonShop);
}

void GameManager::OnClickCashOut() {
    Utils::Upload103(AnalyticsEvent::kHomeClick, {}, HomeClickTab::kCashOut);
    GameToPlatform::ShowLuckyDogCashOut();
}

void GameManager::OnClickLuckyCard() {
    Utils::Upload103(AnalyticsEvent::kLuckyDay, {}, LuckyDayTab::kRewardCard);
    GameToPlatform::ShowLuckyDogDetail();
    Utils::Upload103(AnalyticsEvent::kHomeClick, {}, HomeClickTab::kRewardCard);
}

void GameManager::PauseOrBeiginGame() {
    OpenByName("PauseDialog");
}

void GameManager::Settings() {
    FlipAppear(settingsPannel);
}

// The drop-down's switches are the settings dialog's: the same saved keys, the same effect.
void GameManager::Sound() {
    DeviceSwitches::ToggleSound();
    // Updates the icon at once instead of waiting for the next physics step.
    ShowSwitches();
}

void GameManager::Vibration() {
    DeviceSwitches::ToggleVibration();
    ShowSwitches();
}

void GameManager::ShowSwitches() {
    // Both states are read from the saved keys on each call and not kept here, so a switch turned
    // in the settings dialog shows up too.
    ShowSwitch(sound, DeviceSwitches::SoundOn(), soundOn, soundOff);
    ShowSwitch(vibration, DeviceSwitches::VibrationOn(), vibrationOn, vibrationOff);
}

void GameManager::SkinShopAppear() {
    SetAppear(skinShop, true);
}

void GameManager::SkinShopDisappear() {
    SetAppear(skinShop, false);
}

void GameManager::CannonsShopAppear() {
    SetAppear(cannonsShop, true);
}

void GameManager::CannonsShopDisappear() {
    SetAppear(cannonsShop, false);
}

void GameManager::CLick() {
    // soundAudio is created in Start, so a click before the first frame is silent, as is one
    // without a loaded clip.
    if (!soundAudio || !click) return;
    soundAudio->SetClip(click);
    soundAudio->Play();
}

// --- debug tools ---------------------------------------------------------------------------

void GameManager::SetUserCoins() {
    if (!inputField_coins) return;
    const std::optional<int32_t> coins = ValueText::ToInt(inputField_coins->text());
    // Refuses text that gives no number and negative balances; 0 is accepted and empties the
    // purse.
    if (!coins || *coins < 0) return;
    SavedKeys::Set(SavedKeys::kAmountOfCoins, *coins);
    eng::PlayerPrefs::Flush();
    // The labels and the upgrade panel use the working copy, so without this they would go on
    // showing the old balance until the next load.
    amountOfCoins = SavedKeys::Get(SavedKeys::kAmountOfCoins);
    InitUpgradeBtn();
}

bool GameManager::SaveDebugLevel(int n) {
    if (n < 1) return false;
    if (n == 1) {
        SavedKeys::Set(SavedKeys::kLevel, 1);
        SavedKeys::Set(SavedKeys::kHarderLevel, 30);
        // Level 1 is not the formula's first step: that would give the same target of 30, but a
        // ball bound of 8 instead of 0.
        SavedKeys::Set(SavedKeys::kHarderBalls, 0);
    } else {
        // Level 5 gives 1.25^4 = 2.4414, so the target is 73.24, saved as 73, and the ball bound
        // is 19.53, saved as 20.
        const float growth = std::pow(1.25f, static_cast<float>(n - 1));
        auto rounded = [](float v) {
            // The limit as a float is 2^31, so any value below it fits the cast. The target
            // reaches this cap at level 83.
            return v >= 2147483647.0f ? INT32_MAX : static_cast<int32_t>(std::nearbyint(v));
        };
        SavedKeys::Set(SavedKeys::kLevel, n);
        SavedKeys::Set(SavedKeys::kHarderLevel, rounded(growth * 30.0f));
        SavedKeys::Set(SavedKeys::kHarderBalls, rounded(growth * 8.0f));
    }
    eng::PlayerPrefs::Flush();
    return true;
}

void GameManager::SetLevel() {
    if (!inputField_levels) return;
    const std::optional<int32_t> n = ValueText::ToInt(inputField_levels->text());
    // The label changes only after the save has accepted the level, so it cannot show a number
    // that was refused.
    if (!n || !SaveDebugLevel(*n)) return;
    SetText(levelNumber, "Level " + std::to_string(*n));
}

void GameManager::DelteteAllPlayerPrefs() {
    PlayerPrefsMgr::Instance().CleanRecord();
    eng::PlayerPrefs::Flush();
    // Fields read at start, such as amountOfCoins, still hold the old values after the wipe;
    // quitting discards them.
    eng::Application::Quit();
}
