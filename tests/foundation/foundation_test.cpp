// The run model, the background fit, the command line and input scripts.
#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/platform/input_script.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/launch_options.h"
#include "game/session/back_manage.h"
#include "game/session/game_model.h"
#include "support/world_fixture.h"

// Covers four separate pieces: the model's defaults, the background's fit to the screen, the
// parsing of launch flags, and input scripts played into the input state. The model, the world,
// the screen size and the input state are reached through static calls, so what one step sets is
// still there for the next. The script tests follow one path: text is parsed into events, the
// events are formatted back, and an InputPlayer applies them by frame number. BeginFrame has to
// come before each Apply, because it ends the presses, releases and wheel turns of the frame
// before.
class FoundationTest : public WorldTest {};

TEST_F(FoundationTest, TheModelStartsWithTheDefaultsAndItsSettersLog) {
    GameModel& m = GameModel::Instance();
    EXPECT_EQ(&m, &GameModel::Instance());
    EXPECT_EQ(m.Variable_a(), 2);
    EXPECT_EQ(m.Variable_b(), 5);
    EXPECT_EQ(m.Variable_c(), 5);
    EXPECT_EQ(m.ScatteringProps_t(), 0);
    EXPECT_EQ(m.FrozenProps_t(), 0);
    EXPECT_FALSE(m.IsOpenLuckyDogSystem());
    // The logged text includes the value, so the way the number is formatted is part of the check.
    m.SetVariable_b(2.5f);
    EXPECT_TRUE(Logged("获取到Variable_b:2.5"));
}

TEST_F(FoundationTest, TheBackgroundFitsTheScreenAndASecondRigGoes) {
    // The quad is 10 units high and the fit changes only its width, to 10 times the screen's width
    // over its height: 10 * 1080 / 1920 = 5.625, and 10 * 1536 / 2048 = 7.5.
    WriteResource("scenes/bg.json", R"({ "objects": [ { "name": "Background", "children": [
      { "name": "Quad", "scale": [1, 10, 1], "components": [
        { "type": "SpriteRenderer", "drawMode": "quad" },
        { "type": "BackManage", "renderer": "Background/Quad" } ] } ] } ] })");
    WriteResource("scenes/empty.json", R"({ "objects": [] })");
    eng::Screen::SetSize(1080, 1920);
    ASSERT_TRUE(eng::World::Get().LoadSceneNow("bg"));
    Frames(1);
    BackManage* first = BackManage::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->x, 5.625f);
    EXPECT_FLOAT_EQ(first->renderer->transform().localScale().x, 5.625f);
    eng::Screen::SetSize(1536, 2048);
    eng::World::Get().SendScreenResized();
    EXPECT_FLOAT_EQ(first->x, 7.5f) << "a resize refits";
    // The size changes without a resize message, so only the focus messages below can bring about
    // the new fit.
    eng::Screen::SetSize(1080, 1920);
    eng::World::Get().SendApplicationFocus(false);
    eng::World::Get().SendApplicationFocus(true);
    EXPECT_FLOAT_EQ(first->x, 5.625f) << "regaining focus refits";
    // The first rig outlives the change to an empty scene. Loading "bg" again then brings a second
    // one, which has to give way to the first.
    ASSERT_TRUE(eng::World::Get().LoadSceneNow("empty"));
    ASSERT_TRUE(eng::World::Get().LoadSceneNow("bg"));
    EXPECT_EQ(BackManage::Instance(), first);
    int rigs = 0;
    // A destroyed root may still be in the list, so it is left out of the count.
    for (const auto& root : eng::World::Get().roots())
        rigs += !root->destroyed() && root->name() == "Background";
    EXPECT_EQ(rigs, 1);
    // The screen size outlives the test, so it is not left at one of the sizes tried here.
    eng::Screen::SetSize(720, 1280);
}

TEST(LaunchOptionsTest, FlagsParseAndBadOnesGiveOneLine) {
    // A value may follow its flag as the next argument or after an equals sign, and both forms are
    // used here.
    auto ok = ParseLaunchOptions({"--headless", "--frames", "600", "--screenshot", "s.png",
                                  "--at-frame=300", "--window", "450x800", "--seed", "7"});
    ASSERT_TRUE(ok.options);
    EXPECT_TRUE(ok.options->headless);
    EXPECT_EQ(ok.options->frames, 600);
    EXPECT_EQ(ok.options->atFrame, 300);
    EXPECT_EQ(ok.options->windowWidth, 450);
    EXPECT_EQ(ok.options->seed, 7u);
    // Holds even though --headless was given too.
    EXPECT_TRUE(ok.options->KeepsWindow()) << "a window size asks for a window";
    // The short forms players type, and the end of the options.
    auto shortForms = ParseLaunchOptions({"-v", "-w", "--mute", "--"});
    ASSERT_TRUE(shortForms.options) << shortForms.error;
    EXPECT_TRUE(shortForms.options->version);
    EXPECT_TRUE(shortForms.options->windowed);
    EXPECT_TRUE(shortForms.options->mute);
    auto full = ParseLaunchOptions({"-f", "-h"});
    ASSERT_TRUE(full.options);
    EXPECT_TRUE(full.options->fullscreen && full.options->help);
    EXPECT_FALSE(full.options->KeepsWindow());
    auto busy = ParseLaunchOptions({"--scenario", "busy", "--balls", "160"});
    ASSERT_TRUE(busy.options);
    EXPECT_EQ(busy.options->balls, 160);
    auto lapse = ParseLaunchOptions({"--autoplay", "--autoplay-lapse=90"});
    ASSERT_TRUE(lapse.options);
    EXPECT_EQ(lapse.options->autoplayLapse, 90);
    // Each entry is refused as a whole, with no options returned. Among them are an unknown flag,
    // a missing or malformed number, a value on a flag that takes none, two flags that contradict
    // each other, and an argument after the closing "--". The later ones are flags without their
    // partner: --balls needs the busy scenario and a count above 0, and --autoplay-lapse needs
    // --autoplay, no scenario and a value above 0.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--frobnicate"},
             {"--frames"},
             {"--frames", "-3"},
             {"--frames", "1e3"},
             {"--window", "big"},
             {"--screenshot", "a.png"},
             {"--headless=yes"},
             {"-f", "--windowed"},
             {"--", "save.db"},
             {"-x"},
             {"--balls", "80"},
             {"--scenario", "skills", "--balls", "80"},
             {"--scenario", "busy", "--balls", "0"},
             {"--autoplay-lapse", "60"},
             {"--autoplay", "--autoplay-lapse", "0"},
             {"--autoplay", "--scenario", "busy", "--autoplay-lapse", "60"}}) {
        auto r = ParseLaunchOptions(bad);
        EXPECT_FALSE(r.options) << bad[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
        EXPECT_FALSE(r.error.empty());
    }
}

class InputScriptTest : public ProcessTest {};

TEST_F(InputScriptTest, ScriptsRoundTripAndBadLinesAreSkipped) {
    // Five events survive. The comment is skipped, and so are a line without a frame number, a
    // scroll by a word, a scroll that is far too large, a position outside 0..1, and a line whose
    // frame 2 comes after frame 6.
    auto events = eng::InputScript::Parse(
        "3 down 0.5 0.9\n# note\n4 move 0.25 0.9\nx up\n5 up\n6 key escape\n"
        "6 scroll 0 -1.5\n6 scroll up 1\n6 scroll 0 1e9\n7 down 1.5 0\n2 up\n",
        "script");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(eng::InputScript::Format(events[0]), "3 down 0.5000 0.9000");
    EXPECT_EQ(eng::InputScript::Format(events[3]), "6 key escape");
    EXPECT_EQ(eng::InputScript::Format(events[4]), "6 scroll 0.000 -1.500");

    eng::InputPlayer player(events);
    eng::Input::BeginFrame();
    player.Apply(3);
    EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));
    eng::Input::BeginFrame();
    player.Apply(4);
    // The press is reported only in the frame it happens, while GetMouseButton stays true until
    // the release in frame 5.
    EXPECT_FALSE(eng::Input::GetMouseButtonDown(0));
    EXPECT_TRUE(eng::Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(eng::Input::pointerFraction().x, 0.25f);
    eng::Input::BeginFrame();
    player.Apply(5);
    EXPECT_TRUE(eng::Input::GetMouseButtonUp(0));
    eng::Input::BeginFrame();
    EXPECT_EQ(eng::Input::mouseScrollDelta(), (eng::Vec2{0, 0}));
    // Frame 6 has two events, the key and the wheel, and one Apply delivers both.
    player.Apply(6);
    EXPECT_FALSE(eng::Input::GetMouseButton(0));
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::KeyCode::Escape));
    EXPECT_FLOAT_EQ(eng::Input::mouseScrollDelta().y, -1.5f);
    EXPECT_FLOAT_EQ(eng::Input::pointerFraction().x, 0.25f) << "the wheel leaves the pointer";
    EXPECT_TRUE(player.finished());
    eng::Input::BeginFrame();
    EXPECT_EQ(eng::Input::mouseScrollDelta(), (eng::Vec2{0, 0})) << "one frame's turn only";
}

// Held keys, gamepad buttons and the stick: each line reads back as written, and the queries
// the game asks (steering, firing, back) see them together.
TEST_F(InputScriptTest, KeysHeldGamepadButtonsAndTheStickRoundTripAndSteer) {
    // Written exactly as Format prints them, three decimals on the stick included, so the text can
    // be compared whole.
    const std::string lines[] = {"1 keydown left",   "2 keydown space", "3 keyup left",
                                 "4 keyup space",    "5 pad a down",    "6 stick -0.600",
                                 "7 pad right down", "8 pad b down",    "9 pad a up",
                                 "10 key f11",       "10 key f12",      "10 key ctrl+q"};
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    // All four are refused: a stick beyond 1, an unknown button, an unknown button state and an
    // unknown key. The count below would show any that got through.
    text += "11 stick 1.5\n12 pad x down\n13 pad a sideways\n14 keydown nothing\n";
    const auto events = eng::InputScript::Parse(text, "script");
    ASSERT_EQ(events.size(), std::size(lines));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(eng::InputScript::Format(events[i]), lines[i]);
    }

    eng::InputPlayer player(events);
    struct Frame {
        float horizontal;
        bool fire, back;
    };
    // State carries over from frame to frame. In frame 7 the pad's right adds to the stick still
    // held at -0.6, giving 1 - 0.6 = 0.4. Fire comes from space in frames 2 and 3 and from pad a
    // in frames 5 to 8. Pad b counts as Escape, and only in frame 8, the frame of its press.
    const Frame expected[] = {{-1, false, false},  {-1, true, false},  {0, true, false},
                              {0, false, false},   {0, true, false},   {-0.6f, true, false},
                              {0.4f, true, false}, {0.4f, true, true}, {0.4f, false, false},
                              {0.4f, false, false}};
    for (int frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE(frame);
        eng::Input::BeginFrame();
        player.Apply(frame);
        const Frame& f = expected[frame - 1];
        EXPECT_FLOAT_EQ(eng::Input::horizontal(), f.horizontal);
        EXPECT_EQ(eng::Input::fireHeld(), f.fire);
        EXPECT_EQ(eng::Input::GetKeyDown(eng::KeyCode::Escape), f.back);
    }
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::KeyCode::F11));
    // A resting stick inside the dead zone steers nothing.
    eng::Input::Reset();
    // The script ends with the pad's right held and the stick at -0.6, so without the reset above
    // they would still steer here.
    eng::Input::Stick(0.2f);
    EXPECT_EQ(eng::Input::horizontal(), 0.0f);
}
