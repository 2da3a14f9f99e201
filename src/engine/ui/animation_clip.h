#pragma once
// A short animation read from resources ("Anim/pop" reads Anim/pop.json): tracks that move a
// property of an object below the animator (scale, position, rotation, alpha, colour, fill,
// active, sprite) through keys, and named events at given times. Clips are shared and cached,
// like any other asset; their events can be added at run time.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/math.h"

namespace eng {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

struct AnimationTrack {
    enum class Property { Scale, Position, Rotation, Alpha, Color, FillAmount, Active, Sprite };
    std::string path;  // child path from the animator's object; empty for itself
    Property property = Property::Scale;
    std::vector<float> times;
    std::vector<std::vector<float>> values;  // numbers per key
    std::vector<std::string> sprites;        // sprite keys
};

class AnimationClip {
  public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    /// The clip at a resource path, cached; nullptr (logged) when missing or broken.
    static std::shared_ptr<AnimationClip> Load(const std::string& path);
    static void ClearCache();
    void AddEvent(AnimationEvent e) { events.push_back(std::move(e)); }
};

}  // namespace eng
