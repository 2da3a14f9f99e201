#pragma once
// The balance report: N seeded careers of M simulated minutes, each a headless autoplay run of
// the game itself in a fresh data folder, side by side on the machine's cores; their per-minute
// figures gathered into DIR/balance.json and drawn into DIR/balance.png.
#include <string>

namespace balance {

struct BalanceOptions {
    std::string executable;  // the game binary that plays each career
    int careers = 16;
    int minutes = 60;
    int jobs = 0;  // careers at once; 0: one per core
    std::string outDir = "balance";
    std::string hostSettings;  // passed to every career
    std::string tablesDir;     // passed to every career
    std::string compare;       // an earlier balance.json to draw under the new curves
};

/// Runs the careers and writes the report; the exit code for the process (0, or 1 when a
/// career failed or an output could not be written, with a message on stderr).
int RunBalance(const BalanceOptions& options);

}  // namespace balance
