#pragma once
// A sound loaded from resources ("Audio/click" reads Audio/click.wav or .ogg): its length in
// seconds, known with or without a device, and the mixer's copy when a device is open (a long
// Ogg Vorbis clip, the music, is streamed from its file instead; a short one is an effect and is
// decoded whole).
#include <memory>
#include <string>

struct Mix_Chunk;

namespace eng {

class AudioClip {
  public:
    AudioClip(std::string name, float length, Mix_Chunk* chunk, std::string streamFile = {});
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    /// The mixer's sound; nullptr without a device.
    Mix_Chunk* chunk() const { return chunk_; }
    /// The file an Ogg Vorbis clip streams from while it plays (it has no chunk); empty for
    /// the others.
    const std::string& streamFile() const { return streamFile_; }

    /// Ogg clips this long or longer stream; shorter ones (the web edition's effects) are decoded
    /// whole, so that an effect never takes one of the music's two streams.
    static constexpr float kStreamSeconds = 8.0f;

    /// Loads a clip by resource path without extension; nullptr (logged) when missing.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// A clip of this length that sounds like nothing (tests).
    static std::shared_ptr<AudioClip> Silent(std::string name, float length);

  private:
    std::string name_;
    float length_;
    Mix_Chunk* chunk_;
    std::string streamFile_;
};

}  // namespace eng
