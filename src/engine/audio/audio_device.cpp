#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/music_streams.h"
#include "engine/audio/peak_limiter.h"
#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/scene/math.h"

namespace eng {

ORB_REGISTER_RESET(ResetStage::Services, "AudioDevice", [] {
    AudioDevice::SetMasterVolume(1);
    AudioDevice::SetGroupVolume(AudioGroup::Music, 1);
    AudioDevice::SetGroupVolume(AudioGroup::Effects, 1);
    AudioDevice::SetGroupMuted(AudioGroup::Music, false);
    AudioDevice::SetGroupMuted(AudioGroup::Effects, false);
});

namespace {

// Every voice mixes this far down (-6 dB) so that many at once do not saturate the mixer's sum;
// the output stage makes it up again under its limiter.
constexpr float kHeadroom = 0.5f;
// The limiter's ceiling (just under -1 dBFS) and release (seconds).
constexpr float kCeiling = 0.885f;
constexpr float kRelease = 0.12f;

struct DeviceState {
    bool tried = false, open = false, silent = false;
    float master = 1;
    float groups[2] = {1, 1};
    bool groupsMuted[2] = {false, false};
    // The play id that owns each mixer channel; a finished sound's channel may be reused, so a
    // stale id never stops someone else's sound. Channels 0 and 1 are the music's.
    std::vector<uint64_t> owners;
    std::vector<float> volumes;
    std::vector<AudioGroup> channelGroups;
    uint64_t nextId = 1;
    uint64_t stolen = 0, dropped = 0;
    // The output stage, on the mixer's thread once the device is open.
    std::unique_ptr<PeakLimiter> limiter;
    std::atomic<uint64_t> framesMixed{0};
    // The music's streams, their play ids and volumes.
    MusicStreams streams;
    uint64_t streamOwners[MusicStreams::kStreams] = {};
    float streamVolumes[MusicStreams::kStreams] = {};
};

DeviceState& State() {
    // Never destroyed: SDL's audio thread may still run the mix callbacks while the process
    // exits, after function-local statics have been torn down.
    static DeviceState* s = new DeviceState;
    return *s;
}

int ChannelOf(uint64_t id) {
    auto& s = State();
    // Unowned channels hold 0, so without this check id 0 would match the first of them.
    if (id == 0 || !s.open) return -1;
    for (size_t i = 0; i < s.owners.size(); ++i) {
        if (s.owners[i] == id) return static_cast<int>(i);
    }
    return -1;
}

int StreamOf(uint64_t id) {
    auto& s = State();
    if (id == 0 || !s.open) return -1;
    for (int i = 0; i < MusicStreams::kStreams; ++i) {
        if (s.streamOwners[i] == id) return i;
    }
    return -1;
}

float GroupGain(AudioGroup group) {
    auto& s = State();
    const int g = static_cast<int>(group);
    return s.groupsMuted[g] ? 0.0f : s.groups[g];
}

void ApplyStreamGain(int stream) {
    auto& s = State();
    s.streams.SetGain(
        stream,
        Clamp01(s.streamVolumes[stream] * GroupGain(AudioGroup::Music) * s.master) * kHeadroom);
}

void MixStreams(void*, Uint8* stream, int len) {
    State().streams.Mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

int MixVolume(float v) {
    // Rounded to the mixer's integer scale of 0 to 128: 0.3 gives 38.4, so 38.
    return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME));
}

// What a channel's sound is heard at: its own volume under its group's and the master volume.
void ApplyVolume(size_t channel) {
    auto& s = State();
    const float group = GroupGain(s.channelGroups[channel]);
    Mix_Volume(static_cast<int>(channel),
               MixVolume(s.volumes[channel] * group * s.master * kHeadroom));
}

// What a voice is heard at, for choosing which one to give up.
float Loudness(size_t channel) {
    auto& s = State();
    return s.volumes[channel] * GroupGain(s.channelGroups[channel]);
}

// The mixed buffer, before it goes out: the headroom made up under the limiter.
void OutputStage(void*, Uint8* stream, int len) {
    auto& s = State();
    if (!s.limiter) return;
    s.limiter->Process(reinterpret_cast<int16_t*>(stream), len / 2);
    s.framesMixed += static_cast<uint64_t>(len / 4);
}

// The voice a new sound of this loudness may take when every effect voice is busy: the
// quietest, the oldest of equals; -1 when even that one is louder than the newcomer.
int VoiceToSteal(float loudness) {
    auto& s = State();
    int best = -1;
    for (size_t c = AudioDevice::kMusicVoices; c < s.owners.size(); ++c) {
        if (best < 0 || Loudness(c) < Loudness(best) ||
            (Loudness(c) == Loudness(best) && s.owners[c] < s.owners[best])) {
            best = static_cast<int>(c);
        }
    }
    return best >= 0 && Loudness(best) <= loudness ? best : -1;
}

int FreeMusicVoice() {
    auto& s = State();
    int oldest = 0;
    for (int c = 0; c < AudioDevice::kMusicVoices; ++c) {
        if (!Mix_Playing(c)) return c;
        if (s.owners[c] < s.owners[oldest]) oldest = c;
    }
    return oldest;
}

}  // namespace

bool AudioDevice::Open() {
    auto& s = State();
    if (s.tried) return s.open;
    s.tried = true;
    if (s.silent) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device (") + SDL_GetError() +
                     "); the game plays silently");
        return false;
    }
    // No changes allowed: SDL converts to whatever the device plays, and the streams, the
    // limiter and the frame clock can count on one format.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("no audio device (") + Mix_GetError() +
                     "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.open = true;
    s.limiter = std::make_unique<PeakLimiter>(1 / kHeadroom, kCeiling, kRelease, 44100.0f * 2);
    const int voices = Mix_AllocateChannels(kMusicVoices + kEffectVoices);
    Mix_ReserveChannels(kMusicVoices);
    Mix_SetPostMix(OutputStage, nullptr);
    Mix_HookMusic(MixStreams, nullptr);
    s.owners.assign(voices, 0);
    s.volumes.assign(voices, 1);
    s.channelGroups.assign(voices, AudioGroup::Effects);
    return true;
}

bool AudioDevice::available() {
    return State().open;
}

void AudioDevice::ForceSilent(bool silent) {
    if (silent) Close();
    State().silent = silent;
    // Lets the next Open decide afresh under the new setting.
    State().tried = false;
}

uint64_t AudioDevice::Play(Mix_Chunk* chunk, bool loop, float volume, AudioGroup group) {
    auto& s = State();
    if (!chunk || !Open()) return 0;
    int channel = -1;
    if (group == AudioGroup::Music) {
        channel = FreeMusicVoice();
        Mix_HaltChannel(channel);
        channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    } else {
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every effect voice busy: the quietest gives way, unless it is louder than this.
            const int victim = VoiceToSteal(volume * GroupGain(group));
            if (victim < 0) {
                ++s.dropped;
                return 0;
            }
            Mix_HaltChannel(victim);
            s.owners[victim] = 0;
            ++s.stolen;
            channel = Mix_PlayChannel(victim, chunk, loop ? -1 : 0);
        }
    }
    if (channel < 0) return 0;
    const uint64_t id = s.nextId++;
    s.owners[channel] = id;
    s.volumes[channel] = volume;
    s.channelGroups[channel] = group;
    ApplyVolume(channel);
    return id;
}

uint64_t AudioDevice::Play(const AudioClip& clip, bool loop, float volume, AudioGroup group) {
    if (clip.streamFile().empty()) return Play(clip.chunk(), loop, volume, group);
    auto& s = State();
    if (!Open()) return 0;
    const int stream = s.streams.Start(clip.streamFile(), loop, 0);
    if (stream < 0) {
        Log::Error("sound " + clip.streamFile() + " could not be streamed");
        return 0;
    }
    const uint64_t id = s.nextId++;
    s.streamOwners[stream] = id;
    s.streamVolumes[stream] = volume;
    ApplyStreamGain(stream);
    return id;
}

void AudioDevice::Stop(uint64_t id) {
    if (int m = StreamOf(id); m >= 0) {
        State().streams.Stop(m);
        State().streamOwners[m] = 0;
        return;
    }
    int c = ChannelOf(id);
    if (c < 0) return;
    Mix_HaltChannel(c);
    State().owners[c] = 0;
}

bool AudioDevice::Playing(uint64_t id) {
    if (int m = StreamOf(id); m >= 0) return State().streams.Active(m);
    const int c = ChannelOf(id);
    return c >= 0 && Mix_Playing(c) != 0;
}

void AudioDevice::Pause(uint64_t id) {
    if (int m = StreamOf(id); m >= 0) State().streams.SetPaused(m, true);
    if (int c = ChannelOf(id); c >= 0) Mix_Pause(c);
}

void AudioDevice::Resume(uint64_t id) {
    if (int m = StreamOf(id); m >= 0) State().streams.SetPaused(m, false);
    if (int c = ChannelOf(id); c >= 0) Mix_Resume(c);
}

void AudioDevice::SetVolume(uint64_t id, float volume) {
    if (int m = StreamOf(id); m >= 0) {
        State().streamVolumes[m] = volume;
        ApplyStreamGain(m);
        return;
    }
    int c = ChannelOf(id);
    if (c < 0) return;
    State().volumes[c] = volume;
    ApplyVolume(c);
}

void AudioDevice::SetMasterVolume(float volume) {
    auto& s = State();
    s.master = Clamp01(volume);
    if (!s.open) return;
    for (size_t c = 0; c < s.owners.size(); ++c) ApplyVolume(c);
    for (int m = 0; m < MusicStreams::kStreams; ++m) ApplyStreamGain(m);
}

void AudioDevice::SetGroupVolume(AudioGroup group, float volume) {
    auto& s = State();
    s.groups[static_cast<int>(group)] = Clamp01(volume);
    if (!s.open) return;
    for (size_t c = 0; c < s.owners.size(); ++c) ApplyVolume(c);
    for (int m = 0; m < MusicStreams::kStreams; ++m) ApplyStreamGain(m);
}
float AudioDevice::groupVolume(AudioGroup group) {
    return State().groups[static_cast<int>(group)];
}

void AudioDevice::SetGroupMuted(AudioGroup group, bool muted) {
    auto& s = State();
    s.groupsMuted[static_cast<int>(group)] = muted;
    if (!s.open) return;
    for (size_t c = 0; c < s.owners.size(); ++c) ApplyVolume(c);
    for (int m = 0; m < MusicStreams::kStreams; ++m) ApplyStreamGain(m);
}

bool AudioDevice::groupMuted(AudioGroup group) {
    return State().groupsMuted[static_cast<int>(group)];
}

float AudioDevice::groupGain(AudioGroup group) {
    return GroupGain(group);
}

float AudioDevice::masterVolume() {
    return State().master;
}

int AudioDevice::voicesPlaying() {
    auto& s = State();
    if (!s.open) return 0;
    int n = 0;
    for (size_t c = kMusicVoices; c < s.owners.size(); ++c) n += Mix_Playing(static_cast<int>(c));
    return n;
}

uint64_t AudioDevice::voicesStolen() {
    return State().stolen;
}

uint64_t AudioDevice::soundsDropped() {
    return State().dropped;
}

uint64_t AudioDevice::framesMixed() {
    return State().framesMixed.load();
}

void AudioDevice::Close() {
    auto& s = State();
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
        s.streams.StopAll();
        for (uint64_t& owner : s.streamOwners) owner = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.open = false;
    s.tried = false;
    s.owners.clear();
    s.volumes.clear();
    s.channelGroups.clear();
    s.stolen = s.dropped = 0;
    s.framesMixed = 0;
    s.limiter.reset();
}

}  // namespace eng
