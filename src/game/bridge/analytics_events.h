#pragma once
// Every analytics event the game sends, and the fixed entrance and tab texts that tell its
// cases apart, so that all senders spell them alike. Sent through Utils::Upload103 (the
// generic video's event through Utils::UploadWithDate).
#include <string_view>

namespace AnalyticsEvent {
inline constexpr std::string_view kEnter = "bs_enter";      // first focus of the process
inline constexpr std::string_view kLaunch = "bs_launch";    // every focus
inline constexpr std::string_view kWelcome = "bs_welcome";  // tab: seconds on the splash
inline constexpr std::string_view kHomeShow = "bs_home_show";
inline constexpr std::string_view kHomeClick = "bs_home_click";  // tab: HomeClickTab
inline constexpr std::string_view kHelpShow = "bs_help_show";    // tab: HelpShowTab
inline constexpr std::string_view kGuideSkill = "bs_guide_skill";
inline constexpr std::string_view kSkill = "bs_skill";                 // entrance: SkillEntrance
inline constexpr std::string_view kPropsClick = "bs_props_click";      // tab: SkillTab
inline constexpr std::string_view kVideoTrigger = "bs_video_trigger";  // tab: VideoTab
inline constexpr std::string_view kVideoShow = "bs_video_show";        // tab: VideoTab
inline constexpr std::string_view kAdVideoTrigger = "cc_ad_vtrigger";  // generic video reply
inline constexpr std::string_view kContinueShow = "bs_continue_show";
inline constexpr std::string_view kContinueClick = "bs_continue_click";  // tab: ContinueClickTab
inline constexpr std::string_view kLevelPass = "bs_level_pass";  // background no., cannon no.
inline constexpr std::string_view kLevelPassAll = "bs_level_pass_all";  // tab: saved level
inline constexpr std::string_view kPassShow = "bs_pass_show";           // entrance: PassDialog
inline constexpr std::string_view kPassClick = "bs_pass_click";         // PassClickTab
inline constexpr std::string_view kLuckyDay = "bs_luckyday";            // tab: LuckyDayTab
inline constexpr std::string_view kNetworkError = "bs_network_error";
inline constexpr std::string_view kSpinShow = "bs_spin_show";
inline constexpr std::string_view kSpinClick = "bs_spin_click";        // tab: SpinClickTab
inline constexpr std::string_view kWeaponUnlock = "bs_weapon_unlock";  // tab: cannon number
inline constexpr std::string_view kRateShow = "bs_rate_show";          // tab: RateShowTab
inline constexpr std::string_view kRateClick = "bs_rate_click";        // tab: RateClickTab
inline constexpr std::string_view kFeedback = "bs_feedback";           // tab: the player's text
inline constexpr std::string_view kSettingsShow = "bs_settings_show";
inline constexpr std::string_view kSettingsClick = "bs_settings_click";  // tab: SettingsClickTab
inline constexpr std::string_view kQuit = "bs_quit";                     // tab: seconds since start
inline constexpr std::string_view kCash = "bs_cash";                     // tab: cash balance text
inline constexpr std::string_view kCoin = "bs_coin";                     // tab: coins in the purse
}  // namespace AnalyticsEvent

namespace HomeClickTab {
inline constexpr std::string_view kPlay = "1";
inline constexpr std::string_view kSettings = "2";
inline constexpr std::string_view kHelp = "3";
inline constexpr std::string_view kBackgroundShop = "4";
inline constexpr std::string_view kCannonShop = "5";
inline constexpr std::string_view kCashOut = "6";
inline constexpr std::string_view kFireRateUpgrade = "8";
inline constexpr std::string_view kFirePowerUpgrade = "9";
inline constexpr std::string_view kCoinValueUpgrade = "10";
inline constexpr std::string_view kRewardCard = "11";
}  // namespace HomeClickTab

namespace HelpShowTab {
inline constexpr std::string_view kArenaIntro = "1";
inline constexpr std::string_view kHelpButton = "2";
}  // namespace HelpShowTab

/// bs_skill is sent three times at a level start, one per upgrade, its counter as the tab.
namespace SkillEntrance {
inline constexpr std::string_view kFireRate = "1";
inline constexpr std::string_view kFirePower = "2";
inline constexpr std::string_view kCoinValue = "3";
}  // namespace SkillEntrance

/// bs_props_click: which skill was used.
namespace SkillTab {
inline constexpr std::string_view kScattering = "1";
inline constexpr std::string_view kFrozen = "2";
}  // namespace SkillTab

/// bs_video_trigger and bs_video_show: what the video is for.
namespace VideoTab {
inline constexpr std::string_view kRevive = "1";
inline constexpr std::string_view kScattering = "2";
inline constexpr std::string_view kFrozen = "3";
}  // namespace VideoTab

namespace ContinueClickTab {
inline constexpr std::string_view kWatchVideo = "1";
inline constexpr std::string_view kBackHome = "2";
}  // namespace ContinueClickTab

/// bs_pass_show entrance, and bs_pass_click entrance of the cash-reward dialog.
namespace PassDialog {
inline constexpr std::string_view kPlain = "1";
inline constexpr std::string_view kCashReward = "2";
}  // namespace PassDialog

/// bs_pass_click tabs: the plain dialog's (empty entrance) and the cash-reward dialog's
/// (entrance PassDialog::kCashReward).
namespace PassClickTab {
inline constexpr std::string_view kPlainNextLevel = "4";
inline constexpr std::string_view kPlainBackHome = "5";
inline constexpr std::string_view kCashContinue = "1";
inline constexpr std::string_view kCashNextLevel = "2";
inline constexpr std::string_view kCashTryAgain = "3";
}  // namespace PassClickTab

namespace LuckyDayTab {
inline constexpr std::string_view kRewardCard = "1";
inline constexpr std::string_view kCashNextLevel = "2";
}  // namespace LuckyDayTab

namespace SpinClickTab {
inline constexpr std::string_view kSpin = "1";
inline constexpr std::string_view kGiveUp = "2";
}  // namespace SpinClickTab

namespace RateShowTab {
inline constexpr std::string_view kRating = "1";
inline constexpr std::string_view kFeedback = "2";
}  // namespace RateShowTab

namespace RateClickTab {
inline constexpr std::string_view kRatingYes = "1";
inline constexpr std::string_view kRatingNo = "2";
inline constexpr std::string_view kFeedbackYes = "3";
inline constexpr std::string_view kFeedbackNo = "4";
}  // namespace RateClickTab

namespace SettingsClickTab {
inline constexpr std::string_view kSound = "1";
inline constexpr std::string_view kVibration = "2";
inline constexpr std::string_view kUpdateCheck = "3";
inline constexpr std::string_view kPrivacy = "4";
inline constexpr std::string_view kTerms = "5";
inline constexpr std::string_view kClose = "6";
}  // namespace SettingsClickTab
