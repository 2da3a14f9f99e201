/*
 * Turns timelines into careers' figures and moves them to and from the JSON report. Samples stay
 * JSON objects, and each function looks up the fields it needs, mostly with a fallback for absent
 * ones. ReportJson stores the samples next to the figures derived from them; CareersFromReport
 * takes back only the samples and basic fields, so the derived ones are computed afresh from them.
 */
#include "balance/career_summary.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace balance {

// Takes a copy because it sorts; the caller's order stays as it was.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The position may fall between two values: for 10, 20, 30, 40 and q 0.1 it is 0.3, giving 10
    // + 10 * 0.3 = 13. At q 1 the upper index is held at the last value.
    const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size() - 1);
    const auto below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

// Each list gets exactly `minutes` entries, with 0 where no career has a value. Samples are picked
// by position, not by their "minute" field.
Band BandOf(const std::vector<Career>& careers, const std::string& field, int minutes) {
    Band band;
    for (int m = 1; m <= minutes; ++m) {
        std::vector<double> values;
        for (const auto& c : careers) {
            if (static_cast<int>(c.minutes.size()) < m) continue;
            const auto& sample = c.minutes[static_cast<size_t>(m - 1)];
            if (auto it = sample.find(field); it != sample.end() && it->is_number())
                values.push_back(it->get<double>());
        }
        band.p10.push_back(Quantile(values, 0.1));
        band.median.push_back(Quantile(values, 0.5));
        band.p90.push_back(Quantile(values, 0.9));
    }
    return band;
}

std::vector<int> UpgradeMinutes(const Career& career) {
    std::vector<int> out;
    int64_t before = 0;
    for (const auto& sample : career.minutes) {
        // The field is a running total, so its rise is the number of purchases: totals 0, 2, 2, 3
        // in minutes 1 to 4 give 2, 2, 4. A sample without it adds nothing.
        const int64_t now = sample.value("upgradesBought", before);
        for (int64_t i = before; i < now; ++i) out.push_back(sample.value("minute", 0));
        // Keeping the maximum stops a total that drops and recovers from being counted twice.
        before = std::max(before, now);
    }
    return out;
}

double ArenaShare(const Career& career) {
    if (career.minutes.empty()) return 0;
    // The last sample is enough because the seconds are taken as totals since the start: 1800 in
    // the arena and 600 on screens give 0.75.
    const auto& last = career.minutes.back();
    const double arena = last.value("arenaSeconds", 0.0);
    const double screens = last.value("screenSeconds", 0.0);
    return arena + screens > 0 ? arena / (arena + screens) : 0;
}

std::vector<nlohmann::ordered_json> ReadTimeline(const std::string& path) {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Parsing without exceptions turns a cut-off line, as a crashed career may leave, into a
        // discarded value that the object test drops. A file that cannot be opened gives an empty
        // list.
        auto sample = nlohmann::ordered_json::parse(line, nullptr, false);
        if (sample.is_object()) out.push_back(std::move(sample));
    }
    return out;
}

nlohmann::ordered_json ReportJson(const std::vector<Career>& careers, int minutes,
                                  const nlohmann::ordered_json& settings) {
    nlohmann::ordered_json report = settings;
    report["careers"] = careers.size();
    report["minutes"] = minutes;
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    for (const auto& c : careers) {
        // CareersFromReport looks up "seed", "exitCode", "report" and "perMinute" by these names,
        // so a rename has to be made in both places.
        runs.push_back({{"seed", c.seed},
                        {"exitCode", c.exitCode},
                        {"report", c.report},
                        {"upgradeMinutes", UpgradeMinutes(c)},
                        {"arenaShare", ArenaShare(c)},
                        {"perMinute", c.minutes}});
    }
    report["runs"] = std::move(runs);
    nlohmann::ordered_json summary;
    for (const char* field : {"level", "coins", "coinsCollected", "coinsSpent", "score"}) {
        const Band b = BandOf(careers, field, minutes);
        summary[field] = {{"p10", b.p10}, {"median", b.median}, {"p90", b.p90}};
    }
    report["summary"] = std::move(summary);
    return report;
}

std::optional<std::vector<Career>> CareersFromReport(const nlohmann::json& report, int& minutes,
                                                     std::string& error) {
    // The object test must come first, as value() throws on anything else. On failure minutes is
    // left untouched.
    if (!report.is_object() || !report.contains("runs") || !report["runs"].is_array() ||
        !report.value("minutes", nlohmann::json()).is_number_integer()) {
        error = "not a balance report (no \"runs\" and \"minutes\")";
        return std::nullopt;
    }
    minutes = report["minutes"].get<int>();
    std::vector<Career> careers;
    for (const auto& run : report["runs"]) {
        // Damaged runs and samples are skipped, so one bad entry does not reject the whole report.
        if (!run.is_object()) continue;
        Career c;
        c.seed = run.value("seed", uint64_t{0});
        c.exitCode = run.value("exitCode", 0);
        if (run.contains("report")) c.report = run["report"];
        if (run.contains("perMinute") && run["perMinute"].is_array()) {
            for (const auto& sample : run["perMinute"])
                if (sample.is_object()) c.minutes.push_back(sample);
        }
        careers.push_back(std::move(c));
    }
    return careers;
}

}  // namespace balance
