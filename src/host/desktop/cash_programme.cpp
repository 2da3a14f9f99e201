/*
 * Picks the answer to each reward request and keeps the running sums in a small JSON file. The
 * constructor loads that file; NextReward and PayBonus then change the counters in memory and save
 * whenever a reward or bonus is given. RollOver runs before the day's sum is used, so the budget
 * refills on the first request of a new day without a timer.
 */
#include "host/desktop/cash_programme.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

std::string CashProgramme::Dollars(int64_t cents) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    return buf;
}
std::string CashProgramme::LocalDay() {
    const std::time_t now = std::chrono::system_clock::to_time_t(eng::Application::Now());
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

CashProgramme::CashProgramme(std::filesystem::path file, int dailyBudgetCents,
                             std::function<std::string()> today)
    : file_(std::move(file)), budget_(dailyBudgetCents), today_(std::move(today)) {
    Load();
}

void CashProgramme::Load() {
    if (file_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    const auto text = eng::Paths::ReadFile(file_);
    // With exceptions off, broken or empty text parses to a discarded value. That is not an
    // object, so it ends in the error branch below with the fields still at their defaults.
    const auto data =
        nlohmann::json::parse(text ? *text : std::string(), nullptr, /*allow_exceptions=*/false);
    auto integer = [&](const char* name) -> const nlohmann::json* {
        auto it = data.is_object() ? data.find(name) : data.end();
        return data.is_object() && it != data.end() && it->is_number_integer() ? &*it : nullptr;
    };
    const auto day = data.is_object() ? data.find("day") : data.end();
    if (!data.is_object() || day == data.end() || !day->is_string() || !integer("spentToday") ||
        !integer("earned") || !integer("rewards")) {
        eng::Log::Error("cash programme: " + file_.string() +
                        " is unreadable; the programme starts afresh");
        return;
    }
    day_ = day->get<std::string>();
    // Negative numbers are raised to zero: a negative sum would stretch the day's budget, and
    // negative counters would break the remainders that pick the amounts.
    spentToday_ = std::max(0, integer("spentToday")->get<int>());
    earnedCents_ = std::max<int64_t>(0, integer("earned")->get<int64_t>());
    rewards_ = std::max<int64_t>(0, integer("rewards")->get<int64_t>());
    // Files written before the cash turn was counted: every third reward from the second on
    // was chips.
    const auto* cash = integer("cashRewards");
    // With 5 rewards given, the second and fifth were chips: (5 + 1) / 3 = 2, which leaves 3 cash
    // ones.
    cashRewards_ =
        cash ? std::max<int64_t>(0, cash->get<int64_t>()) : rewards_ - (rewards_ + 1) / 3;
    const auto* bonus = integer("pendingBonus");
    pendingBonus_ = bonus ? std::max(0, bonus->get<int>()) : 0;
}

void CashProgramme::Save() const {
    if (file_.empty()) return;
    const nlohmann::json data = {
        {"day", day_},         {"spentToday", spentToday_},   {"earned", earnedCents_},
        {"rewards", rewards_}, {"cashRewards", cashRewards_}, {"pendingBonus", pendingBonus_}};
    // A new file moved over the old one: a crash leaves one or the other, never half.
    const auto temp = std::filesystem::path(file_).concat(".tmp");
    {
        // The inner block closes the stream, and so flushes it, before the rename below moves the
        // file into place.
        std::ofstream out(temp, std::ios::trunc);
        out << data.dump() << "\n";
        if (!out) {
            eng::Log::Error("cash programme: " + temp.string() + " could not be written");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file_, ec);
    if (ec) eng::Log::Error("cash programme: " + file_.string() + ": " + ec.message());
}

void CashProgramme::RollOver() {
    const std::string today = today_();
    if (today != day_) {
        day_ = today;
        spentToday_ = 0;
    }
}

int CashProgramme::spentTodayCents() {
    RollOver();
    return spentToday_;
}

std::string CashProgramme::NextReward() {
    RollOver();
    const bool chips = rewards_ % 3 == 1;
    int cents = 0;
    if (!chips) {
        // Cash has its own counter so that chip turns skip no amount: a new programme gives 0.35,
        // 120 chips, 0.20, 0.50, 80 chips, 0.15.
        cents = kCashCents[cashRewards_ % std::size(kCashCents)];
        if (spentToday_ + cents > budget_) cents = 0;  // the day's budget cannot pay it
    }
    std::string reply;
    if (pendingBonus_ > 0) {
        // The slot's bonus was paid when it was won; the reward shows it with what is due.
        reply = "1:" + Dollars(pendingBonus_ + cents);
        // On a chip turn cents is 0, so the bonus is shown alone as cash and takes the place of
        // the chips; the turn still counts.
        pendingBonus_ = 0;
    } else if (chips) {
        reply = "2:" + std::to_string(kChips[(rewards_ / 3) % std::size(kChips)]);
    } else if (cents == 0) {
        // Nothing is counted or saved here, so the same cash amount is tried again on the next
        // request.
        return "3";
    } else {
        reply = "1:" + Dollars(cents);
    }
    if (cents > 0) {
        spentToday_ += cents;
        earnedCents_ += cents;
        ++cashRewards_;
    }
    ++rewards_;
    Save();
    return reply;
}

// The host calls this on every update; the check keeps an update without a bonus from rewriting
// the file.
void CashProgramme::PayBonus(int cents) {
    if (cents <= 0) return;
    earnedCents_ += cents;
    pendingBonus_ += cents;
    Save();
}
