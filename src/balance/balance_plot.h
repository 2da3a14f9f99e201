#pragma once
// balance.png: four panels drawn with cairo. Level over time and coins held over time (median
// and the 10-90 % band across careers), the minute of each upgrade purchase (a row a career),
// and the share of time in the arena against the screens and dialogs around it. A comparison
// report, when given, is drawn dashed under the new curves.
#include <string>
#include <vector>

#include "balance/career_summary.h"

namespace balance {

bool DrawBalancePlot(const std::vector<Career>& careers, int minutes,
                     const std::vector<Career>* compare, int compareMinutes,
                     const std::string& pngPath, std::string& error);

}  // namespace balance
