#pragma once
// How many sounds of each family a run started, for the run's report and the sound check: the
// game's audio manager and the host's own screens count here, so every sound is in one list.
// A family is a clip's name without its folder and a trailing "_N" ("Audio/hit_3" is "hit").
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class SoundCounts {
  public:
    using Counts = std::map<std::string, int64_t, std::less<>>;

    /// Counts one started sound by its clip's resource path.
    static void Count(std::string_view clipPath);
    /// The family a clip belongs to.
    static std::string Family(std::string_view clipPath);
    static const Counts& All();
    /// How many of one family started (0 for none).
    static int64_t Of(std::string_view family);
};

}  // namespace eng
