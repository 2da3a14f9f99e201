// The music's streams: decoded as they play, looping sample-exactly, each at its own gain.
#include "engine/audio/music_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The tests' sizes rest on this clip lasting 32 seconds.
const std::string kLoop = std::string(ORB_TEST_RESOURCES) + "/Audio/music_home.ogg";
constexpr int kRate = 44100;

// `seconds` of the streams' mix, in the mixer's 1024-frame buffers.
std::vector<int16_t> Render(eng::MusicStreams& streams, double seconds) {
    // Samples are interleaved stereo, two values a frame, hence the offset 2 * at. One second is
    // 44100 frames: 43 full buffers and a last one of 68.
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
    for (int at = 0; at < frames; at += 1024) {
        streams.Mix(out.data() + 2 * at, std::min(1024, frames - at));
    }
    return out;
}

TEST(MusicStreams, ALoopGoesOnFromItsFirstSampleAtItsEnd) {
    ASSERT_TRUE(eng::MusicStreams::CanStream(kLoop));
    eng::MusicStreams streams;
    ASSERT_GE(streams.Start(kLoop, true, 0.5f), 0);
    // 1.5 seconds past the loop point, so 132300 values are compared with the clip's beginning.
    const std::vector<int16_t> out = Render(streams, 33.5);
    const size_t loop = 32u * kRate * 2;
    int peak = 0;
    // Guards the comparison below, which pure silence would pass as well.
    for (size_t i = 0; i < loop; ++i) peak = std::max(peak, std::abs(static_cast<int>(out[i])));
    EXPECT_GT(peak, 2000) << "the music sounds";
    for (size_t i = 0; i < out.size() - loop; ++i) {
        ASSERT_EQ(out[loop + i], out[i]) << "sample " << i << " after the loop point";
    }
}

TEST(MusicStreams, EachStreamHasItsGainAPauseHoldsItsPlaceAndAnEndIsAnEnd) {
    eng::MusicStreams full, half;
    ASSERT_GE(full.Start(kLoop, true, 0.8f), 0);
    const int h = half.Start(kLoop, true, 0.4f);
    ASSERT_GE(h, 0);
    const std::vector<int16_t> a = Render(full, 1), b = Render(half, 1);
    // Half the gain must give half the sample; rounding both sides can differ by 1.5, hence the
    // tolerance of 2. The odd step visits both channels.
    for (size_t i = 0; i < a.size(); i += 97) EXPECT_NEAR(a[i], 2 * b[i], 2) << i;

    // Only this stream is rendered while paused, so both still stand at one second; had it moved
    // on, the comparison after resuming would fail.
    half.SetPaused(h, true);
    const std::vector<int16_t> paused = Render(half, 0.5);
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](int16_t v) { return v == 0; }));
    // Paused is not ended: the handle stays active.
    EXPECT_TRUE(half.Active(h));
    half.SetPaused(h, false);
    const std::vector<int16_t> c = Render(full, 0.2), d = Render(half, 0.2);
    for (size_t i = 0; i < c.size(); i += 97) {
        EXPECT_NEAR(c[i], 2 * d[i], 2) << "the paused stream goes on where it was, " << i;
    }

    eng::MusicStreams once;
    const int o = once.Start(kLoop, false, 1.0f);
    const std::vector<int16_t> out = Render(once, 32.5);
    EXPECT_FALSE(once.Active(o));
    // Silence is checked from 64 values, or 32 frames, after the 32-second mark.
    EXPECT_TRUE(std::all_of(out.begin() + 32 * kRate * 2 + 64, out.end(), [](int16_t v) {
        return v == 0;
    })) << "silence after the end";
}

}  // namespace
