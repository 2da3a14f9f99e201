// The settings dialog from the home screen: the switches, the version's red dot and update
// check, the pages it opens and the desktop section's saved values.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/audio/audio_mgr.h"
#include "game/config/sound_ids.h"
#include "game/core/desktop_prefs.h"
#include "game/screens/page_links.h"
#include "game/screens/setting_view.h"
#include "game/session/game_manager.h"
#include "game/session/game_model.h"
#include "game/storage/saved_keys.h"
#include "game/storage/time_mgr.h"
#include "game/ui/toast.h"
#include "game/ui/ui_mgr.h"
#include "screens_fixture.h"

namespace {

// Drives the settings dialog by taps on the loaded home screen, then compares what it draws with
// the saved keys, the audio device and the reported events. SetUp puts recorders in place of the
// browser and the vibration motor and gives the host fixed version answers, so a test that needs
// another version or saved value sets it before OpenFromHome loads the scene. Widget, RedDot and
// KnobOn read the view that OpenFromHome has shown. Slides and openings take time, so the tests
// let some seconds pass between a tap and a look at the resting state.
class SettingsTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Returning true reports the page as opened, while the address just goes into the list and
        // no browser starts.
        eng::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        eng::Application::SetVibrationHandler([this] { ++vibrations; });
        host->Answer("GetVersionNameBridge", std::string("1.4.2"));
        // 7 is the announced version that counts as not newer: no red dot shows for it, while 8
        // brings one. It is the starting point for tests that do not announce their own.
        SetAnnounced(7);
    }
    void SetAnnounced(int version) {
        // The answer is JSON text, so SetAnnounced(8) makes the host say {"version":8}. A later
        // call replaces the 7 that SetUp gave.
        host->Answer("GetVersionCodeABBridge",
                     std::string(R"({"version":)") + std::to_string(version) + "}");
    }
    // Puts the game's clock at hour 12 of a day in May 2031 through the network time, so Day(10)
    // followed by Day(11) moves to the next calendar day whatever the machine's own date is.
    static void Day(unsigned day) {
        TimeMgr::Instance().isUseNetTime = true;
        TimeMgr::Instance().SyncTime(TimeUtil::Make(2031, 5, day, 12));
    }
    /// The home screen, its settings panel and the dialog, as a player opens them.
    SettingView* OpenFromHome() {
        Load("menu");
        eng::Log::SetEnabled(true);  // the scene's receiver turned it off, as in a release
        Tap(Object("Canvas/btn_settings"));
        // The drop-down needs time to open before the button inside it can be tapped; the wait
        // after the next tap does the same for the dialog.
        Seconds(0.6f);
        Tap(Object("Canvas/settingsPannel/btn_more"));
        Seconds(0.3f);
        SettingView* view = UIMgr::GetView<SettingView>();
        // An EXPECT, since ASSERT macros return without a value and cannot be used in a function
        // that returns a pointer.
        EXPECT_TRUE(Showing(view));
        return view;
    }
    eng::GameObject* Widget(const std::string& path) {
        return UIMgr::GetView<SettingView>()->Find(path);
    }
    // Reads a switch from the side its knob rests on: right of the middle is on, left is off. The
    // knob must stand exactly at one end and carry the picture of that side, so a call made during
    // the slide fails the test; wait about half a second after a tap first.
    static bool KnobOn(const eng::Image* knob) {
        const auto* rect = knob->gameObject()->GetComponent<eng::RectTransform>();
        EXPECT_EQ(std::abs(rect->anchoredPosition.x), SettingSwitch::kKnobX);
        const bool on = rect->anchoredPosition.x > 0;
        EXPECT_EQ(knob->spritePath(), on ? "UI/switch_on" : "UI/switch_off");
        return on;
    }
    bool RedDot() { return Widget("Panel/img_red")->activeSelf(); }
    // Gives an empty string while the toast has no label yet, so a comparison with the expected
    // message fails instead of crashing on the missing label.
    std::string ToastText() const {
        Toast* toast = UIMgr::GetView<Toast>();
        return toast->lb_message ? toast->lb_message->text() : std::string();
    }

    // Addresses in the order the game asked for them. Calling TearDown and SetUp by hand inside a
    // test does not empty this list.
    std::vector<std::string> opened;
    int vibrations = 0;
};

TEST_F(SettingsTest, AFreshInstallShowsBothSwitchesOnTheVersionAndReportsTheShow) {
    SettingView* view = OpenFromHome();
    EXPECT_TRUE(KnobOn(view->Sound));
    EXPECT_TRUE(KnobOn(view->Vibration));
    EXPECT_EQ(view->version->text(), "V1.4.2");
    EXPECT_FALSE(RedDot());
    EXPECT_EQ(Events("bs_settings_show"), 1);
    EXPECT_FALSE(eng::AudioDevice::groupMuted(eng::AudioGroup::Effects));
}

// The sound switch is the effects' switch: the music plays on at its own volume, and the
// effects' volume is kept for when they come back.
TEST_F(SettingsTest, TheSoundSwitchMutesEffectsOnlyAndItsKnobCrossesInHalfASecond) {
    SettingView* view = OpenFromHome();
    // A volume below full tells a switch that keeps the saved volume from one that simply goes
    // back to 1 when turned on again.
    DesktopPrefs::SetEffectsVolume(0.6f);
    AudioMgr::Instance()->PlayBGM(AudioMgr::kBgmId);
    eng::AudioSource* music = AudioMgr::Instance()->homeSource();  // what the home screen hears
    ASSERT_TRUE(music);
    const float musicHeard = music->effectiveVolume();
    ASSERT_GT(musicHeard, 0.0f);
    // Plays a fresh click on every call and gives the volume it is heard at. With no source it
    // gives -1, which can pass neither as the muted 0 nor as an audible click.
    auto effectsHeard = [] {
        eng::AudioSource* click = AudioMgr::Instance()->PlayClipById(SoundId::kClick);
        return click ? click->effectiveVolume() : -1.0f;
    };
    const float clickHeard = effectsHeard();
    ASSERT_GT(clickHeard, 0.0f);

    Tap(Widget("Panel/Sounds"));
    // The saved key is inverted: 1 means switched off and 0 means on, which is why a fresh install
    // with nothing saved starts with the switch on. The vibration key works the same way.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kSound), 1);
    EXPECT_EQ(effectsHeard(), 0.0f);
    EXPECT_FLOAT_EQ(music->effectiveVolume(), musicHeard);
    EXPECT_TRUE(music->isPlaying());
    // The last argument tells which control was pressed: 1 is sound, 2 vibration, 3 update, 4 and
    // 5 the two policy pages, 6 close.
    EXPECT_EQ(Events("bs_settings_click", "", "1"), 1);
    // The picture changes with the tap, while the knob is still on its way.
    EXPECT_EQ(view->Sound->spritePath(), "UI/switch_off");
    EXPECT_EQ(Widget("Panel/Sounds/img_icon")->GetComponent<eng::Image>()->spritePath(),
              "UI/icon_sound_off");
    // Strictly between the two ends, which shows that the knob slides and does not jump. KnobOn
    // cannot be used here because it accepts the ends alone.
    const float midway = view->SoundSlider->anchoredPosition.x;
    EXPECT_GT(midway, -SettingSwitch::kKnobX);
    EXPECT_LT(midway, SettingSwitch::kKnobX);
    Seconds(0.5f);
    EXPECT_FALSE(KnobOn(view->Sound));
    // The next show places it from the saved key, and the saved key mutes again.
    view->Close();
    Seconds(0.5f);
    // Unmuted by hand so that the mute found after Open can only come from the dialog applying the
    // saved key, not from the earlier tap.
    eng::AudioDevice::SetGroupMuted(eng::AudioGroup::Effects, false);
    view->Open();
    // Checked with no wait after Open: on showing, the knob is placed at its end without a slide.
    EXPECT_FALSE(KnobOn(view->Sound));
    EXPECT_TRUE(eng::AudioDevice::groupMuted(eng::AudioGroup::Effects));
    Seconds(0.3f);
    Tap(Widget("Panel/Sounds"));
    Seconds(0.5f);
    EXPECT_TRUE(KnobOn(view->Sound));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kSound), 0);
    EXPECT_FLOAT_EQ(effectsHeard(), clickHeard) << "the effects' volume comes back as it was";
    EXPECT_FLOAT_EQ(music->effectiveVolume(), musicHeard);
}

TEST_F(SettingsTest, TurningVibrationOnVibratesOnceAndTurningItOffDoesNot) {
    // 1 is off, so the first tap below turns vibration on and the second turns it off.
    SavedKeys::Set(SavedKeys::kVibration, 1);
    SettingView* view = OpenFromHome();
    EXPECT_FALSE(KnobOn(view->Vibration));
    Tap(Widget("Panel/Vibration"));
    Seconds(0.5f);
    EXPECT_TRUE(KnobOn(view->Vibration));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kVibration), 0);
    EXPECT_EQ(vibrations, 1);
    Tap(Widget("Panel/Vibration"));
    Seconds(0.5f);
    EXPECT_FALSE(KnobOn(view->Vibration));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kVibration), 1);
    EXPECT_EQ(vibrations, 1);
    // Both taps are reported, whichever way the switch went, although just one of them vibrated.
    EXPECT_EQ(Events("bs_settings_click", "", "2"), 2);
}

// The home drop-down's sound and vibration switches are the dialog's: the same saved keys, the
// same effect, and each shows what the other set.
TEST_F(SettingsTest, TheHomeDropDownSwitchesAreTheDialogsSwitches) {
    SavedKeys::Set(SavedKeys::kSound, 1);  // turned off in an earlier run
    // Loaded without OpenFromHome, because the icons must already match the saved keys before
    // anything is tapped.
    Load("menu");
    GameManager* gm = GameManager::instace();
    EXPECT_EQ(gm->home.sound->spritePath(), "UI/icon_sound_off");
    EXPECT_EQ(gm->home.vibration->spritePath(), "UI/icon_vibration_on");
    Tap(Object("Canvas/btn_settings"));
    Seconds(0.6f);
    // Through this test the sound key goes 1, 0, 1, 0 and the vibration key 0, 1, 0, 1: two taps
    // each in the drop-down, then one each in the dialog.
    Tap(Object("Canvas/settingsPannel/btn_sound"));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kSound), 0);
    EXPECT_FALSE(eng::AudioDevice::groupMuted(eng::AudioGroup::Effects));
    EXPECT_EQ(gm->home.sound->spritePath(), "UI/icon_sound_on");
    Tap(Object("Canvas/settingsPannel/btn_vibration"));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kVibration), 1);
    EXPECT_EQ(gm->home.vibration->spritePath(), "UI/icon_vibration_off");
    EXPECT_EQ(vibrations, 0);
    Tap(Object("Canvas/settingsPannel/btn_vibration"));
    EXPECT_EQ(vibrations, 1) << "turned on, it vibrates once";
    Tap(Object("Canvas/settingsPannel/btn_sound"));
    EXPECT_TRUE(eng::AudioDevice::groupMuted(eng::AudioGroup::Effects));
    EXPECT_FALSE(eng::AudioDevice::groupMuted(eng::AudioGroup::Music));

    Tap(Object("Canvas/settingsPannel/btn_more"));
    Seconds(0.3f);
    SettingView* view = UIMgr::GetView<SettingView>();
    // The dialog opens on what the drop-down left: sound off, vibration on.
    EXPECT_FALSE(KnobOn(view->Sound));
    EXPECT_TRUE(KnobOn(view->Vibration));
    Tap(Widget("Panel/Sounds"));
    Tap(Widget("Panel/Vibration"));
    Seconds(0.5f);
    // The home icons must follow the dialog's taps without the scene being loaded again.
    EXPECT_EQ(gm->home.sound->spritePath(), "UI/icon_sound_on");
    EXPECT_EQ(gm->home.vibration->spritePath(), "UI/icon_vibration_off");
}

TEST_F(SettingsTest, ANewerVersionShowsTheRedDotUntilUpdatePressedThatDayAndAgainTheNextDay) {
    // The day and the announced version are set before the dialog opens, since the dot is decided
    // from both when it shows.
    Day(10);
    SetAnnounced(8);
    SettingView* view = OpenFromHome();
    EXPECT_TRUE(RedDot());
    Tap(Widget("Panel/Update"));
    EXPECT_EQ(opened, std::vector<std::string>{PageLinks::Get().storePage});
    EXPECT_FALSE(RedDot());
    EXPECT_EQ(Events("bs_settings_click", "", "3"), 1);
    view->Close();
    Seconds(0.5f);
    view->Open();
    // The press is remembered across closing and reopening, not just hidden in the view that was
    // open.
    EXPECT_FALSE(RedDot());
    // Pressed again the same day: still the store page, no dot.
    Seconds(0.3f);
    Tap(Widget("Panel/Update"));
    EXPECT_EQ(opened.size(), 2u);
    view->Close();
    Seconds(0.5f);
    // The date changes while the dialog is closed, so the dot comes back by reopening alone, with
    // the same version 8 still announced.
    Day(11);
    view->Open();
    EXPECT_TRUE(RedDot());
}

// The settings panel is nearly as tall as the screen: a toast over it still keeps off its rows
// and switches, in the band left below or above it.
TEST_F(SettingsTest, AToastKeepsOffTheTallPanel) {
    OpenFromHome();
    Tap(Widget("Panel/Update"));
    // An ASSERT, as the positions measured below mean nothing if no toast came up.
    ASSERT_EQ(ToastText(), "It's already the latest version");
    eng::UiSystem::Instance().Build(false);  // lays the toast out where it was placed
    struct Box {
        float left, top, right, bottom;  // screen pixels, y down
    };
    // Carries two opposite corners of the laid-out rectangle through placement and mapping into
    // pixels. The mapping may turn the y axis over, so min and max sort the edges: corners at (10,
    // 500) and (110, 460) give left 10, top 460, right 110, bottom 500. The huge starting values
    // are replaced by the first corner.
    auto box = [](const eng::RectTransform& rect) {
        const eng::Rect r = rect.laidOutRect();
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (eng::Vec2 corner : {eng::Vec2{r.x, r.y}, eng::Vec2{r.x + r.w, r.y + r.h}}) {
            const eng::Vec2 px = rect.mapping().ToPixels(rect.placement().Apply(corner));
            b = {std::min(b.left, px.x), std::min(b.top, px.y), std::max(b.right, px.x),
                 std::max(b.bottom, px.y)};
        }
        return b;
    };
    const Box panel = box(*Widget("Panel")->GetComponent<eng::RectTransform>());
    const Box toast = box(*UIMgr::GetView<Toast>()->Content);
    // Guards the premise: on a screen 1000 pixels high the panel must cover more than 800, or
    // keeping clear of it would prove little.
    EXPECT_GT(panel.bottom - panel.top, 0.8f * eng::Screen::height()) << "the panel is tall";
    // Clear means wholly below or wholly above; touching edges are allowed.
    EXPECT_TRUE(toast.top >= panel.bottom || toast.bottom <= panel.top)
        << "toast " << toast.top << ".." << toast.bottom << ", panel " << panel.top << ".."
        << panel.bottom;
    EXPECT_GE(toast.top, 0);
    EXPECT_LE(toast.bottom, eng::Screen::height());
}

TEST_F(SettingsTest, WithoutANewerVersionUpdateOnlyToasts) {
    // An equal or lower version is a valid answer and logs nothing. Text that is not JSON, a
    // version in quotes and a missing version field are logged as errors. The quoted 9 would be
    // newer than 7 as a number, so it also shows that a string is not converted.
    const struct {
        const char* answer;
        bool logged;
    } cases[] = {{R"({"version":7})", false},
                 {R"({"version":3})", false},
                 {"not json", true},
                 {R"({"version":"9"})", true},
                 {R"({"other":9})", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Restarts the fixture so that no case inherits the last one's screen or log. The order
        // matters: SetUp announces 7, so the case's own answer has to come after it. The SetUp of
        // the last round is matched by the TearDown the test framework calls.
        TearDown();
        SetUp();
        host->Answer("GetVersionCodeABBridge", std::string(c.answer));
        OpenFromHome();
        EXPECT_FALSE(RedDot());
        Tap(Widget("Panel/Update"));
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(ToastText(), "It's already the latest version");
        EXPECT_FALSE(RedDot());
        // OpenFromHome switches the log on again after the scene load; without that, an error
        // logged while the dialog is used could not be found here.
        EXPECT_EQ(Logged("json解释错误"), c.logged);
    }
}

TEST_F(SettingsTest, ThePagesTheTermsPickByTheCashRewardProgrammeAndCloseIsReported) {
    OpenFromHome();
    Tap(Widget("Panel/PrivacyPolicy"));
    Tap(Widget("Panel/TermsOfService"));
    const PageLinks& links = PageLinks::Get();
    EXPECT_EQ(opened, (std::vector<std::string>{links.privacy, links.service}));
    EXPECT_EQ(Events("bs_settings_click", "", "4"), 1);
    EXPECT_EQ(Events("bs_settings_click", "", "5"), 1);
    Tap(Widget("Panel/Close"));
    EXPECT_EQ(Events("bs_settings_click", "", "6"), 1);
    Seconds(0.5f);
    // Closing deactivates the view but keeps the object, so GetView still finds it.
    EXPECT_FALSE(UIMgr::GetView<SettingView>()->gameObject()->activeSelf());
}

TEST_F(SettingsTest, TheDesktopSectionSavesVolumesInTenthsAndItsSwitches) {
    OpenFromHome();
    // Two steps of 0.1 from the full volume of 1 leave 0.8, which the saved value, the audio group
    // and the bar must all show.
    Tap(Widget("Panel/Desktop/Music/btn_minus"));
    Tap(Widget("Panel/Desktop/Music/btn_minus"));
    EXPECT_FLOAT_EQ(DesktopPrefs::MusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(eng::AudioDevice::groupVolume(eng::AudioGroup::Music), 0.8f);
    EXPECT_FLOAT_EQ(Widget("Panel/Desktop/Music/bar/fill")->GetComponent<eng::Image>()->fillAmount,
                    0.8f);
    // Past either end stays at the end.
    for (int i = 0; i < 12; ++i) Tap(Widget("Panel/Desktop/Effects/btn_minus"));
    EXPECT_EQ(DesktopPrefs::EffectsVolume(), 0.0f);
    Tap(Widget("Panel/Desktop/Effects/btn_plus"));
    EXPECT_FLOAT_EQ(DesktopPrefs::EffectsVolume(), 0.1f);
    EXPECT_FLOAT_EQ(eng::AudioDevice::groupVolume(eng::AudioGroup::Effects), 0.1f);

    // This switch starts on, unlike the other three, so the same single tap turns it off while it
    // turns them on.
    EXPECT_TRUE(DesktopPrefs::FocusPause());
    for (const char* row : {"Fullscreen", "FocusPause", "ColourMarks", "ReducedFlashes"}) {
        Tap(Widget(std::string("Panel/Desktop/") + row));
    }
    EXPECT_TRUE(eng::Application::isFullscreen());
    EXPECT_TRUE(DesktopPrefs::Fullscreen());
    EXPECT_FALSE(DesktopPrefs::FocusPause());
    EXPECT_TRUE(DesktopPrefs::BallMarks());
    EXPECT_TRUE(DesktopPrefs::ReducedFlashes());
    // Saved in the store: a new run reads them back.
    eng::PlayerPrefs::Flush();
    // The fallback values, 0 here and 1 for the volume, differ from the expected ones, so a key
    // that was never written fails the check.
    EXPECT_EQ(eng::PlayerPrefs::GetInt(DesktopPrefs::kBallMarks, 0), 1);
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat(DesktopPrefs::kMusicVolume, 1), 0.8f);
}

// A volume at 0 crosses its row's icon out, as the sound switch does the speaker: when the
// dialog opens on a saved 0 and when the last step down reaches it; a step up brings it back.
TEST_F(SettingsTest, AVolumeAtZeroCrossesItsIconOut) {
    DesktopPrefs::SetMusicVolume(0);
    OpenFromHome();
    auto icon = [this](const char* row) {
        return Widget(std::string("Panel/Desktop/") + row + "/img_icon")
            ->GetComponent<eng::Image>()
            ->spritePath();
    };
    EXPECT_EQ(icon("Music"), "UI/icon_music_off");
    // The effects row was left alone and keeps its plain icon, so a zero in one row does not cross
    // out the other.
    EXPECT_EQ(icon("Effects"), "UI/icon_effects_on");
    Tap(Widget("Panel/Desktop/Music/btn_plus"));
    EXPECT_EQ(icon("Music"), "UI/icon_music_on");
    // Nine steps down from 1 leave 0.1, the last volume before silence; the tenth, below, reaches
    // 0.
    for (int i = 0; i < 9; ++i) Tap(Widget("Panel/Desktop/Effects/btn_minus"));
    EXPECT_EQ(icon("Effects"), "UI/icon_effects_on") << "0.1 is still heard";
    Tap(Widget("Panel/Desktop/Effects/btn_minus"));
    EXPECT_EQ(icon("Effects"), "UI/icon_effects_off");
}

// F11 (or Alt+Enter) while the dialog shows: the switch follows the window at once, and a tap
// on it then turns fullscreen off rather than on a second time.
TEST_F(SettingsTest, TheFullscreenSwitchFollowsAKeyPressedWhileTheDialogShows) {
    OpenFromHome();
    const auto* knob = Widget("Panel/Desktop/Fullscreen/slide/img")->GetComponent<eng::Image>();
    EXPECT_FALSE(KnobOn(knob));
    // The key press belongs to the one frame run between the two BeginFrame calls. If later frames
    // still took it for a new press, F11 would switch the window back.
    eng::Input::BeginFrame();
    eng::Input::KeyDown(eng::KeyCode::F11);
    Frames(1);
    eng::Input::BeginFrame();
    ASSERT_TRUE(eng::Application::isFullscreen());
    // The knob slides here as after a tap, and KnobOn needs it at rest.
    Seconds(0.6f);
    EXPECT_TRUE(KnobOn(knob));
    Tap(Widget("Panel/Desktop/Fullscreen"));
    Seconds(0.6f);
    EXPECT_FALSE(eng::Application::isFullscreen());
    EXPECT_FALSE(KnobOn(knob));
}

}  // namespace
