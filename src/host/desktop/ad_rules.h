#pragma once
// When a host shows an advertisement and what it answers, whoever draws it: the desktop host's
// overlay in the window or the web page's over the canvas. One ad at a time; the rewarded video
// replies "103:1" when it ran out and "103:0" when the player skipped it.
#include <string>

struct HostSettings;

namespace AdRules {

/// What covers the game now.
enum class Showing { Nothing, RewardedVideo, FullScreenAd };

struct VideoAnswer {
    bool show = false;         // start the video now
    bool replyClosed = false;  // post "103:0" at once: no video will answer for itself
};

/// WatchVideoBridge: shown over nothing; refused over a video (that video answers for itself);
/// refused over a full-screen ad with "103:0" at once, so the game's listener is freed.
VideoAnswer WatchVideo(Showing now);
/// PlayAdsBridge(level): a full-screen ad after every fullAdEveryLevels passed levels (0:
/// never), and never over another ad.
bool FullAdDue(const HostSettings& settings, int level, Showing now);
/// SetBannerActiveBridge(shown): whether the banner strip shows.
bool BannerShown(const HostSettings& settings, bool asked);
/// The rewarded video's reply: "103:1" watched to the end, "103:0" skipped or failed.
std::string VideoReply(bool watched);

inline constexpr float kVideoSeconds = 5.0f;
inline constexpr float kFullAdSeconds = 2.0f;
inline constexpr const char* kVideoTitle = "Rewarded video";
inline constexpr const char* kFullAdTitle = "Advertisement";

}  // namespace AdRules
