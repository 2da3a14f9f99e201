// The sound output's mix: the limiter that keeps a busy mix under -1 dBFS, and the effects'
// voice budget (the quietest voice gives way, music keeps voices of its own).
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/peak_limiter.h"
#include "engine/audio/round_sample.h"
#include "support/world_fixture.h"

namespace {

TEST(RoundSample, RoundsEveryFloatAsLroundDoes) {
    // Halves and the floats next to them, the 16-bit range's ends, where floats become whole
    // numbers, and what only lround itself can take.
    const float cases[] = {0.0f,         -0.0f,       0.49999997f, 0.5f,        0.50000006f,
                           1.5f,         2.5f,        -0.5f,       -1.5f,       -2.5f,
                           -0.49999997f, 32766.5f,    32767.0f,    -32767.5f,   -32768.0f,
                           8388607.5f,   -8388607.5f, 16777215.0f, 16777216.0f, -16777218.0f,
                           3e9f,         1e-40f,      -1e-40f,     INFINITY,    -INFINITY};
    for (float x : cases) EXPECT_EQ(eng::RoundSample(x), std::lround(x)) << x;
    // And a sweep of a million samples across the 16-bit range.
    for (int i = 0; i <= 1000000; ++i) {
        const float x = -32768.0f + 65535.0f * static_cast<float>(i) / 1000000.0f;
        ASSERT_EQ(eng::RoundSample(x), std::lround(x)) << x;
    }
}

TEST(PeakLimiter, MakesUpTheHeadroomAndNeverPassesTheCeiling) {
    const struct {
        const char* what;
        float in;        // amplitude of a 441 Hz sine going in
        float expected;  // largest output once settled
    } cases[] = {
        {"quiet passes, made up", 0.2f, 0.4f},
        {"just under the ceiling", 0.44f, 0.88f},
        {"twice too loud is held at the ceiling", 0.9f, 0.885f},
        {"a saturated sum too", 1.0f, 0.885f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::PeakLimiter limiter(2.0f, 0.885f, 0.12f, 44100);
        std::vector<float> x(44100);
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] = c.in * static_cast<float>(std::sin(2 * M_PI * 441 * i / 44100.0));
        }
        limiter.Process(x.data(), static_cast<int>(x.size()));
        float peak = 0, settled = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            peak = std::max(peak, std::fabs(x[i]));
            if (i > x.size() / 2) settled = std::max(settled, std::fabs(x[i]));
        }
        EXPECT_LE(peak, 0.885f + 1e-6f);
        EXPECT_NEAR(settled, c.expected, 0.01f);
    }
}

TEST(PeakLimiter, LetsTheGainBackAfterABurst) {
    eng::PeakLimiter limiter(2.0f, 0.885f, 0.12f, 44100);
    std::vector<int16_t> burst(4410, 30000);  // 0.1 s, far over the ceiling once made up
    limiter.Process(burst.data(), static_cast<int>(burst.size()));
    EXPECT_LE(burst.back(), static_cast<int16_t>(0.885f * 32767) + 1);
    std::vector<int16_t> quiet(44100, 3000);  // then a second of a quiet level
    limiter.Process(quiet.data(), static_cast<int>(quiet.size()));
    EXPECT_LT(quiet.front(), 3000) << "still held down right after the burst";
    EXPECT_NEAR(quiet.back(), 6000, 2) << "back to the full make-up gain";
}

class AudioVoicesTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        eng::AudioDevice::ForceSilent(false);
        if (!eng::AudioDevice::Open()) GTEST_SKIP() << "no audio device, not even SDL's dummy";
        // A second of silence, looped: a voice that stays busy until stopped.
        chunk_ = Mix_QuickLoad_RAW(pcm_.data(), static_cast<Uint32>(pcm_.size()));
        ASSERT_NE(chunk_, nullptr);
    }
    void TearDown() override {
        if (chunk_) Mix_FreeChunk(chunk_);
        eng::AudioDevice::Close();
        WorldTest::TearDown();
    }
    uint64_t Play(float volume, eng::AudioGroup group = eng::AudioGroup::Effects) {
        return eng::AudioDevice::Play(chunk_, true, volume, group);
    }
    std::vector<uint8_t> pcm_ = std::vector<uint8_t>(44100 * 4, 0);
    Mix_Chunk* chunk_ = nullptr;
};

TEST_F(AudioVoicesTest, WhenEveryVoiceIsBusyTheQuietestGivesWayToALouderSound) {
    using eng::AudioDevice;
    std::vector<uint64_t> ids;
    for (int i = 0; i < AudioDevice::kEffectVoices; ++i) ids.push_back(Play(i == 5 ? 0.2f : 0.5f));
    EXPECT_EQ(AudioDevice::voicesPlaying(), AudioDevice::kEffectVoices);

    EXPECT_EQ(Play(0.1f), 0u) << "quieter than every voice: dropped";
    EXPECT_EQ(AudioDevice::soundsDropped(), 1u);

    const uint64_t loud = Play(0.9f);
    EXPECT_NE(loud, 0u);
    EXPECT_TRUE(AudioDevice::Playing(loud));
    EXPECT_FALSE(AudioDevice::Playing(ids[5])) << "the quietest voice was taken";
    EXPECT_EQ(AudioDevice::voicesStolen(), 1u);

    // Of equals, the oldest goes.
    const uint64_t next = Play(0.5f);
    EXPECT_NE(next, 0u);
    EXPECT_FALSE(AudioDevice::Playing(ids[0]));
    EXPECT_TRUE(AudioDevice::Playing(ids[1]));
    EXPECT_EQ(AudioDevice::voicesPlaying(), AudioDevice::kEffectVoices);

    // Music has voices of its own and takes none from the effects.
    const uint64_t arena = Play(1, eng::AudioGroup::Music);
    const uint64_t home = Play(1, eng::AudioGroup::Music);
    EXPECT_TRUE(AudioDevice::Playing(arena) && AudioDevice::Playing(home));
    EXPECT_EQ(AudioDevice::voicesStolen(), 2u);
    EXPECT_EQ(AudioDevice::voicesPlaying(), AudioDevice::kEffectVoices);
}

// A muted group is silent in the mixer whatever its volume, the other group plays on, and
// unmuting gives the volume back as it was.
TEST_F(AudioVoicesTest, AMutedGroupIsSilentAndUnmutingGivesItsVolumeBack) {
    using eng::AudioDevice;
    using eng::AudioGroup;
    AudioDevice::SetGroupVolume(AudioGroup::Effects, 0.5f);
    ASSERT_NE(Play(0.8f), 0u);
    ASSERT_NE(Play(0.8f, AudioGroup::Music), 0u);
    // The music takes one of the two first channels, the effect the first after them.
    const int musicChannel = Mix_Playing(0) ? 0 : 1;
    ASSERT_TRUE(Mix_Playing(musicChannel));
    auto music = [musicChannel] { return Mix_Volume(musicChannel, -1); };
    const int effect = Mix_Volume(AudioDevice::kMusicVoices, -1);
    const int tune = music();
    ASSERT_GT(effect, 0);
    ASSERT_GT(tune, effect);
    const struct {
        AudioGroup muted;
        int effect, music;
    } cases[] = {{AudioGroup::Effects, 0, tune}, {AudioGroup::Music, effect, 0}};
    for (const auto& c : cases) {
        AudioDevice::SetGroupMuted(c.muted, true);
        EXPECT_EQ(Mix_Volume(AudioDevice::kMusicVoices, -1), c.effect);
        EXPECT_EQ(music(), c.music);
        EXPECT_EQ(AudioDevice::groupGain(c.muted), 0.0f);
        EXPECT_EQ(AudioDevice::groupVolume(c.muted), c.muted == AudioGroup::Effects ? 0.5f : 1.0f);
        AudioDevice::SetGroupMuted(c.muted, false);
        EXPECT_EQ(Mix_Volume(AudioDevice::kMusicVoices, -1), effect);
        EXPECT_EQ(music(), tune);
    }
    // A muted sound takes a voice only as the quietest of all.
    AudioDevice::SetGroupMuted(AudioGroup::Effects, true);
    for (int i = 1; i < AudioDevice::kEffectVoices; ++i) ASSERT_NE(Play(0.8f), 0u);
    EXPECT_NE(Play(0.8f), 0u) << "every voice as quiet as it: the oldest gives way";
    AudioDevice::SetGroupMuted(AudioGroup::Effects, false);
    EXPECT_EQ(Play(0.1f), 0u) << "heard again, they are louder than a quiet newcomer";
}

}  // namespace

namespace {

// A long Ogg clip (the music) streams; a short one (the web edition's effects) is decoded whole,
// so that playing it never takes a music stream.
TEST_F(AudioVoicesTest, ShortOggClipsAreEffectsAndLongOnesStream) {
    std::filesystem::create_directories(dir() / "Audio");
    std::filesystem::copy_file(std::string(ORB_SOURCE_DIR) + "/tests/engine/data/short_tick.ogg",
                               dir() / "Audio/tick.ogg");
    std::filesystem::copy_file(std::string(ORB_TEST_RESOURCES) + "/Audio/music_home.ogg",
                               dir() / "Audio/loop.ogg");
    const auto tick = eng::AudioClip::Load("Audio/tick");
    ASSERT_NE(tick, nullptr);
    EXPECT_NE(tick->chunk(), nullptr);
    EXPECT_TRUE(tick->streamFile().empty());
    EXPECT_NEAR(tick->length(), 0.25f, 0.01f);
    const auto loop = eng::AudioClip::Load("Audio/loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->chunk(), nullptr);
    EXPECT_FALSE(loop->streamFile().empty());
    EXPECT_NEAR(loop->length(), 32.0f, 0.01f);
}

}  // namespace
