#pragma once
// The desktop's stand-in for the phone host's slot screen: three reels that spin and stop one
// after another on symbols drawn from the host's own random numbers, a result line, and a close
// button once they stand; it closes by itself a few seconds after the result. A win earns a
// small bonus, which the host's programme pays. Real time, like the ads.
#include <array>
#include <cstdint>
#include <random>

class SlotOverlay {
  public:
    /// Reel symbols, in the order of the strip every reel carries.
    enum Symbol { Seven, Cherry, Bell, Bar, Star, Cash, kSymbolCount };
    static constexpr const char* kPictures[kSymbolCount] = {"UI/slot_seven", "UI/slot_cherry",
                                                            "UI/slot_bell",  "UI/slot_bar",
                                                            "UI/slot_star",  "UI/slot_cash"};
    /// When each reel stops, seconds after opening.
    static constexpr std::array<float, 3> kStops = {1.2f, 1.7f, 2.2f};
    /// How long the result stays before the screen closes by itself.
    static constexpr float kResultSeconds = 3.0f;
    /// Symbols a spinning reel passes each second.
    static constexpr float kSpeed = 14.0f;

    /// Opens the screen with a new spin; false while one shows.
    bool Open();
    /// What a step should sound like: a tick when the last reel passes a symbol, and the reels
    /// that came to a stop in it.
    struct Sounds {
        bool tick = false;
        int stops = 0;
    };
    /// Advances by dt seconds; closes the screen when its time is up.
    Sounds Update(float dt);
    /// The close button (or the back key): only once the reels stand.
    void Close();

    bool visible() const { return visible_; }
    bool stopped() const { return visible_ && elapsed_ >= kStops.back(); }
    /// Where reel i stands, in symbols along its strip (fractional while it spins).
    float position(int reel) const;
    Symbol result(int reel) const { return result_[reel]; }
    /// "JACKPOT!", "BIG WIN!", "WIN!" or "SO CLOSE!", once the reels stand; empty before.
    const char* resultText() const;
    /// Whole seconds before the screen closes by itself (once the reels stand).
    int secondsLeft() const;
    /// The bonus of this spin's result in cents: 100 for a jackpot, 25 for a big win, 10 for
    /// a win, 0 otherwise (and before the reels stand).
    int bonusCents() const;
    /// The bonus once per spin, as soon as the reels stand (even if the screen has closed
    /// since); 0 otherwise.
    int TakeBonus();

  private:
    std::mt19937 random_{20261225u};
    std::array<Symbol, 3> result_{};
    bool visible_ = false;
    bool bonusDue_ = false;
    float elapsed_ = 0;
};
