#pragma once
// The loading scene's manager: shows the splash screen and asks the host for the account data,
// which carries the server's clock. It retries every second until a readable answer arrives,
// then asks for the currency rate; when that answers it runs the first-install set-up, syncs the
// clock, tells the splash screen the time has come and reads the close-delay A/B value.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/core/message_names.h"

class SplashView;

class LoadingMgr : public eng::Component {
    ORB_COMPONENT(LoadingMgr)
    ORB_MESSAGES(LoadingMgr, {Message::kRequestCredits, &LoadingMgr::RequestCredits})
  public:
    /// Coins of a fresh install while logging is on (the debug mode).
    static constexpr int kDebugCoins = 10000000;
    /// Seconds between two credit requests.
    static constexpr float kRetrySeconds = 1;
    /// Close delays above this (seconds) from the host are refused.
    static constexpr float kLongestCloseDelay = 60;

    SplashView* _splashView = nullptr;

    void Start() override;

    /// Asks the host for the account data.
    void RequestCredits();
    /// The account data arrived.
    void OnCredits(const std::string& msg);
    /// The currency rate arrived (its text is not read).
    void OnCurrencyRate();

    /// The first start of a fresh install: the version code, the coins, the first background
    /// and cannon unlocked and worn. Does nothing on later starts.
    static void FirstInstallSetUp();
    /// Reads the close-delay A/B value into the UI manager.
    static void ReadCloseDelayAB();
    /// The server time of the account data ("timestamp", milliseconds since 1970 UTC).
    static std::optional<int64_t> ServerMillis(const std::string& credits);

  private:
    void RetryLater(const std::string& why);
    std::optional<int64_t> serverMillis_;
};
