#pragma once
// The state of one advertisement shown by the desktop host over the game: a rewarded video the
// player may watch to the end or close early, or a full-screen ad that goes by itself. Time is
// real time: ads do not follow the game's time scale.
#include <string>

#include "host/desktop/ad_rules.h"

class AdOverlay {
  public:
    enum class Kind { RewardedVideo, FullScreenAd };
    enum class Outcome { None, Watched, Closed };

    static constexpr float kVideoSeconds = AdRules::kVideoSeconds;
    static constexpr float kFullAdSeconds = AdRules::kFullAdSeconds;

    /// Starts showing an ad; false when one is showing already (it goes on).
    bool Show(Kind kind, std::string title);
    /// Advances by dt seconds; Watched once, on the frame the ad runs out.
    Outcome Update(float dt);
    /// The close button: ends a rewarded video early (Closed). Full-screen ads have no button.
    Outcome Close();

    bool visible() const { return visible_; }
    Kind kind() const { return kind_; }
    bool closable() const { return visible_ && kind_ == Kind::RewardedVideo; }
    const std::string& title() const { return title_; }
    float duration() const { return kind_ == Kind::RewardedVideo ? kVideoSeconds : kFullAdSeconds; }
    /// 0 at the start, 1 at the end.
    float progress() const;
    /// Whole seconds left, rounded up (5, 4, ... 1), as the countdown shows them.
    int secondsLeft() const;

  private:
    bool visible_ = false;
    Kind kind_ = Kind::RewardedVideo;
    std::string title_;
    float elapsed_ = 0;
};
