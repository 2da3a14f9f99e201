/*
 * Keeps one process-wide tally of started sounds, keyed by the name Family cuts from a clip's
 * path, and empties it when the state is reset.
 */
#include "engine/audio/sound_counts.h"

#include "engine/core/process_state.h"

namespace eng {

namespace {

SoundCounts::Counts& Table() {
    static SoundCounts::Counts counts;
    return counts;
}

ORB_REGISTER_RESET(ResetStage::State, "SoundCounts", [] { Table().clear(); });

}  // namespace

std::string SoundCounts::Family(std::string_view clipPath) {
    std::string name(clipPath.substr(clipPath.rfind('/') + 1));
    const size_t cut = name.find_last_not_of("0123456789");
    // "step_12" becomes "step", while "step12", "step_" and "12" stay whole.
    if (cut != std::string::npos && cut + 1 < name.size() && name[cut] == '_') name.resize(cut);
    return name;
}

void SoundCounts::Count(std::string_view clipPath) {
    ++Table()[Family(clipPath)];
}

const SoundCounts::Counts& SoundCounts::All() {
    return Table();
}

int64_t SoundCounts::Of(std::string_view family) {
    // Unlike [], find adds no entry for a family never counted.
    const auto it = Table().find(family);
    return it == Table().end() ? 0 : it->second;
}

}  // namespace eng
