#pragma once
// The desktop's stand-in for the phone host's cash-reward programme: each level's reward is
// cash (status 1, an amount in dollars) or, every third time, chips (status 2), paid from a
// daily budget of cash; once the day's budget cannot pay the next cash reward the answer is
// status 3 (today's rewards are used up) until the next calendar day. A win on the slot screen
// pays a small bonus at once, added to the next reward's amount (outside the day's budget).
// What was paid is kept in the host's own file, so the budget holds across runs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class CashProgramme {
  public:
    /// Cents as a dollar amount: 135 -> "1.35".
    static std::string Dollars(int64_t cents);
    /// The local calendar day, "YYYY-MM-DD".
    static std::string LocalDay();

    /// file: where the state lives (empty: in memory only); today: the calendar day.
    CashProgramme(std::filesystem::path file, int dailyBudgetCents,
                  std::function<std::string()> today = LocalDay);

    /// The payload of the next reward reply: "1:0.35", "2:120" or "3".
    std::string NextReward();
    /// Pays a slot win's bonus now; the next reward shows it (as cash, with its own amount).
    void PayBonus(int cents);

    /// Cash paid so far, all days together, in cents.
    int64_t earnedCents() const { return earnedCents_; }
    /// Cash paid today, in cents.
    int spentTodayCents();

    static constexpr const char* kFileName = "cash_programme.json";
    /// Cash amounts in cents, used in turn; chip amounts likewise.
    static constexpr int kCashCents[] = {35, 20, 50, 15, 25, 40};
    static constexpr int kChips[] = {120, 80, 200};

  private:
    void Load();
    void Save() const;
    void RollOver();

    std::filesystem::path file_;
    int budget_;
    std::function<std::string()> today_;
    std::string day_;
    int spentToday_ = 0;
    int64_t earnedCents_ = 0;
    int64_t rewards_ = 0;      // rewards given, all days
    int64_t cashRewards_ = 0;  // of them cash: the amounts go round in their own turn
    int pendingBonus_ = 0;     // paid by a slot win, not yet shown in a reward
};
