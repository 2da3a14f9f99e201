#pragma once
// The autoplay bot's purse: what it buys on the home screen between runs and when it spends a
// skill charge in the arena. It only names the button to press; the screens hand taps it.
//   Home: first every upgrade it can afford, cheapest first (fire power, then fire rate, then
//   coin value when prices tie); once a career, a press on one it cannot afford (as a player
//   tries); then one video for each skill whose button is ready.
//   Arena: a charge when the field is crowded, or when a charge has waited a while and a few
//   balls are up; the skill spent less often first (freeze on a tie), one skill at a time.
#include <cstdint>

namespace eng {
class GameObject;
}

class AutoplaySpending {
  public:
    /// The bot's purse (spending is off until the screens hand turns it on).
    static AutoplaySpending& Instance();
    bool enabled = false;

    /// The home screen came up: every choice starts afresh.
    void NewVisit();
    /// A video's answer is awaited: the home hand waits.
    static bool Busy();
    /// The next button to press on the home screen, or nullptr when nothing is left to buy.
    eng::GameObject* HomeButton();
    /// A skill button to press in the arena now, or nullptr.
    eng::GameObject* ArenaButton();

    /// Balls alive at once that make the field crowded.
    static constexpr int kCrowded = 6;
    /// Arena seconds between two charges spent.
    static constexpr float kSpendEvery = 5;
    /// Arena seconds after which a charge is spent on a field of kBusy balls or more.
    static constexpr float kHoldAtMost = 20;
    static constexpr int kBusy = 3;

  private:
    static const bool kResetRegistered;  // back as at start-up, out of the world
    /// The tab or the upgrade button that buys the cheapest affordable upgrade; nullptr: none.
    eng::GameObject* UpgradeButton();
    /// The tab or video button of a skill whose video is ready and not tried yet this visit.
    eng::GameObject* VideoButton();
    /// The tab or the upgrade button of the cheapest upgrade the coins cannot pay, once a
    /// career; nullptr when that press was made or every upgrade is capped.
    eng::GameObject* UnaffordableButton();

    int32_t coinsAtPress_ = -1;
    bool upgradesDone_ = false;
    bool triedVideo_[2] = {false, false};
    bool triedUnaffordable_ = false;
    double nextSpend_ = 0;
    double holdUntil_ = 0;
    int spent_[2] = {0, 0};  // charges spent this career: frozen, scattering
};
