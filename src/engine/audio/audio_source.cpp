/*
 * Plays one clip through AudioDevice but keeps its own clock, so whether it plays and how far it
 * has come follow from unscaled time and the clip's length, not from the device. Play and UnPause
 * begin a stretch of that clock, Pause banks it and Stop clears it. Disabling, destroying or
 * changing the clip goes through Stop. Up to 32 destroyed players leave their memory for later
 * ones.
 */
#include "engine/audio/audio_source.h"

#include <array>
#include <cmath>
#include <new>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "engine/scene/component_registry.h"

namespace eng {

ORB_REGISTER_COMPONENT(AudioSource);

namespace {
struct FreePlayers {
    std::array<void*, 32> blocks{};
    size_t count = 0;
};
FreePlayers& Freed() {
    ORB_KEPT_ACROSS_RESETS("memory of destroyed players, handed to the next ones");
    static FreePlayers freed;
    return freed;
}
}  // namespace

void* AudioSource::operator new(std::size_t size) {
    FreePlayers& freed = Freed();
    // Kept blocks have exactly this size, so a larger derived class goes to the global allocator.
    if (size == sizeof(AudioSource) && freed.count > 0) return freed.blocks[--freed.count];
    return ::operator new(size);
}

void AudioSource::operator delete(void* p, std::size_t size) noexcept {
    FreePlayers& freed = Freed();
    if (p && size == sizeof(AudioSource) && freed.count < freed.blocks.size()) {
        freed.blocks[freed.count++] = p;
        return;
    }
    ::operator delete(p);
}

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("clip", clipPath_);
    v.Field("loop", loop);
    v.Field("volume", volume_);
    v.Field("playOnAwake", playOnAwake);
    // The numbers follow the order of AudioGroup's values.
    v.Enum("group", group, {{"effects", 0}, {"music", 1}});
}

void AudioSource::Awake() {
    // A clip already set wins over the path.
    if (!clip_ && !clipPath_.empty()) clip_ = AudioClip::Load(clipPath_);
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float v) {
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    AudioDevice::SetVolume(playId_, volume_);
}

float AudioSource::effectiveVolume() const {
    return volume_ * AudioDevice::groupGain(group) * AudioDevice::masterVolume();
}

// Started at 10 s, paused at 13, resumed at 20: at 22 this gives 3 + 2 = 5.
double AudioSource::Played() const {
    return playedBefore_ + (paused_ ? 0.0 : Time::unscaledTime() - startedAt_);
}

void AudioSource::Play() {
    Stop();
    if (!clip_) return;
    started_ = true;
    paused_ = false;
    startedAt_ = Time::unscaledTime();
    playedBefore_ = 0;
    playId_ = AudioDevice::Play(*clip_, loop, volume_, group);
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    // Taken before paused_ is set, because Played() then leaves out the running stretch.
    playedBefore_ = Played();
    paused_ = true;
    AudioDevice::Pause(playId_);
}

void AudioSource::UnPause() {
    if (!started_ || !paused_) return;
    paused_ = false;
    startedAt_ = Time::unscaledTime();
    AudioDevice::Resume(playId_);
}

void AudioSource::Stop() {
    AudioDevice::Stop(playId_);
    playId_ = 0;
    started_ = false;
    paused_ = false;
    playedBefore_ = 0;
}

bool AudioSource::isPlaying() const {
    if (!started_ || paused_ || !clip_) return false;
    return loop || Played() < clip_->length();
}

float AudioSource::time() const {
    // A zero length would make fmod return NaN.
    if (!started_ || !clip_ || clip_->length() <= 0) return 0;
    double t = Played();
    // 7 s into a 3 s clip is 1 when looping and 3 otherwise.
    return static_cast<float>(loop ? std::fmod(t, clip_->length())
                                   : std::min<double>(t, clip_->length()));
}

}  // namespace eng
