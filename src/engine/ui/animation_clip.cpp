/*
 * Turns a JSON resource into an AnimationClip and keeps the result by path, so callers of the same
 * path share one object. Load looks in the cache, then reads and parses the text, and passes a
 * valid object to Parse, which builds the tracks and events. Sampling relies on what Parse keeps:
 * a stored track has at least one key, and its value or sprite list is as long as its times.
 */
#include "engine/ui/animation_clip.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/process_state.h"
#include "engine/scene/json_fields.h"

namespace eng {

namespace {

std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& Cache() {
    ORB_KEPT_ACROSS_RESETS("loaded clips by path; a process reads one resource folder");
    static std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> cache;
    return cache;
}

bool ReadProperty(const std::string& name, AnimationTrack::Property& out) {
    using P = AnimationTrack::Property;
    static const std::pair<const char*, P> kNames[] = {
        {"scale", P::Scale},   {"position", P::Position}, {"rotation", P::Rotation},
        {"alpha", P::Alpha},   {"color", P::Color},       {"fillAmount", P::FillAmount},
        {"active", P::Active}, {"sprite", P::Sprite},
    };
    for (const auto& [label, p] : kNames) {
        if (name == label) {
            out = p;
            return true;
        }
    }
    return false;
}

std::shared_ptr<AnimationClip> Parse(const nlohmann::json& data, const std::string& file) {
    auto clip = std::make_shared<AnimationClip>();
    // Without a name the last part of the path serves: "Anim/pop" gives "pop", and a path with no
    // slash is used whole, since npos + 1 wraps to 0.
    clip->name = data.value("name", file.substr(file.rfind('/') + 1));
    clip->length = data.value("length", 0.0f);
    clip->loop = data.value("loop", false);
    if (auto it = data.find("tracks"); it != data.end() && it->is_array()) {
        for (const auto& t : *it) {
            AnimationTrack track;
            track.path = t.value("path", "");
            if (!ReadProperty(t.value("property", ""), track.property)) {
                Log::Error(file + ": unknown property " + t.value("property", "") +
                           "; track left out");
                continue;
            }
            auto keys = t.find("keys");
            if (keys == t.end() || !keys->is_array()) continue;
            for (const auto& k : *keys) {
                float at = 0;
                // A bad key is skipped before anything is stored, so times and values stay in
                // step, index for index.
                if (!k.is_array() || k.size() < 2 || !JsonToFloat(k[0], at)) continue;
                track.times.push_back(at);
                if (track.property == AnimationTrack::Property::Sprite) {
                    // A sprite value that is not a string still adds an empty entry, to keep
                    // sprites as long as times.
                    track.sprites.push_back(k[1].is_string() ? k[1].get<std::string>() : "");
                    continue;
                }
                std::vector<float> v;
                for (size_t i = 1; i < k.size(); ++i) {
                    float x = 0;
                    JsonToFloat(k[i], x);
                    v.push_back(x);
                }
                track.values.push_back(std::move(v));
            }
            if (!track.times.empty()) clip->tracks.push_back(std::move(track));
        }
    }
    if (auto it = data.find("events"); it != data.end() && it->is_array()) {
        for (const auto& e : *it)
            clip->events.push_back({e.value("time", 0.0f), e.value("function", "")});
    }
    // With no positive length given, the latest last key decides: tracks ending at 0.3 and 0.5
    // give 0.5. back() needs a non-empty track, which the check above ensures. Event times play no
    // part.
    if (clip->length <= 0) {
        for (const auto& t : clip->tracks) clip->length = std::max(clip->length, t.times.back());
    }
    return clip;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<AnimationClip> clip;
    auto text = Paths::SafeResourceName(path)
                    ? Paths::ReadFile(Paths::ResourceDir() / (path + ".json"))
                    : std::nullopt;
    if (!text) {
        Log::Error("animation clip not found: " + path);
    } else {
        auto data = nlohmann::json::parse(*text, nullptr, false);
        if (data.is_discarded() || !data.is_object()) {
            Log::Error(path + ".json: not a valid animation clip");
        } else {
            clip = Parse(data, path);
        }
    }
    // Failures are cached as nullptr too, so a missing file is read and logged once until
    // ClearCache.
    cache.emplace(path, clip);
    return clip;
}

void AnimationClip::ClearCache() {
    Cache().clear();
}

}  // namespace eng
