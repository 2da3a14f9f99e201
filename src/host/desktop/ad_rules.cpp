/*
 * Decides from what is on screen, the host settings and the passed level which ads show, keeping
 * no state of its own.
 */
#include "host/desktop/ad_rules.h"

#include "host/desktop/host_settings.h"

namespace AdRules {

VideoAnswer WatchVideo(Showing now) {
    switch (now) {
        case Showing::Nothing:
            return {true, false};
        case Showing::RewardedVideo:
            return {false, false};
        case Showing::FullScreenAd:
            return {false, true};
    }
    return {false, true};
}

bool FullAdDue(const HostSettings& settings, int level, Showing now) {
    const int every = settings.fullAdEveryLevels;
    // The check for every > 0 comes before the remainder, which would otherwise divide by zero.
    return now == Showing::Nothing && every > 0 && level % every == 0;
}

bool BannerShown(const HostSettings& settings, bool asked) {
    return settings.banner && asked;
}

std::string VideoReply(bool watched) {
    return watched ? "103:1" : "103:0";
}

}  // namespace AdRules
