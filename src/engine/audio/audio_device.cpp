/*
 * Plays chunks on mixer channels and names each started sound by a play id. One process-wide state
 * holds the open flag, the volumes and three vectors indexed by channel, which must stay as long
 * as the mixer's channel count. Play opens the device when needed, records the new owner of the
 * channel and applies the volume; later calls find the channel again through its id. An id that no
 * longer owns a channel is ignored.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/process_state.h"
#include "engine/scene/math.h"

namespace eng {

// Only the volumes go back to full; the device and the sounds on it are left as they are.
ORB_REGISTER_RESET(ResetStage::Services, [] {
    AudioDevice::SetMasterVolume(1);
    AudioDevice::SetGroupVolume(AudioGroup::Music, 1);
    AudioDevice::SetGroupVolume(AudioGroup::Effects, 1);
});

namespace {

struct DeviceState {
    bool tried = false, open = false, silent = false;
    float master = 1;
    float groups[2] = {1, 1};
    // The play id that owns each mixer channel; a finished sound's channel may be reused, so a
    // stale id never stops someone else's sound.
    std::vector<uint64_t> owners;
    std::vector<float> volumes;
    std::vector<AudioGroup> channelGroups;
    uint64_t nextId = 1;
};

DeviceState& State() {
    static DeviceState s;
    return s;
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

int MixVolume(float v) {
    // Rounded to the mixer's integer scale of 0 to 128: 0.3 gives 38.4, so 38.
    return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME));
}

// What a channel's sound is heard at: its own volume under its group's and the master volume.
void ApplyVolume(size_t channel) {
    auto& s = State();
    const float group = s.groups[static_cast<int>(s.channelGroups[channel])];
    Mix_Volume(static_cast<int>(channel), MixVolume(s.volumes[channel] * group * s.master));
}

}  // namespace

bool AudioDevice::Open() {
    auto& s = State();
    // The first outcome stands, success or failure, so the warning is not repeated; Close and
    // ForceSilent clear it.
    if (s.tried) return s.open;
    s.tried = true;
    if (s.silent) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device (") + SDL_GetError() +
                     "); the game plays silently");
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("no audio device (") + Mix_GetError() +
                     "); the game plays silently");
        // The audio subsystem did start, so it is shut down again to balance the init above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.open = true;
    // The vectors are sized by what the mixer granted, not by what was asked for.
    int channels = Mix_AllocateChannels(16);
    s.owners.assign(channels, 0);
    s.volumes.assign(channels, 1);
    s.channelGroups.assign(channels, AudioGroup::Effects);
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
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: make more.
        int more = Mix_AllocateChannels(static_cast<int>(s.owners.size()) * 2);
        // Growing from 16 to 32 keeps the first 16 entries in place, so the ids of running sounds
        // still find their channels.
        s.owners.resize(more, 0);
        s.volumes.resize(more, 1);
        s.channelGroups.resize(more, AudioGroup::Effects);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
    }
    const uint64_t id = s.nextId++;
    // Overwrites the id of the sound that last used this channel, which makes that id stale.
    s.owners[channel] = id;
    s.volumes[channel] = volume;
    s.channelGroups[channel] = group;
    // A channel keeps the mixer volume of its previous sound, so it must be set for each new one.
    ApplyVolume(channel);
    return id;
}

void AudioDevice::Stop(uint64_t id) {
    int c = ChannelOf(id);
    if (c < 0) return;
    Mix_HaltChannel(c);
    State().owners[c] = 0;
}

void AudioDevice::Pause(uint64_t id) {
    if (int c = ChannelOf(id); c >= 0) Mix_Pause(c);
}

void AudioDevice::Resume(uint64_t id) {
    if (int c = ChannelOf(id); c >= 0) Mix_Resume(c);
}

void AudioDevice::SetVolume(uint64_t id, float volume) {
    int c = ChannelOf(id);
    if (c < 0) return;
    // Kept without the group and master factors, so that a later change of either can work out the
    // product again.
    State().volumes[c] = volume;
    ApplyVolume(c);
}

void AudioDevice::SetMasterVolume(float volume) {
    auto& s = State();
    // Stored even while closed: Play reads it when it applies a new sound's volume.
    s.master = Clamp01(volume);
    if (!s.open) return;
    for (size_t c = 0; c < s.owners.size(); ++c) ApplyVolume(c);
}

void AudioDevice::SetGroupVolume(AudioGroup group, float volume) {
    auto& s = State();
    s.groups[static_cast<int>(group)] = Clamp01(volume);
    if (!s.open) return;
    for (size_t c = 0; c < s.owners.size(); ++c) ApplyVolume(c);
}
float AudioDevice::groupVolume(AudioGroup group) {
    return State().groups[static_cast<int>(group)];
}

float AudioDevice::masterVolume() {
    return State().master;
}

void AudioDevice::Close() {
    auto& s = State();
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The id counter is not reset, so an id from before cannot match a sound started after
    // reopening.
    s.open = false;
    s.tried = false;
    s.owners.clear();
    s.volumes.clear();
    s.channelGroups.clear();
}

}  // namespace eng
