#pragma once
// The game's calls to the native host. Every operation is a synchronous call of a named host
// method; the ones whose outcome comes later first register a one-shot listener with the
// receiver (PlatformToGame). A failed call is logged and answers false, 0 or the empty text; the
// listener it registered is dropped, since no reply will come.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/bridge/platform_to_game.h"
#include "host/seam/host_value.h"

class NativeHost;

/// The languages the host tells apart.
enum class ELanguage { Other, English, German, Japanese, ChineseSimplified, ChineseTraditional };

class GameToPlatform {
  public:
    /// The host class, as the platform names it; the host object is its single instance.
    static constexpr std::string_view kHostClass =
        "com.vantorq.orbstrike.gameevent.GameEventHandler";
    using Listener = PlatformToGame::Listener;

    // --- used by the game --------------------------------------------------------------------
    /// Account data with the server time; the reply comes as ENotice::UserInfo.
    static void GetCredits(Listener action);
    static void GetCurrencyRate(Listener action);
    static void GetCashReward(Listener action);
    /// A rewarded video; false while an earlier video's reply is outstanding (host not called)
    /// or when the host call failed.
    static bool WatchVideo(Listener action);
    static void PlayFullAd(int totalLevel);
    static void ShowBanner(bool show);
    static void EnterGame();
    /// Whether the cash-reward programme is on.
    static bool GetLuckyDogSwitch();
    static void ShowLuckyDogDetail();
    static void ShowLuckyDogCashOut();
    /// True when the host opened its slot screen.
    static bool ShowLuckyDogSlot();
    /// The cash balance text of the reward programme.
    static std::string GetCreditsCash();
    static void Upload103(const std::string& operationCode, const std::string& statisticsObject,
                          const std::string& entrance, const std::string& tab,
                          const std::string& remark);
    static int GetVersionCode();
    static std::string GetVersionName();
    /// JSON: {"version": <latest version code>}.
    static std::string GetVersionCodeAB();
    /// JSON: {"variable_a":..., "variable_b":..., "variable_c":...}.
    static std::string GetLevelTargetAB();
    /// JSON: {"dealyTime": <seconds>}.
    static std::string GetCloseDelayTimeAB();
    static void QuitGame();

    // --- offered, not used by any screen -----------------------------------------------------
    static void GetDailyChallengeReward(int dailyChallengeId, Listener action);
    static bool IsLuckyDogReady();
    static bool IsLuckyDogSlotReady();
    static bool IsVideoHasLoad();
    static int GetFaildIndex();
    static int GetFirstQuizType();
    /// Asked once; the first non-empty answer is kept.
    static std::string GetDevicesInfo();
    static std::string GetTreasureData();
    static void AcceptPrivacy();
    static void DeletePrivacy();
    static void ShowInfoWidget();
    static void Share(const std::string& fileName);
    static void Demo1(int arg);
    /// Sends "de", "ja", "zh_TW", or "en" for every other language.
    static void ChangeLanguage(ELanguage lang);
    static void Upload59(const std::string&) {}
    static void OpenComment() {}
    static bool IsIphoneXMachine() { return false; }

    /// The host object: the instance of kHostClass, obtained on first use and kept.
    static std::shared_ptr<NativeHost> AppObject();
    /// Forgets the host object and the cached device text (the host was replaced).
    static void Forget();
    /// How the bridge shows the player a message of the message table (a key such as
    /// "request_pending"): the UI, which sits above the bridge, installs its toast here while it
    /// lives and removes it (an empty function) when it goes.
    static void SetMessageShower(std::function<void(const std::string& key)> show);

  private:
    /// Registers action under notice with the receiver; false when one waits already.
    static bool Listen(ENotice notice, Listener action);
    /// Calls the host; a failure, or a result of another kind than expected (a HostValue
    /// index), is logged and answered as a failed result.
    static HostResult Invoke(std::string_view methodName, const HostArgs& args,
                             std::optional<size_t> expected);
    static void InvokeAndroid(std::string_view methodName, const HostArgs& args = {});
    /// Calls a host method whose outcome comes as a reply under notice. When the call fails no
    /// reply will come, so the listener this call registered (if it did) is dropped. Returns
    /// whether the call went through.
    static bool InvokeWithReply(ENotice notice, bool registered, std::string_view methodName,
                                const HostArgs& args = {});
    static bool InvokeAndroidBool(std::string_view methodName, const HostArgs& args = {});
    static int InvokeAndroidInt(std::string_view methodName, const HostArgs& args = {});
    static std::string InvokeAndroidString(std::string_view methodName, const HostArgs& args = {});

    static inline std::string m_devicesInfo;
    static inline std::shared_ptr<NativeHost> appObject;
};
