#pragma once
// The music's voices: Ogg Vorbis files decoded as they play, on the mixer's thread, rather than
// whole into memory (a 32-second loop would be 5.6 MB and a pause while it decodes). Up to two
// at once (a tune's two arrangements crossfade), each with its own gain, paused or playing, and
// looping sample-exactly. The mixer calls Mix before it adds the effects.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class MusicStreams {
  public:
    static constexpr int kStreams = 2;
    /// The one format the streams play: the mixer's (44.1 kHz, stereo).
    static constexpr long kRate = 44100;

    MusicStreams();
    ~MusicStreams();
    MusicStreams(const MusicStreams&) = delete;
    MusicStreams& operator=(const MusicStreams&) = delete;

    /// Whether a file can stream: Ogg Vorbis at 44.1 kHz, mono or stereo.
    static bool CanStream(const std::string& file);
    /// Starts a file in a free stream (the oldest gives way when both play); the stream, or -1
    /// when the file cannot be read.
    int Start(const std::string& file, bool loop, float gain);
    void Stop(int stream);
    void SetPaused(int stream, bool paused);
    void SetGain(int stream, float gain);
    /// Started and not yet at its end (a paused stream still holds its place).
    bool Active(int stream) const;
    void StopAll();

    /// Adds the streams into interleaved 16-bit stereo frames.
    void Mix(int16_t* samples, int frames);

  private:
    struct Stream;
    mutable std::mutex mutex_;
    std::array<std::unique_ptr<Stream>, kStreams> streams_;
    uint64_t started_ = 0;
    std::vector<float> mix_;
};

}  // namespace eng
