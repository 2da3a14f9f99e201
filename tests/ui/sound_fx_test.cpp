// The arena's sound families and the music: how often a family may start, which clip of it
// plays, the switches, and the two arrangements that crossfade without restarting.
#include "game/audio/sound_fx.h"

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_counts.h"
#include "game/audio/audio_mgr.h"
#include "game/config/sound_ids.h"
#include "ui_fixture.h"

namespace {

class SoundFxTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeManagers();
    }
    // Counts starts, so a sound that has already ended still shows here, while Sounding() lists
    // what plays at this moment.
    static int64_t Started(const std::string& family) { return eng::SoundCounts::Of(family); }
    // The clips of the pool players that are sounding, in the pool's order.
    std::vector<std::string> Sounding() const {
        std::vector<std::string> names;
        // The music is not in this pool, so a playing track adds no name to the list.
        for (eng::AudioSource* s : audio->sources()) {
            if (s->isPlaying() && s->clip()) names.push_back(s->clip()->name());
        }
        return names;
    }
};

TEST_F(SoundFxTest, AHitTicksAtMostOncePerBallEverySixtyMilliseconds) {
    // Each ball has its own variable, which Hit updates. Both start at -1, so the variable passed
    // in is all that tells one ball from the other.
    double ballA = -1, ballB = -1;
    SoundFx::Hit(ballA);
    SoundFx::Hit(ballA);
    EXPECT_EQ(Started("hit"), 1) << "a second bullet on the same ball at once";
    Frames(2);  // 33 ms: past the family's gap, inside the ball's
    SoundFx::Hit(ballA);
    SoundFx::Hit(ballB);
    EXPECT_EQ(Started("hit"), 2) << "another ball ticks; the first does not yet";
    // 33 ms and 50 ms make 83 ms since the first tick, past the ball's 60. Only 50 ms have gone by
    // since the refused hit, so a refusal must not start the wait again.
    Seconds(0.05f);
    SoundFx::Hit(ballA);
    EXPECT_EQ(Started("hit"), 3);
    for (const std::string& clip : Sounding()) {
        // rfind with position 0 tests for a prefix; which of the numbered hit clips was picked is
        // left open.
        EXPECT_EQ(clip.rfind("Audio/hit_", 0), 0u) << clip;
    }
}

TEST_F(SoundFxTest, QuickCoinsClimbTheScaleWithinTheirVoiceCapAndStartOverAfterAPause) {
    SoundFx::Coin();
    Seconds(0.2f);
    SoundFx::Coin();
    Seconds(0.2f);
    SoundFx::Coin();
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"Audio/coin", "Audio/coin_2", "Audio/coin_3"}));
    Frames(3);
    SoundFx::Coin();  // a fourth while three still ring: over the cap
    // The refused coin is not counted as a start.
    EXPECT_EQ(Started("coin"), 3);
    // One second is long enough for the three coins to fall silent and for the scale to go back to
    // its first clip.
    Seconds(1.0f);
    SoundFx::Coin();
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"Audio/coin"}));
    // Shots never take a coin's voice: they have players of their own.
    SoundFx::Shot();
    EXPECT_EQ(Sounding().front(), "Audio/coin");
}

TEST_F(SoundFxTest, AVolleyEverySixtiethOfASecondStartsAtMostTwentyShotsASecond) {
    // One call per frame for 60 frames is one second of firing. Twenty starts in that time means
    // one every third frame, or 50 ms apart.
    for (int frame = 0; frame < 60; ++frame) {
        SoundFx::Shot();
        Frames(1);
    }
    // The lower bound guards the other side: a limit that swallowed nearly all shots would pass
    // the upper one.
    EXPECT_GE(Started("shot"), 7);
    EXPECT_LE(Started("shot"), 20);
}

TEST_F(SoundFxTest, TheEffectsSwitchSilencesEffectsButNotTheMusic) {
    audio->SetMute(true);
    double ball = -1;
    SoundFx::Hit(ball);
    SoundFx::Coin();
    SoundFx::Sting(SoundId::kLevelPass);
    // Muted effects are not started at all, so they leave no count, rather than playing at zero
    // volume.
    EXPECT_TRUE(eng::SoundCounts::All().empty());
    audio->PlayBGM(SoundId::kMusic);
    ASSERT_NE(audio->backgroundSource(), nullptr);
    EXPECT_TRUE(audio->backgroundSource()->isPlaying());

    // The music has its own switch, and it stops both arrangements, including the one faded out.
    audio->SetMuteBGM(true);
    EXPECT_FALSE(audio->backgroundSource()->isPlaying());
    ASSERT_NE(audio->homeSource(), nullptr);
    EXPECT_FALSE(audio->homeSource()->isPlaying());
}

TEST_F(SoundFxTest, TheArrangementsCrossfadeWithTheSceneAndNeverRestart) {
    // The scene is loaded before the music starts, so the home arrangement begins at full volume
    // and the arena's at zero, with no fade to wait for.
    LoadBareScene("menu");
    audio->PlayBGM(SoundId::kMusic);
    eng::AudioSource* arena = audio->backgroundSource();
    eng::AudioSource* home = audio->homeSource();
    ASSERT_TRUE(arena && home);
    EXPECT_FLOAT_EQ(home->volume(), 1.0f);
    EXPECT_NEAR(arena->volume(), 0.0f, 1e-6f);

    Seconds(2);
    LoadBareScene("main");
    // One frame is enough to see the fade move, yet too short for it to get halfway.
    Frames(1);
    EXPECT_GT(arena->volume(), 0.0f) << "the fade has begun";
    EXPECT_LT(arena->volume(), 0.5f);
    Seconds(1);
    EXPECT_FLOAT_EQ(arena->volume(), 1.0f);
    EXPECT_NEAR(home->volume(), 0.0f, 1e-6f);
    // 2 s, one frame and 1 s make about 3.02 s. A track restarted at the scene change would stand
    // near 1 s.
    EXPECT_GT(arena->time(), 2.9f) << "the arena's loop ran all along";
    EXPECT_NEAR(arena->time(), home->time(), 0.02f) << "the two stay together";

    // A sting ducks the music and lets it back afterwards.
    audio->DuckMusic(0.5f);
    // 0.2 s lies inside the half second of ducking, and the 1 s after it reaches well past its
    // end.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(arena->volume(), AudioMgr::kDuckLevel);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(arena->volume(), 1.0f);
}

TEST_F(SoundFxTest, LosingTheFocusPausesTheMusicAndRegainingItGoesOnWhereItWas) {
    audio->PlayBGM(SoundId::kMusic);
    eng::AudioSource* arena = audio->backgroundSource();
    ASSERT_NE(arena, nullptr);
    Seconds(1.5f);
    audio->OnApplicationFocus(false);
    EXPECT_FALSE(arena->isPlaying());
    const float at = arena->time();
    Seconds(3);
    EXPECT_FLOAT_EQ(arena->time(), at);
    audio->OnApplicationFocus(true);
    EXPECT_TRUE(arena->isPlaying());
    EXPECT_TRUE(audio->homeSource()->isPlaying());
    Seconds(0.5f);
    // Half a second on from the stored position: the 3 s without focus are not skipped over, and
    // the track does not begin again.
    EXPECT_NEAR(arena->time(), at + 0.5f, 0.05f);
}

}  // namespace
