/*
 * Finds a sound's file, measures its length and settles how it will play: streamed from disk,
 * decoded whole by the mixer, or silent with only a length. With a decoded chunk the length comes
 * from its samples; otherwise it is read from the file itself, so timing works without a device.
 * The file readers return -1 for an unreadable file, which Load turns into nullptr.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <filesystem>
#include <system_error>

#include "engine/audio/audio_device.h"
#include "engine/audio/music_streams.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

AudioClip::AudioClip(std::string name, float length, Mix_Chunk* chunk, std::string streamFile)
    : name_(std::move(name)), length_(length), chunk_(chunk), streamFile_(std::move(streamFile)) {}

AudioClip::~AudioClip() {
    // The clip owns its chunk, but hands it back to the mixer only while the device is open.
    if (chunk_ && AudioDevice::available()) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float length) {
    return std::make_shared<AudioClip>(std::move(name), length, nullptr);
}

namespace {

// Length of a WAV file from its header, without a device.
float WavLength(const std::string& file) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes)) return -1;
    SDL_FreeWAV(buffer);
    // Bytes per sample frame: 16-bit stereo takes 4, so 176,400 bytes at 44,100 Hz last one
    // second.
    const int frame = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    return frame > 0 && wav.freq > 0 ? static_cast<float>(bytes) / frame / wav.freq : 0;
}

// Length of an Ogg Vorbis file from its stream, without a device.
float OggLength(const std::string& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return -1;
    // The -1 asks for the whole stream, not one section; ov_clear then closes the file, so it must
    // come after.
    const double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    return seconds >= 0 ? static_cast<float>(seconds) : -1;
}

// Uses the device's format, not the file's, because Mix_LoadWAV converts the samples to it.
float ChunkLength(const Mix_Chunk* chunk) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !Mix_QuerySpec(&freq, &format, &channels)) return 0;
    const int frame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return frame > 0 && freq > 0 ? static_cast<float>(chunk->alen) / frame / freq : 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    if (!Paths::SafeResourceName(path)) {
        Log::Error("sound path \"" + path + "\" is not allowed");
        return nullptr;
    }
    // A .wav wins over an .ogg of the same name, and if it cannot be read the .ogg is not tried.
    for (const char* ext : {".wav", ".ogg"}) {
        const auto file = Paths::ResourceDir() / (path + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        const bool ogg = std::string(ext) == ".ogg";
        const float oggLength = ogg ? OggLength(file.string()) : -1;
        // A long clip that cannot be streamed falls through and is decoded whole.
        if (oggLength >= kStreamSeconds && AudioDevice::Open() &&
            MusicStreams::CanStream(file.string())) {
            return std::make_shared<AudioClip>(path, oggLength, nullptr, file.string());
        }
        Mix_Chunk* chunk = AudioDevice::Open() ? Mix_LoadWAV(file.c_str()) : nullptr;
        // If the mixer fails to decode, the length still comes from the file and the clip has no
        // chunk.
        float length = chunk ? ChunkLength(chunk) : ogg ? oggLength : WavLength(file.string());
        if (length < 0) {
            Log::Error("sound " + file.string() + " could not be read");
            return nullptr;
        }
        return std::make_shared<AudioClip>(path, length, chunk);
    }
    Log::Error("sound not found: " + path);
    return nullptr;
}

}  // namespace eng
