// The audio manager: the pool of players, its 10-second clean-up, the background track and the
// saved mute switches.
#include "game/audio/audio_mgr.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/world.h"
#include "game/storage/saved_keys.h"
#include "ui_fixture.h"

using AudioMgrTest = UiTest;

TEST_F(AudioMgrTest, QuickClicksUseTwoPlayersAndTheCleanUpRemovesThemOnceIdle) {
    MakeManagers();
    const float length = audio->GetClip("Audio/click")->length();
    ASSERT_GT(length, 0.01f);
    ASSERT_LT(length, 3.0f);

    eng::AudioSource* first = audio->PlayClipById(1);
    Frames(1);
    eng::AudioSource* second = audio->PlayClipById(1);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "the first player is still busy";
    EXPECT_EQ(audio->sources().size(), 2u);
    EXPECT_NEAR(first->volume(), 0.8f, 1e-6f);

    Seconds(length + 0.1f);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(audio->PlayClipById(1), first) << "an idle player is reused";
    Seconds(length + 0.1f);

    // The clean-up runs every 10 s from the manager's first frame; both players are idle by
    // then and go.
    Seconds(10 - 2 * (length + 0.1f) - 0.2f);
    EXPECT_EQ(audio->sources().size(), 2u);
    Seconds(0.3f);
    EXPECT_TRUE(audio->sources().empty());
    EXPECT_EQ(audio->gameObject()->GetComponent<eng::AudioSource>(), nullptr);
}

TEST_F(AudioMgrTest, BackgroundTrackStartsOnceAndMutesAreSaved) {
    MakeManagers();
    audio->PlayBGM(AudioMgr::kBgmId);
    eng::AudioSource* bgm = audio->backgroundSource();
    ASSERT_NE(bgm, nullptr);
    EXPECT_TRUE(bgm->loop);
    Seconds(1);
    audio->PlayBGM(AudioMgr::kBgmId);
    EXPECT_EQ(audio->backgroundSource(), bgm);
    EXPECT_GT(bgm->time(), 0.9f) << "a playing track is not restarted";
    EXPECT_TRUE(audio->sources().empty()) << "the track is not a pool player";

    audio->SetMuteBGM(true);
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kIsMuteBGM), 1);
    audio->SetMute(true);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kIsMute), 1);
    EXPECT_EQ(audio->PlayClipById(1), nullptr);

    // After a restart the saved switch holds: no click sounds.
    Restart();
    MakeManagers();
    EXPECT_TRUE(audio->Mute());
    EXPECT_EQ(audio->PlayClipById(1), nullptr);
    audio->SetMute(false);
    EXPECT_NE(audio->PlayClipById(1), nullptr);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kIsMute), 0);
}

// The track is music and the clicks are effects: each follows its own volume, and the master
// volume is over both.
TEST_F(AudioMgrTest, TheTrackFollowsTheMusicVolumeAndClicksTheEffectsVolume) {
    MakeManagers();
    audio->PlayBGM(AudioMgr::kBgmId);
    eng::AudioSource* bgm = audio->backgroundSource();
    eng::AudioSource* click = audio->PlayClipById(1);
    ASSERT_TRUE(bgm && click);
    eng::AudioDevice::SetGroupVolume(eng::AudioGroup::Music, 0.5f);
    eng::AudioDevice::SetGroupVolume(eng::AudioGroup::Effects, 0.25f);
    EXPECT_FLOAT_EQ(bgm->effectiveVolume(), bgm->volume() * 0.5f);
    EXPECT_FLOAT_EQ(click->effectiveVolume(), click->volume() * 0.25f);
    eng::AudioDevice::SetMasterVolume(0);
    EXPECT_EQ(bgm->effectiveVolume(), 0.0f);
    EXPECT_EQ(click->effectiveVolume(), 0.0f);
    eng::AudioDevice::SetMasterVolume(1);
    eng::AudioDevice::SetGroupVolume(eng::AudioGroup::Music, 1);
    eng::AudioDevice::SetGroupVolume(eng::AudioGroup::Effects, 1);
}
