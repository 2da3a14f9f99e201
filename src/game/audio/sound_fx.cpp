/*
 * Chooses clips for game events and limits how densely they sound. Arena events go through Start,
 * which lets their family admit or refuse them, draws a volume and plays the clip as an effect
 * through the audio manager. Table sounds skip the families and go straight to the manager by id.
 */
#include "game/audio/sound_fx.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/process_state.h"
#include "engine/core/time.h"
#include "game/audio/audio_mgr.h"
#include "game/config/sound_ids.h"

namespace {

// One family of clips: how many may sound at once, the shortest gap between two starts, and
// the volume with its random spread downwards.
struct Family {
    int maxVoices;
    double minGap;
    float volume;
    float spread;
    std::vector<double> endsAt{};  // unscaled seconds at which each started clip ends
    double lastStart = -1e9;
};

// The values index the families array, so both must keep the same order; kFamilies is its size.
enum Kind { kShot, kHit, kPop, kBurst, kCoin, kSkill, kWarning, kFamilies };

struct State {
    std::array<Family, kFamilies> families{{
        {2, 0.05, 0.22f, 0.1f},   // shot: under the hits
        {4, 0.02, 0.34f, 0.25f},  // hit
        {4, 0.03, 0.55f, 0.1f},   // pop
        {3, 0.03, 0.6f, 0.0f},    // burst
        {3, 0.03, 0.7f, 0.0f},    // coin
        {2, 0.1, 0.75f, 0.0f},    // freeze, scatter
        {1, SoundFx::kWarningGap, 0.5f, 0.0f},
    }};
    uint64_t rng = 0x5EED50F7;
    int coinStep = 0;
    double lastCoin = -1e9;
};

State& S() {
    static State s;
    return s;
}

ORB_REGISTER_RESET(ResetStage::State, "SoundFx", [] { SoundFx::Reset(); });

// SplitMix64: the sound's own sequence.
double Uniform() {
    uint64_t z = (S().rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// Whether the family may start another clip now; forgets the clips that have ended.
bool Admit(Family& f, double now) {
    // Ended clips go first, so the cap counts only those still sounding; a shot needs fewer than 2
    // of them and 0.05 seconds since the last start.
    std::erase_if(f.endsAt, [now](double end) { return end <= now; });
    return static_cast<int>(f.endsAt.size()) < f.maxVoices && now - f.lastStart >= f.minGap;
}

void Start(Kind kind, const std::string& path, float gain = 1) {
    AudioMgr* audio = AudioMgr::Instance();
    if (!audio) return;
    Family& f = S().families[kind];
    const double now = eng::Time::unscaledTime();
    if (!Admit(f, now)) return;
    // The spread only lowers the volume: at gain 1 a hit lands between 0.34 and about 0.34 x 0.75
    // = 0.255.
    const float volume = gain * f.volume * (1 - f.spread * static_cast<float>(Uniform()));
    eng::AudioSource* source = audio->PlayEffect(path, volume);
    // A sound that did not play takes up neither a voice nor the gap.
    if (!source || !source->clip()) return;
    f.lastStart = now;
    f.endsAt.push_back(now + source->clip()->length());
}

}  // namespace

void SoundFx::Reset() {
    S() = State{};
}

void SoundFx::Shot() {
    Start(kShot, "Audio/shot");
}

void SoundFx::Hit(double& lastTick) {
    const double now = eng::Time::unscaledTime();
    if (now - lastTick < kHitGap) return;
    // Noted before Start, so a tick the family refuses still uses up the ball's gap.
    lastTick = now;
    const int variant = 1 + std::min(4, static_cast<int>(Uniform() * 5));
    Start(kHit, "Audio/hit_" + std::to_string(variant));
}

void SoundFx::Split(int kind) {
    Start(kPop, "Audio/pop_" + std::to_string(std::clamp(kind, 1, 4)));
}

void SoundFx::Burst() {
    Start(kBurst, "Audio/explode");
}

void SoundFx::Coin() {
    State& s = S();
    const double now = eng::Time::unscaledTime();
    // Coins 0.5 seconds apart climb from coin to coin_2 and on to coin_8, where they stay; a pause
    // of 0.6 starts over, and a refused chime still counts as a step.
    s.coinStep = now - s.lastCoin < kCoinRun ? std::min(s.coinStep + 1, 7) : 0;
    s.lastCoin = now;
    Start(kCoin, s.coinStep == 0 ? "Audio/coin" : "Audio/coin_" + std::to_string(s.coinStep + 1));
}

void SoundFx::Freeze() {
    Start(kSkill, "Audio/freeze");
}

void SoundFx::Scatter() {
    Start(kSkill, "Audio/scatter");
}

void SoundFx::Warning() {
    Start(kWarning, "Audio/warning");
}

void SoundFx::Sting(int soundId) {
    if (AudioMgr* audio = AudioMgr::Instance()) {
        // With effects muted there is no source, so the music is not lowered for a silent sting.
        if (eng::AudioSource* source = audio->PlayClipById(soundId); source && source->clip()) {
            audio->DuckMusic(source->clip()->length());
        }
    }
}

void SoundFx::Play(int soundId) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayClipById(soundId);
}
