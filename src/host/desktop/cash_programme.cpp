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
    spentToday_ = std::max(0, integer("spentToday")->get<int>());
    earnedCents_ = std::max<int64_t>(0, integer("earned")->get<int64_t>());
    rewards_ = std::max<int64_t>(0, integer("rewards")->get<int64_t>());
}

void CashProgramme::Save() const {
    if (file_.empty()) return;
    const nlohmann::json data = {{"day", day_},
                                 {"spentToday", spentToday_},
                                 {"earned", earnedCents_},
                                 {"rewards", rewards_}};
    // A new file moved over the old one: a crash leaves one or the other, never half.
    const auto temp = std::filesystem::path(file_).concat(".tmp");
    {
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
    std::string reply;
    if (rewards_ % 3 == 1) {
        reply = "2:" + std::to_string(kChips[(rewards_ / 3) % std::size(kChips)]);
    } else {
        const int cents = kCashCents[rewards_ % std::size(kCashCents)];
        if (spentToday_ + cents > budget_) return "3";
        spentToday_ += cents;
        earnedCents_ += cents;
        reply = "1:" + Dollars(cents);
    }
    ++rewards_;
    Save();
    return reply;
}
