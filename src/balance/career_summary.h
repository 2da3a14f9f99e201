#pragma once
// Reading careers back and summarising them: per-minute percentiles across careers, the minute
// of every upgrade purchase, the share of time in the arena.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace balance {

/// One career: its seed, its exit code, the final report and the per-minute samples.
struct Career {
    uint64_t seed = 0;
    int exitCode = 0;
    nlohmann::ordered_json report;                // the --report object
    std::vector<nlohmann::ordered_json> minutes;  // the --timeline lines, minute 1 first
};

/// The q-th quantile (0..1) of the values, linearly interpolated; 0 for none.
double Quantile(std::vector<double> values, double q);

/// For each minute 1..M: the 10 %, 50 % and 90 % quantiles of `field` across the careers that
/// reached that minute.
struct Band {
    std::vector<double> p10, median, p90;
};
Band BandOf(const std::vector<Career>& careers, const std::string& field, int minutes);

/// The minutes in which a career bought upgrades, once per purchase (two in one minute: twice).
std::vector<int> UpgradeMinutes(const Career& career);

/// The share (0..1) of a career's simulated time spent in the running arena.
double ArenaShare(const Career& career);

/// Reads a timeline file: one JSON object a line; a line that is no object is skipped.
std::vector<nlohmann::ordered_json> ReadTimeline(const std::string& path);

/// balance.json: the settings, every career with its figures, and the summary bands.
nlohmann::ordered_json ReportJson(const std::vector<Career>& careers, int minutes,
                                  const nlohmann::ordered_json& settings);
/// The careers and minutes back from a balance.json; nullopt (with `error`) when unreadable.
std::optional<std::vector<Career>> CareersFromReport(const nlohmann::json& report, int& minutes,
                                                     std::string& error);

}  // namespace balance
