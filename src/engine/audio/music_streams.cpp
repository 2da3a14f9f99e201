/*
 * Decodes music files piece by piece and adds them to the mixer's samples. Start opens and checks
 * a file on the caller's thread and puts it in a slot; Mix then reads from the slots, sums them in
 * a float buffer and adds that to the output. One mutex guards the slots and their settings. A
 * stream that ends keeps its slot, no longer active, until Start reuses it or a stop clears it.
 */
#include "engine/audio/music_streams.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/round_sample.h"

namespace eng {

struct MusicStreams::Stream {
    OggVorbis_File file{};
    bool loop = false, paused = false, ended = false;
    float gain = 1;
    uint64_t order = 0;
    ~Stream() { ov_clear(&file); }
};

// Defined here, where Stream is complete, because unique_ptr needs the whole type to delete it.
MusicStreams::MusicStreams() = default;
MusicStreams::~MusicStreams() = default;

namespace {

bool Streamable(OggVorbis_File& file) {
    const vorbis_info* info = ov_info(&file, -1);
    return info && info->rate == MusicStreams::kRate &&
           (info->channels == 1 || info->channels == 2);
}

}  // namespace

bool MusicStreams::CanStream(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return false;
    const bool ok = Streamable(file);
    ov_clear(&file);
    return ok;
}

int MusicStreams::Start(const std::string& path, bool loop, float gain) {
    // Opened here, on the caller's thread: the mixer's only ever decodes.
    auto stream = std::make_unique<Stream>();
    if (ov_fopen(path.c_str(), &stream->file) != 0 || !Streamable(stream->file)) return -1;
    stream->loop = loop;
    stream->gain = gain;
    // Declared before the lock, so it is destroyed after the unlock and the mixer does not wait
    // while the replaced file closes.
    std::unique_ptr<Stream> old;
    std::lock_guard lock(mutex_);
    int slot = 0;
    for (int i = 0; i < kStreams; ++i) {
        if (!streams_[i] || streams_[i]->ended) {
            slot = i;
            break;
        }
        // With no free slot, the lowest order marks the stream started first.
        if (streams_[i]->order < streams_[slot]->order) slot = i;
    }
    stream->order = ++started_;
    old = std::move(streams_[slot]);
    streams_[slot] = std::move(stream);
    return slot;
}

void MusicStreams::Stop(int stream) {
    if (stream < 0 || stream >= kStreams) return;
    std::unique_ptr<Stream> old;
    std::lock_guard lock(mutex_);
    old = std::move(streams_[stream]);
}

void MusicStreams::SetPaused(int stream, bool paused) {
    std::lock_guard lock(mutex_);
    if (stream >= 0 && stream < kStreams && streams_[stream]) streams_[stream]->paused = paused;
}

void MusicStreams::SetGain(int stream, float gain) {
    std::lock_guard lock(mutex_);
    if (stream >= 0 && stream < kStreams && streams_[stream]) streams_[stream]->gain = gain;
}

bool MusicStreams::Active(int stream) const {
    std::lock_guard lock(mutex_);
    return stream >= 0 && stream < kStreams && streams_[stream] && !streams_[stream]->ended;
}

void MusicStreams::StopAll() {
    std::array<std::unique_ptr<Stream>, kStreams> old;
    std::lock_guard lock(mutex_);
    old.swap(streams_);
}

void MusicStreams::Mix(int16_t* samples, int frames) {
    std::lock_guard lock(mutex_);
    mix_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    bool any = false;
    for (auto& s : streams_) {
        // A stream at zero gain is not decoded, so like a paused one it keeps its place and goes
        // on from there once its gain rises.
        if (!s || s->paused || s->ended || s->gain <= 0) continue;
        any = true;
        int done = 0, rewinds = 0, errors = 0;
        while (done < frames) {
            float** pcm = nullptr;
            int section = 0;
            const long n = ov_read_float(&s->file, &pcm, frames - done, &section);
            if (n < 0) {
                // A damaged page is skipped; a file that keeps failing stops.
                if (++errors > 8) {
                    // This is the ninth failure in a row, since decoded samples set the count back
                    // to zero.
                    s->ended = true;
                    break;
                }
                continue;
            }
            if (n == 0) {
                // The end: a loop goes on from its first sample, with nothing in between.
                if (!s->loop || ++rewinds > 1 || ov_pcm_seek(&s->file, 0) != 0) {
                    s->ended = true;
                    break;
                }
                continue;
            }
            rewinds = errors = 0;
            const int channels = ov_info(&s->file, -1)->channels;
            const float* left = pcm[0];
            const float* right = pcm[channels > 1 ? 1 : 0];
            for (long i = 0; i < n; ++i) {
                // A read may give fewer frames than asked, so done offsets the write: with done
                // 100, frame 5 lands at 210 and 211.
                mix_[2 * (done + i)] += left[i] * s->gain;
                mix_[2 * (done + i) + 1] += right[i] * s->gain;
            }
            done += static_cast<int>(n);
        }
    }
    if (!any) return;
    for (size_t i = 0; i < mix_.size(); ++i) {
        // Decoded samples are around -1 to 1, so they are scaled to the 16-bit range before being
        // added.
        const float v = samples[i] + mix_[i] * 32767.0f;
        samples[i] = static_cast<int16_t>(RoundSample(std::clamp(v, -32768.0f, 32767.0f)));
    }
}

}  // namespace eng
