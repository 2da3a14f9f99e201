#pragma once
// A small animation player: plays one clip at a time from its list, applies the clip's tracks
// to its object and children, sends the clip's events as messages to its object, and switches
// clips when boolean parameters change ("transitions": ["open:pop_in", "!open:pop_out"]).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/animation_clip.h"

namespace eng {

class Animator : public Component {
    ORB_COMPONENT(Animator)
  public:
    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }
    /// The clip playing on the (only) layer, or nullptr.
    const std::shared_ptr<AnimationClip>& currentClip() const { return current_; }
    /// Plays the named clip from its start; an unknown name is logged and ignored.
    void Play(const std::string& clipName);
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    /// Sets a parameter; a name that no transition names is logged once and kept.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    /// Runs on unscaled time.
    bool unscaledTime = false;

  private:
    /// Whether a transition switches on the parameter name.
    bool NamesParameter(std::string_view name) const;
    void Sample(float t);
    void FireEvents(float from, float to, bool includeFrom);
    std::vector<std::string> clipPaths_;
    std::string defaultClip_;
    std::vector<std::string> transitions_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::map<std::string, bool, std::less<>> bools_;
    std::shared_ptr<AnimationClip> current_;
    float time_ = 0;
    bool playing_ = false;
    bool justStarted_ = false;
};

}  // namespace eng
