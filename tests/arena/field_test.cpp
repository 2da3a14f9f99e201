// The spawner's slide, coins and their blink, the edges' fit, the cannon's picture, the level
// numbers and a bot that plays.
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "arena_fixture.h"
#include "engine/core/screen.h"
#include "engine/physics/physics_types.h"
#include "engine/render/camera.h"
#include "engine/render/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/arena/border.h"
#include "game/arena/get_money.h"
#include "game/arena/hud_fade.h"
#include "game/arena/set_up_player.h"
#include "game/arena/tags.h"
#include "game/devtools/autoplay_bot.h"
#include "game/session/coin_counter.h"
#include "game/session/coin_feel.h"

using FieldTest = ArenaTest;

namespace {
// Walks the whole tree and gathers the text of every "tag" member that is a string; the set merges
// repeats. A plain value has nothing to descend into, and neither has the discarded value a failed
// parse gives, so both add nothing.
void CollectTags(const nlohmann::json& data, std::set<std::string>& tags) {
    if (data.is_object()) {
        if (auto tag = data.find("tag"); tag != data.end() && tag->is_string()) tags.insert(*tag);
        for (const auto& member : data) CollectTags(member, tags);
    } else if (data.is_array()) {
        for (const auto& item : data) CollectTags(item, tags);
    }
}

// Builds by hand the collision a touch by this object would bring, so a test can call a handler at
// an exact moment without waiting for physics. Only the object and its collider are filled in.
eng::Collision2D TouchOf(eng::GameObject* other) {
    eng::Collision2D c;
    c.gameObject = other;
    c.collider = other->GetComponent<eng::Collider2D>();
    return c;
}
}  // namespace

TEST_F(FieldTest, ANewBallSlidesTwoUnitsInwardsInTwoSecondsThenFalls) {
    LoadArena();
    // Both entry points on the left: whichever side is drawn, it comes in from x = -3.
    Spawner()->rightPosSide = Spawner()->leftPosSide = -3;
    // These two frames and the 58 below make one second of sliding, from x = -3 to -2. The later
    // 62 bring the total to 122 frames, just past the end of the slide at x = -1.
    Frames(2);
    ASSERT_EQ(RunStats::Get().ballsSpawned, 1) << "the first ball comes in the first physics step";
    Enemies* ball = Enemies::Active().front();
    // The entry height is only known to lie in a range, so it is kept here to show later that the
    // slide leaves it alone and the fall does not.
    const float height = ball->transform().position().y;
    EXPECT_GE(height, GenerateEnemies::kLowestEntry);
    EXPECT_LE(height, GenerateEnemies::kHighestEntry);
    Frames(58);
    // At one unit a second a frame moves the ball by about 0.017, so the margin allows for nearly
    // two frames of difference in when the slide began.
    EXPECT_NEAR(ball->transform().position().x, -2, 0.03f);
    EXPECT_TRUE(ball->body()->isKinematic());
    EXPECT_FLOAT_EQ(ball->transform().position().y, height) << "sliding, not falling";
    Frames(62);
    EXPECT_NEAR(ball->transform().position().x, -1, 0.03f);
    Frames(10);
    EXPECT_EQ(ball->body()->bodyType(), eng::RigidbodyType2D::Dynamic);
    EXPECT_NEAR(ball->transform().position().x, -1, 0.03f) << "let go where the slide ended";
    EXPECT_LT(ball->transform().position().y, height) << "physics has it now";
    EXPECT_EQ(RunStats::Get().ballsSpawned, 1) << "no second ball while one lives";
}

TEST_F(FieldTest, CoinValueRoundsHalfToEvenAndFallsBackToTheTable) {
    struct Case {
        float saved;
        int value;
    };
    bool first = true;
    // 12.5 and 13.5 both lie halfway and go to the even number, 12 and 14. 0.2 would round to 0, a
    // coin worth nothing, so the value of 10 from the table takes its place.
    for (Case c : {Case{12.5f, 12}, Case{13.5f, 14}, Case{0.2f, 10}}) {
        SCOPED_TRACE(c.saved);
        // SetUp has already prepared the first pass, so only the later ones restart. The exchange
        // reads the flag and clears it in one step.
        if (!std::exchange(first, false)) Restart();
        SavedKeys::Set(SavedKeys::kPowerCoins, c.saved);
        SavedKeys::Set(SavedKeys::kAmountOfCoins, 100);
        LoadArena(false);
        Frames(1);
        eng::GameObject* coin = ObjectPool::Instance().Spawn("money", {0, 0, 0});
        Frames(1);
        auto* money = coin->GetComponent<GetMoney>();
        EXPECT_EQ(money->powerCoins, c.value);
        money->OnCollisionEnter2D(TouchOf(Cannon()->gameObject()));
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_EQ(Manager()->amountOfCoins, 100 + c.value);
        EXPECT_EQ(SavedKeys::Get(SavedKeys::kAmountOfCoins), 100 + c.value);
        // Nothing may be left waiting for a later flush, so a game closed right after the catch
        // keeps the coin.
        EXPECT_FALSE(eng::PlayerPrefs::Store().HasPendingChanges()) << "saved and flushed at once";
        EXPECT_EQ(RunStats::Get().coinsCollected, 1);
    }
}

TEST_F(FieldTest, ACoinLeftOnTheFloorBlinksAndIsGone6Point2SecondsAfterLanding) {
    LoadArena(false);
    Frames(1);
    eng::GameObject* coin = ObjectPool::Instance().Spawn("money", {2, -3.0f, 0});
    auto* money = coin->GetComponent<GetMoney>();
    int frames = 0;
    // The landing is what schedules DestroySelf, so the pending call marks the moment from which
    // the times below are counted. The limit of 120 frames keeps a coin that never lands from
    // hanging the test.
    while (!money->IsInvoking("DestroySelf") && frames < 120) {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 120) << "the coin lands";
    // 309 frames after landing are 5.15 s, when the blink has begun. The 60 and 6 frames that
    // follow reach 6.15 s and 6.25 s, one on each side of the vanish at 6.2 s.
    Frames(5 * 60 + 9);
    EXPECT_TRUE(money->blinking());
    EXPECT_LT(coin->GetComponent<eng::SpriteRenderer>()->color().a, 0.9f) << "fading";
    Frames(60);
    EXPECT_TRUE(coin->activeSelf()) << "6.15 s";
    Frames(6);
    EXPECT_FALSE(coin->activeSelf()) << "6.25 s";

    // Handed out again as a new coin: full opacity, no blink, no vanish pending.
    ASSERT_EQ(ObjectPool::Instance().Spawn("money", {0, 2, 0}), coin);
    EXPECT_FALSE(money->blinking());
    EXPECT_FALSE(money->IsInvoking("DestroySelf"));
    EXPECT_FLOAT_EQ(coin->GetComponent<eng::SpriteRenderer>()->color().a, 1);
}

TEST_F(FieldTest, ABulletAbsorbedByALandedCoinStopsItsVanish) {
    LoadArena(false);
    Frames(1);
    eng::GameObject* coin = ObjectPool::Instance().Spawn("money", {2, 0, 0});
    auto* money = coin->GetComponent<GetMoney>();
    eng::GameObject* floor = eng::World::Get().Find("Floor");
    money->OnCollisionEnter2D(TouchOf(floor));
    Frames(120);
    // A second touch two seconds after the first schedules another vanish beside the one still
    // pending. The bullet has to cancel both: IsInvoking would stay true if either were left.
    money->OnCollisionEnter2D(TouchOf(floor));
    EXPECT_TRUE(money->IsInvoking("DestroySelf"));
    eng::GameObject* bullet = BulletCollider()->gameObject();
    money->OnCollisionEnter2D(TouchOf(bullet));
    EXPECT_FALSE(bullet->activeSelf()) << "the coin absorbs the bullet";
    EXPECT_FALSE(money->IsInvoking("DestroySelf")) << "both pending vanishes are off";
    EXPECT_TRUE(coin->activeSelf());
}

TEST_F(FieldTest, TheCannonCollectsACoinThatFallsOnIt) {
    SavedKeys::Set(SavedKeys::kAmountOfCoins, 7);
    LoadArena(false);
    Frames(1);
    const eng::Vec3 cannon = Cannon()->transform().position();
    // The coin drops from 1.5 units above the cannon and is caught through real physics, unlike
    // the tests that call the handler themselves. No coin value is saved here, so it pays the 10
    // of the table.
    eng::GameObject* coin = ObjectPool::Instance().Spawn("money", {cannon.x, cannon.y + 1.5f, 0});
    Frames(60);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kAmountOfCoins), 7 + 10);
}

TEST_F(FieldTest, EdgesFitTheArenaWidth) {
    // The size is set before the arena loads, so the edges are fitted to it: 720 / 1200 x 10 = 6
    // units across, which puts the walls at -3 and 3. The floor is stretched in width only.
    eng::Screen::SetSize(720, 1200);  // 10 units high: W = 6
    LoadArena(false);
    Frames(1);
    EXPECT_FLOAT_EQ(eng::World::Get().Find("WallLeft")->transform().localPosition().x, -3);
    EXPECT_FLOAT_EQ(eng::World::Get().Find("WallRight")->transform().localPosition().x, 3);
    EXPECT_FLOAT_EQ(eng::World::Get().Find("Floor")->transform().localScale().x, 6);
    EXPECT_FLOAT_EQ(eng::World::Get().Find("Floor")->transform().localScale().y, 1);
}

TEST_F(FieldTest, TheCannonShowsTheWornCannonAtOnce) {
    LoadArena(false);
    Frames(1);
    PlayerPrefsMgr::Instance().SetCurCannon(3);
    // No frame runs between this call and the check, so the new picture has to be in place when
    // the call returns.
    SetUpPlayer::instance()->SetCannon();
    EXPECT_EQ(Cannon()->GetComponent<eng::SpriteRenderer>()->sprite(),
              eng::Resources::LoadSprite("Cannons/cannon_3"));
}

// The formulas are static functions of the level, so these tests need no arena and build on the
// process fixture alone.
class LevelNumbersTest : public ProcessTest {};

TEST_F(LevelNumbersTest, TargetAndBallLifeBoundFollowTheirFormulas) {
    // Fixed points of both curves: level 10, for example, asks for a score of 155 and has a ball
    // life bound of 32. A change to either formula that shifts the difficulty shows up here.
    const std::pair<int, int> targets[] = {{1, 11}, {2, 19}, {3, 29}, {10, 155}};
    for (auto [level, target] : targets)
        EXPECT_EQ(LevelGenerator::LevelTarget(level), target) << level;
    const std::pair<int, int> bounds[] = {{1, 2}, {2, 4}, {3, 7}, {6, 16}, {10, 32}};
    for (auto [level, bound] : bounds)
        EXPECT_EQ(LevelGenerator::BallLifeBound(level), bound) << level;
}

TEST_F(FieldTest, TheBotPlaysARealGame) {
    LoadArena();
    AutoplayBot::Instance().Start();
    // 5400 frames, a minute and a half of simulated play, which gives the bot time to fire,
    // destroy balls and catch coins.
    Frames(90 * 60);
    AutoplayBot::Instance().Stop();
    EXPECT_GT(RunStats::Get().ballsDestroyed, 0);
    EXPECT_GT(RunStats::Get().coinsCollected, 0);
    EXPECT_GT(RunStats::Get().bulletsFired, 0);
    std::vector<std::string> unanswered;
    // Only messages sent to a name that nobody answers count here; other logged problems are
    // passed over. Comparing the list with an empty one prints the offending lines when the test
    // fails.
    for (const auto& line : problems) {
        if (line.find("no receiver answers that name") != std::string::npos)
            unanswered.push_back(line);
    }
    EXPECT_EQ(unanswered, std::vector<std::string>{}) << "every name the game sends is answered";
}

// A freeze holds the balls where they are. The bot neither hides from balls that cannot fall
// nor lets its finger rest on the skill buttons over the cannon's far left, where the press
// would select a button (which holds the cannon still) and each lift would start a freeze.
TEST_F(FieldTest, TheBotShootsFrozenBallsWithoutItsFingerOnTheSkills) {
    struct Case {
        const char* what;
        std::vector<float> ballsX;
        float leftmost;  // the cannon must come at least this far from the left edge
    };
    // The heights follow from x as 1 + 0.5x, so the first case has balls at 0.75, 1.3 and 1.75.
    // The ball at -1.9 hangs at 0.05, and the cannon needs to come less far from the edge to hit
    // it.
    const Case cases[] = {{"balls over the middle", {-0.5f, 0.6f, 1.5f}, 1.3f},
                          {"a ball over the far left", {-1.9f}, 0.5f}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!std::exchange(first, false)) Restart();
        SavedKeys::Set(SavedKeys::kLevel, 30);  // a target the test does not reach
        PlayerPrefsMgr::Instance().SetFrozenProps(5);
        PlayerPrefsMgr::Instance().SetScatteringProps(5);
        LoadArena(false);
        Frames(1);
        const float left = -0.5f * Border::ArenaWidth();
        // Starts the cannon at the far left, over the skill buttons, the place where a resting
        // finger would do the harm.
        Cannon()->transform().SetPosition({left, Cannon()->transform().position().y, 0});
        // The freeze has to outlast the roughly two seconds of play below, or the balls would be
        // let go in the middle of the test.
        GameModel::Instance().SetFrozenProps_t(10);
        std::vector<Enemies*> balls;
        for (float x : c.ballsX) {
            // With a life of 1000 no ball bursts during the test, so the pointers kept in the list
            // go on naming the same balls and the life lost can be added up.
            Enemies* ball = Ball(1, {x, 1.0f + 0.5f * x, 0}, 1000);
            ball->body()->SetBodyType(eng::RigidbodyType2D::Dynamic);
            // The body stays dynamic, so bullets still meet it, but its position is locked as in a
            // freeze.
            ball->body()->SetConstraints(eng::RigidbodyConstraints2D::FreezePosition);
            balls.push_back(ball);
        }
        auto lifeLost = [&balls] {
            int lost = 0;
            for (Enemies* ball : balls) lost += 1000 - ball->ballLife;
            return lost;
        };
        AutoplayBot::Instance().Start();
        // As in an autoplay run, the UI reads the pointer after the bot has pressed.
        eng::World::Get().RemoveSystem(&eng::UiSystem::Instance());
        // Taking the system out and adding it again puts it behind the bot in the order, so a
        // press of the bot reaches the UI in the same frame.
        eng::World::Get().AddSystem(&eng::UiSystem::Instance());
        Frames(60);
        EXPECT_GT(Cannon()->transform().position().x, left + c.leftmost);
        const int before = lifeLost();
        EXPECT_GT(before, 0) << "its bullets reach the frozen balls";
        // A tap elsewhere (the pause) lifts the finger for a frame; the bot presses again.
        eng::Input::PointerUp();
        // One frame for the lifted finger and then a full second, as long as the first stretch of
        // shooting.
        Frames(61);
        AutoplayBot::Instance().Stop();
        // A press resting on a skill button would have left that button selected.
        EXPECT_EQ(eng::EventSystem::Instance().currentSelectedGameObject(), nullptr);
        EXPECT_GT(lifeLost(), before) << "and go on after the lift";
        EXPECT_EQ(PlayerPrefsMgr::Instance().FrozenProps(), 5) << "no charge spent by the finger";
        EXPECT_EQ(PlayerPrefsMgr::Instance().ScatteringProps(), 5);
    }
}

TEST_F(FieldTest, ACaughtCoinFliesToTheCounterWhichBumpsAsItLandsAndAPlusRises) {
    SavedKeys::Set(SavedKeys::kPowerCoins, 10.0f);
    LoadArena(false);
    Frames(1);
    CoinFeel* feel = CoinFeel::instance();
    ASSERT_NE(feel, nullptr);
    eng::GameObject* coin = ObjectPool::Instance().Spawn("money", {1, -2, 0});
    Frames(1);
    coin->GetComponent<GetMoney>()->OnCollisionEnter2D(TouchOf(Cannon()->gameObject()));
    EXPECT_EQ(Manager()->amountOfCoins % 10, 0) << "the rules pay at once";
    EXPECT_EQ(feel->flying(), 1);
    EXPECT_FALSE(Manager()->moneyPannel->GetBool("addMoney")) << "no bump before it lands";
    // One frame more than the flight lasts, so the coin has landed and its plus has only just
    // begun to rise.
    Frames(static_cast<int>(CoinFeel::kFlightSeconds * 60) + 1);
    EXPECT_EQ(feel->flying(), 0);
    EXPECT_EQ(feel->rising(), 1);
    EXPECT_TRUE(Manager()->moneyPannel->GetBool("addMoney")) << "the counter bumps as it lands";
    bool plusShown = false;
    for (const auto& child : feel->gameObject()->children()) {
        // Some children have no text, so the pointer is tested before it is used. The plus is
        // looked for by its words, as its place among the children is not fixed here.
        auto* text = child->GetComponent<eng::Text>();
        plusShown |= text && child->activeSelf() && text->text() == "+10";
    }
    EXPECT_TRUE(plusShown);
    Frames(static_cast<int>(CoinFeel::kRiseSeconds * 60) + 2);
    EXPECT_EQ(feel->rising(), 0);
    EXPECT_FALSE(Manager()->moneyPannel->GetBool("addMoney")) << "the bump is over";
    // More catches than flights at once: the oldest lands early, none is lost.
    for (int i = 0; i < CoinFeel::kFlights + 3; ++i) CoinFeel::Collected({0, 0, 0}, 10);
    // Three catches more than there are flights: the three oldest have to land early to make room,
    // and the number in the air stays at its limit.
    EXPECT_EQ(feel->flying(), CoinFeel::kFlights);
}

// The counter shows what has landed: a caught coin is paid at once but the number waits for the
// coin to reach it, then counts up to the balance.
TEST_F(FieldTest, TheCoinCounterCountsUpAsACaughtCoinLands) {
    SavedKeys::Set(SavedKeys::kAmountOfCoins, 0);
    SavedKeys::Set(SavedKeys::kPowerCoins, 100.0f);
    LoadArena(false);
    Frames(1);
    eng::Text* counter = Manager()->textMoney;
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text(), "0");
    eng::GameObject* coin = ObjectPool::Instance().Spawn("money", {1, -2, 0});
    Frames(1);
    coin->GetComponent<GetMoney>()->OnCollisionEnter2D(TouchOf(Cannon()->gameObject()));
    EXPECT_EQ(Manager()->amountOfCoins, 100);
    // Stops two frames short of the landing, the last moment at which the number must still be the
    // old one.
    Frames(static_cast<int>(CoinFeel::kFlightSeconds * 60) - 2);
    EXPECT_EQ(counter->text(), "0") << "the coin is still in the air";
    // The first three frames carry the coin past its landing, and the rest is a third of the
    // counting time, so the number is caught on its way between 0 and 100.
    Frames(3 + static_cast<int>(CoinCounter::kCountSeconds * 60 / 3));
    const int midway = std::stoi(counter->text());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 100) << "it counts rather than jumps";
    Frames(static_cast<int>(CoinCounter::kCountSeconds * 60));
    EXPECT_EQ(counter->text(), "100");
}

TEST_F(FieldTest, TheScoreFadesWhileABallPassesBehindItAndComesBack) {
    struct AlwaysOn {  // no renderer here: fade as a drawn frame would
        AlwaysOn() { HudFade::SetAlwaysOn(true); }
        ~AlwaysOn() { HudFade::SetAlwaysOn(false); }
    } alwaysOn;
    LoadArena(false);
    Frames(1);
    eng::GameObject* score = eng::World::Get().Find("HUD/textScore");
    ASSERT_NE(score, nullptr);
    auto* text = score->GetComponent<eng::Text>();
    // The score's own opacity need not be 1, so the fade and the return are both measured against
    // what it was.
    const float full = text->color.a;
    // The mapping and placement used below come from the layout, so it has to be built before they
    // are read.
    eng::UiSystem::Instance().Build(false);  // lays the HUD out
    auto* rect = score->GetComponent<eng::RectTransform>();
    // A ball right on the score's centre (from screen pixels to the world).
    eng::Camera* camera = eng::Camera::main();
    const eng::Vec2 at = rect->mapping().ToPixels(rect->placement().origin);
    const float k = camera->pixelsPerUnit();
    const eng::Vec3 cam = camera->transform().position();
    // The middle of the screen is the camera's place, and k pixels make one unit. Screen y runs
    // down and world y up, so the vertical difference is taken the other way round: a point k
    // pixels above the middle lies one unit above the camera.
    const eng::Vec3 world{cam.x + (at.x - 0.5f * eng::Screen::width()) / k,
                          cam.y + (0.5f * eng::Screen::height() - at.y) / k, 0};
    Enemies* ball = Ball(1, world, 50);
    // A static body keeps the ball behind the score; otherwise it would fall away before the fade
    // could be seen.
    ball->body()->SetBodyType(eng::RigidbodyType2D::Static);
    EXPECT_TRUE(HudFade::BallBehind(*rect));
    Frames(30);
    EXPECT_LT(text->color.a, 0.5f * full);
    ObjectPool::Instance().UnSpawn(ball->gameObject());
    Frames(30);
    EXPECT_FLOAT_EQ(text->color.a, full);
}

TEST_F(FieldTest, ABallCoversTheScoreWithItsRimAndOnlyWhileTheRimIsInside) {
    LoadArena(false);
    Frames(1);
    eng::UiSystem::Instance().Build(false);
    auto* rect = eng::World::Get().Find("HUD/textScore")->GetComponent<eng::RectTransform>();
    eng::Camera* camera = eng::Camera::main();
    const float k = camera->pixelsPerUnit();
    const eng::Vec3 cam = camera->transform().position();
    auto toWorld = [&](eng::Vec2 px) {
        return eng::Vec3{cam.x + (px.x - 0.5f * eng::Screen::width()) / k,
                         cam.y + (0.5f * eng::Screen::height() - px.y) / k, 0};
    };
    const eng::Rect r = rect->laidOutRect();
    // The middle of the score's lower edge, in view pixels (y down).
    const eng::Vec2 edge =
        rect->mapping().ToPixels(rect->placement().Apply({r.x + 0.5f * r.w, r.y}));
    Enemies* ball = Ball(1, toWorld(edge), 50);
    ball->body()->SetBodyType(eng::RigidbodyType2D::Static);
    // The ball's radius in view pixels, so it can be added to the edge, which is in pixels too.
    const float radius = ball->radius() * k;
    struct Case {
        float rimAboveEdge;  // view pixels the ball's top reaches above the lower edge
        bool behind;
    };
    for (Case c : {Case{3, true}, Case{-3, false}, Case{-400, false}}) {
        // Pixels run down, so adding the radius hangs the ball below the edge with its top just
        // touching it. Taking off 3 lifts the top 3 pixels into the score, and -3 leaves it 3
        // pixels short; at -400 the ball is far below.
        ball->transform().SetPosition(toWorld({edge.x, edge.y + radius - c.rimAboveEdge}));
        EXPECT_EQ(HudFade::BallBehind(*rect), c.behind) << c.rimAboveEdge;
    }
}

TEST_F(FieldTest, EveryTagTheBallsAndCoinsLookForIsGivenInTheData) {
    std::set<std::string> tags;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ORB_TEST_RESOURCES)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a file that is not valid JSON gives a discarded value, which
        // adds no tags and does not stop the walk.
        CollectTags(nlohmann::json::parse(in, nullptr, false), tags);
    }
    // Tags are matched as text, so one spelled differently in the data would match nothing and
    // raise no error in play: a coin, say, would simply never notice the cannon.
    for (std::string_view tag : {Tag::kEdge, Tag::kBorderLeft, Tag::kBorderRight, Tag::kBullet,
                                 Tag::kPlayer, Tag::kBallsDestroy, Tag::kFreeze, Tag::kUnfreeze})
        EXPECT_TRUE(tags.count(std::string(tag))) << tag;
}
