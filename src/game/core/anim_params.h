#pragma once
// The animator parameters the game's code sets or reads, named once so the callers and the
// scenes' transitions ("appear:panel_show", "!appear:panel_hide") cannot drift apart. An animator
// asked for a parameter that none of its transitions names logs it once.
#include <string>

namespace AnimParam {
/// Slide-in panels and dialogs: shown while true.
inline const std::string kAppear = "appear";
/// The coin counter's bump while coins land.
inline const std::string kAddMoney = "addMoney";
/// A ball's burst.
inline const std::string kExplosion = "explosion";
}  // namespace AnimParam
