/*
 * Moves a clip's time forward each frame, writes the tracks' values at that time into the target
 * objects, and sends the events passed on the way as messages. Awake loads the clips, Start plays
 * one unless Play has already run, and SetBool turns a changed value into a Play through the
 * transitions. Message handlers run inside Update and may call Play or Stop, so the order of
 * storing state, sampling and firing matters.
 */
#include "engine/ui/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/unanswered_messages.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {

ORB_REGISTER_COMPONENT(Animator);

namespace {

// The value of a track at time t, linear between keys; n numbers written to out.
void Evaluate(const AnimationTrack& track, float t, float* out, size_t n) {
    const auto& times = track.times;
    // i is the first key later than t, so i - 1 is the one at or before it. Before the first key
    // or after the last, a and b are the same key and f stays 0. Between keys at 0.2 and 0.6, t =
    // 0.3 gives f = 0.25.
    size_t i = std::upper_bound(times.begin(), times.end(), t) - times.begin();
    const std::vector<float>& a = track.values[i == 0 ? 0 : i - 1];
    const std::vector<float>& b = track.values[i >= times.size() ? times.size() - 1 : i];
    float f = 0;
    if (i > 0 && i < times.size() && times[i] > times[i - 1])
        f = (t - times[i - 1]) / (times[i] - times[i - 1]);
    for (size_t k = 0; k < n; ++k) {
        // A key with too few numbers repeats its last one, so {2} reads as 2, 2, 2, 2; an empty
        // key reads as 0.
        float va = k < a.size() ? a[k] : (a.empty() ? 0 : a.back());
        float vb = k < b.size() ? b[k] : (b.empty() ? 0 : b.back());
        out[k] = Lerp(va, vb, f);
    }
}

}  // namespace

void Animator::Fields(FieldVisitor& v) {
    v.Field("clips", clipPaths_);
    v.Field("defaultClip", defaultClip_);
    v.Field("transitions", transitions_);
    v.Field("unscaledTime", unscaledTime);
}

void Animator::Awake() {
    clips_.clear();
    for (const auto& path : clipPaths_) {
        if (auto clip = AnimationClip::Load(path)) clips_.push_back(clip);
    }
}

void Animator::Start() {
    if (current_ || clips_.empty()) return;
    if (!defaultClip_.empty()) {
        Play(defaultClip_);
    } else {
        Play(clips_.front()->name);
    }
}

void Animator::Play(const std::string& name) {
    for (const auto& clip : clips_) {
        if (clip->name == name) {
            current_ = clip;
            time_ = 0;
            playing_ = true;
            justStarted_ = true;
            // Shows the first pose at once; events at time 0 wait for the next Update, which
            // justStarted_ tells to include them.
            Sample(0);
            return;
        }
    }
    Log::Error("animator on " + gameObject()->name() + " has no clip \"" + name + "\"");
}

bool Animator::NamesParameter(std::string_view name) const {
    for (std::string_view t : transitions_) {
        if (t.starts_with('!')) t.remove_prefix(1);
        // The size check keeps name.size() a valid index, and the colon stops "open" from matching
        // "openDoor:x".
        if (t.size() > name.size() && t.starts_with(name) && t[name.size()] == ':') return true;
    }
    return false;
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools_.find(name);
    // A name seen for the first time must be one a transition answers, or it would do nothing.
    if (it == bools_.end() && !NamesParameter(name)) ReportUnknownParameter(*this, name);
    // The first call for a name counts as a change even with false, so it can start a "!name:"
    // clip.
    bool changed = it == bools_.end() || it->second != value;
    bools_[name] = value;
    if (!changed) return;
    const std::string key = (value ? "" : "!") + name + ":";
    for (const auto& t : transitions_) {
        if (t.starts_with(key)) {
            Play(t.substr(key.size()));
            return;
        }
    }
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    if (it == bools_.end() && !NamesParameter(name)) ReportUnknownParameter(*this, name);
    return it != bools_.end() && it->second;
}

void Animator::Update() {
    if (!playing_ || !current_) return;
    // Keeps the clip alive and comparable while handlers may replace current_.
    std::shared_ptr<AnimationClip> clip = current_;
    const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float from = time_;
    float to = time_ + dt;
    const bool first = justStarted_;
    justStarted_ = false;
    if (clip->length <= 0) {
        Sample(0);
        FireEvents(0, 0, true);
        playing_ = false;
        return;
    }
    if (to >= clip->length) {
        if (clip->loop) {
            // Wrapping takes two spans: with length 1, time 0.9 and a step of 0.2, events after
            // 0.9 up to 1 fire, then those from 0 to 0.1. If a handler in the first span switches
            // clips, going on would overwrite the new clip's time_.
            FireEvents(from, clip->length, first);
            if (current_ != clip || !playing_) return;
            to = std::fmod(to, clip->length);
            time_ = to;
            Sample(to);
            FireEvents(0, to, true);
        } else {
            time_ = clip->length;
            Sample(clip->length);
            // Cleared before the events, so a handler at the end of the clip can start another and
            // have it keep playing.
            playing_ = false;
            FireEvents(from, clip->length, first);
        }
        return;
    }
    time_ = to;
    Sample(to);
    FireEvents(from, to, first);
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
    std::shared_ptr<AnimationClip> clip = current_;
    // Index loop over a copy of the count: a handler may add events to the clip.
    const size_t count = clip->events.size();
    for (size_t i = 0; i < count && i < clip->events.size(); ++i) {
        const float t = clip->events[i].time;
        // The start is left out unless asked for, so an event at 0.2 fires in the frame ending
        // there and not again in the one starting there.
        bool hit = (t > from || (includeFrom && t >= from)) && t <= to;
        if (!hit) continue;
        // A copy, since a handler that adds events can move the vector's storage.
        std::string name = clip->events[i].functionName;
        gameObject()->SendMessage(name);
        if (gameObject()->destroyed() || current_ != clip) return;
    }
}

void Animator::Sample(float t) {
    if (!current_) return;
    for (const auto& track : current_->tracks) {
        GameObject* target = track.path.empty() ? gameObject() : gameObject()->Find(track.path);
        if (!target) continue;
        using P = AnimationTrack::Property;
        if (track.property == P::Sprite) {
            // Sprites are held, not blended: the last key at or before t counts, or the first key
            // when t is earlier.
            size_t i =
                std::upper_bound(track.times.begin(), track.times.end(), t) - track.times.begin();
            const std::string& path = track.sprites[i == 0 ? 0 : i - 1];
            if (auto* image = target->GetComponent<Image>()) {
                if (image->spritePath() != path) image->SetSprite(path);
            } else if (auto* sr = target->GetComponent<SpriteRenderer>()) {
                sr->SetSprite(Resources::LoadSprite(path));
            }
            continue;
        }
        float v[4] = {0, 0, 0, 0};
        Evaluate(track, t, v, 4);
        switch (track.property) {
            case P::Scale: {
                // Counts come from the first key because Evaluate pads: {1.5} scales x and y by
                // 1.5 and leaves z at 1 instead of the padded 1.5.
                float z = track.values.front().size() >= 3 ? v[2] : 1;
                float y = track.values.front().size() >= 2 ? v[1] : v[0];
                target->transform().SetLocalScale({v[0], y, z});
                break;
            }
            case P::Position:
                if (auto* rt = target->GetComponent<RectTransform>()) {
                    rt->anchoredPosition = {v[0], v[1]};
                } else {
                    Vec3 p = target->transform().localPosition();
                    target->transform().SetLocalPosition({v[0], v[1], p.z});
                }
                break;
            case P::Rotation:
                target->transform().SetLocalRotation(v[0]);
                break;
            case P::Alpha:
                if (auto* group = target->GetComponent<CanvasGroup>()) {
                    group->alpha = v[0];
                } else if (auto* g = target->GetComponent<Graphic>()) {
                    g->color.a = v[0];
                } else if (auto* sr = target->GetComponent<SpriteRenderer>()) {
                    Color c = sr->color();
                    c.a = v[0];
                    sr->SetColor(c);
                }
                break;
            case P::Color:
                if (auto* g = target->GetComponent<Graphic>()) {
                    // With three numbers v[3] would be a repeat of blue, so the present alpha
                    // stays.
                    g->color = {v[0], v[1], v[2],
                                track.values.front().size() >= 4 ? v[3] : g->color.a};
                }
                break;
            case P::FillAmount:
                if (auto* image = target->GetComponent<Image>()) image->fillAmount = v[0];
                break;
            case P::Active: {
                // Active keys are blended like numbers, so going from 0 to 1 switches on halfway.
                // The animator's own object is left alone.
                bool on = v[0] >= 0.5f;
                if (target != gameObject() && target->activeSelf() != on) target->SetActive(on);
                break;
            }
            case P::Sprite:
                break;
        }
    }
}

}  // namespace eng
