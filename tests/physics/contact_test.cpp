// Contact-begin events: who hears of them, when, how often, and what handlers may do.
#include "engine/physics/physics2d_settings.h"
#include "physics_fixture.h"

using eng::RigidbodyType2D;
using eng::Vec2;

namespace {
constexpr auto kDynamic = RigidbodyType2D::Dynamic;
constexpr auto kKinematic = RigidbodyType2D::Kinematic;
constexpr auto kStatic = RigidbodyType2D::Static;
}  // namespace

TEST_F(PhysicsTest, TriggerPairReportsToBothSidesOncePerBeginAfterTheStep) {
    auto* floor = Make("floor", {0, 0}, {.circle = false, .size = {4, 1}});
    // One step is 0.02 s, so 3 units a second move the ball by 0.06. Its bottom starts at 0.75 -
    // 0.2 = 0.55, clear of the floor's top at 0.5, and after the step it is at 0.49.
    auto* ball = Make("ball", {0, 0.75f}, {.body = kDynamic, .size = {0.2f}, .trigger = true});
    Body(ball).SetVelocity({0, -3});

    Steps(1);  // 0.75 -> 0.69: the ball's bottom dips under the floor's top at 0.5
    ASSERT_EQ(Log(ball).entries.size(), 1u);
    ASSERT_EQ(Log(floor).entries.size(), 1u);
    EXPECT_EQ(Log(ball).entries[0].other, "floor");
    EXPECT_EQ(Log(floor).entries[0].other, "ball");
    EXPECT_TRUE(Log(ball).entries[0].trigger);
    // Told after the step: the object already stands where the step put it.
    EXPECT_NEAR(Log(ball).entries[0].selfPosition.y, 0.69f, 1e-4f);

    // Five more steps take the ball from 0.69 to 0.39, still inside the floor, so a begin sent per
    // step of overlap would show up as extra entries.
    Steps(5);  // still overlapping: no new begin
    EXPECT_EQ(Log(ball).entries.size(), 1u);
    EXPECT_EQ(Log(floor).entries.size(), 1u);

    // The velocity is cleared so that only the position decides what overlaps. The step at height
    // 5 lets the pair end; without it the move to 0.6 would go from overlap to overlap and no
    // second begin would be due.
    Body(ball).SetVelocity({0, 0});
    ball->transform().SetPosition({0, 5});
    Steps(1);
    ball->transform().SetPosition({0, 0.6f});
    Steps(1);
    EXPECT_EQ(Log(ball).Count("floor"), 2);
    EXPECT_EQ(Log(floor).Count("ball"), 2);
}

// One row of the table below. A spec without a body is a lone static collider, and the trigger
// flag is compared only when the pair is expected to be reported. The name becomes part of the
// test's name, so it may hold only letters and digits.
struct PairCase {
    const char* name;
    BodySpec a, b;
    bool reported;
    bool trigger;
};

class PairKinds : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairKinds, ReportedAsTheBodyKindsAsk) {
    const PairCase& p = GetParam();
    auto* a = Make("a", {0, 0}, p.a);
    auto* b = Make("b", {0.1f, 0}, p.b);
    // The shapes overlap from the start, with centres 0.1 apart, and nothing moves them on
    // purpose. The second step is there to catch a begin that is repeated: the count has to be
    // exactly 1, not at least 1.
    Steps(2);
    EXPECT_EQ(Log(a).Count("b"), p.reported ? 1 : 0);
    EXPECT_EQ(Log(b).Count("a"), p.reported ? 1 : 0);
    // A failed EXPECT does not end the test, so a pair that was wrongly left unreported still gets
    // here; the check for entries keeps the index from reading an empty vector.
    if (p.reported && !Log(a).entries.empty()) {
        EXPECT_EQ(Log(a).entries[0].trigger, p.trigger);
    }
}

// The rows follow two rules. A pair with a trigger is reported when at least one side has a
// kinematic or dynamic body, so two static sides stay silent. A pair of solids is reported only
// when one side is dynamic, so kinematic against static or kinematic gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Physics, PairKinds,
    ::testing::Values(
        PairCase{"KinematicTriggerMeetsKinematic",
                 {.body = kKinematic, .trigger = true},
                 {.body = kKinematic},
                 true,
                 true},
        PairCase{"KinematicTriggerMeetsStaticCollider",
                 {.body = kKinematic, .trigger = true},
                 {},
                 true,
                 true},
        PairCase{"DynamicTriggerMeetsStaticCollider",
                 {.body = kDynamic, .trigger = true},
                 {.circle = false},
                 true,
                 true},
        PairCase{"StaticTriggerMeetsKinematic",
                 {.trigger = true},
                 {.body = kKinematic, .circle = false},
                 true,
                 true},
        PairCase{"TwoTriggersMeet",
                 {.body = kDynamic, .trigger = true},
                 {.body = kKinematic, .trigger = true},
                 true,
                 true},
        PairCase{
            "StaticTriggerIgnoresStaticBody", {.trigger = true}, {.body = kStatic}, false, false},
        PairCase{"KinematicSolidMeetsDynamicSolid",
                 {.body = kKinematic, .circle = false},
                 {.body = kDynamic},
                 true,
                 false},
        PairCase{"KinematicSolidIgnoresStatic", {.body = kKinematic}, {}, false, false},
        PairCase{"KinematicSolidIgnoresKinematic",
                 {.body = kKinematic},
                 {.body = kKinematic},
                 false,
                 false},
        PairCase{"DynamicSolidMeetsStatic",
                 {.body = kDynamic},
                 {.circle = false, .size = {3, 0.2f}},
                 true,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// What the first handler does to the bullet while another contact of the same step is still due.
// RecycledElsewhere is active again by the time the handler returns, so a look at the active state
// alone could not tell that its old contact is stale.
enum class Fate { SwitchedOff, RecycledElsewhere, Destroyed };

class HandlerFate : public PhysicsTest, public ::testing::WithParamInterface<Fate> {};

TEST_P(HandlerFate, LaterContactsOfTheOtherObjectAreDropped) {
    // Two balls and a bullet overlapping in one step; the first ball's handler takes the
    // bullet away, so the second ball must not hear of it (nor the bullet of either).
    auto* first = Make("first", {0, 0}, {.trigger = true});
    auto* second = Make("second", {0.1f, 0}, {.trigger = true});
    // The bullet is the only one of the three with a body. The two balls are static triggers and
    // report nothing to each other, so what their logs hold comes from the bullet alone.
    auto* bullet =
        Make("bullet", {0.05f, 0}, {.body = kKinematic, .circle = false, .size = {0.1f, 0.3f}});
    const Fate fate = GetParam();
    Log(first).onContact = [fate](eng::GameObject* other) {
        if (fate == Fate::Destroyed) {
            eng::Destroy(other);
            return;
        }
        other->SetActive(false);
        if (fate == Fate::RecycledElsewhere) {
            // Switched on before it is moved, as a pool would hand it out: for a moment the bullet
            // is active at its old place, and that must not bring back the contact with the second
            // ball.
            other->SetActive(true);
            other->transform().SetPosition({30, 30});
        }
    };
    Steps(1);
    EXPECT_EQ(Log(first).Count("bullet"), 1);
    EXPECT_EQ(Log(second).Count("bullet"), 0);
    // The log is a component of the bullet, so it can be read only in the cases where the bullet
    // was not destroyed.
    if (fate != Fate::Destroyed) {
        EXPECT_TRUE(Log(bullet).entries.empty());
    }
    // Further steps show that the contact was dropped and not merely put off to a later step.
    Steps(3);
    EXPECT_EQ(Log(second).Count("bullet"), 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, HandlerFate,
                         ::testing::Values(Fate::SwitchedOff, Fate::RecycledElsewhere,
                                           Fate::Destroyed));

TEST_F(PhysicsTest, PooledObjectBackAtANewPlaceReportsNothingAtItsOldPlace) {
    auto* zone = Make("zone", {0, 0}, {.circle = false, .size = {1, 1}, .trigger = true});
    auto* piece = Make("piece", {0, 0}, {.body = kKinematic, .size = {0.2f}});
    Steps(1);
    ASSERT_EQ(Log(zone).Count("piece"), 1);

    // Off, on and moved with no step between, so the engine never gets to step the piece while it
    // is off. The count staying at 1 shows that the return at the old place was not taken for a
    // new begin.
    piece->SetActive(false);
    piece->SetActive(true);
    piece->transform().SetPosition({10, 0});
    Steps(2);
    EXPECT_EQ(Log(zone).Count("piece"), 1);
    EXPECT_EQ(Log(piece).Count("zone"), 1);

    // Handed out again right inside the zone: a fresh begin.
    piece->SetActive(false);
    piece->SetActive(true);
    piece->transform().SetPosition({0.1f, 0});
    Steps(1);
    EXPECT_EQ(Log(zone).Count("piece"), 2);
}

TEST_F(PhysicsTest, PooledCoinBackAtANewPlaceLeavesTheFloorBehind) {
    auto* floor = Make("floor", {0, 0}, {.circle = false, .size = {4, 1}});
    auto* coin = Make("coin", {0, 0.7f}, {.body = kDynamic, .size = {0.1f}, .gravityScale = 1});
    Steps(60);
    // The count is kept instead of fixed at 1, since a coin may leave the floor and land again.
    // What matters later is that it no longer grows.
    const int landed = Log(coin).Count("floor");
    ASSERT_GE(landed, 1);
    // At rest the coin's centre is at 0.5 + 0.1 = 0.6, so below 0.62 it is lying on the floor when
    // it is switched off.
    ASSERT_LT(coin->transform().position().y, 0.62f);

    coin->SetActive(false);
    coin->SetActive(true);
    coin->transform().SetPosition({20, 5});
    Steps(3);
    EXPECT_EQ(Log(coin).Count("floor"), landed);
    EXPECT_EQ(Log(floor).Count("coin"), landed);
    EXPECT_LT(coin->transform().position().y, 5.0f);  // falling freely, nothing under it
    // Half a unit in three steps would take over 8 units a second, so this fails if the coin is
    // thrown or put somewhere else.
    EXPECT_GT(coin->transform().position().y, 4.5f);
}

TEST_F(PhysicsTest, FastBulletMeetsASmallBallOnlyWhenSwept) {
    for (bool continuous : {false, true}) {
        Restart();
        auto* ball = Make("ball", {0, 0}, {.body = kKinematic, .size = {0.1f}, .trigger = true});
        auto* bullet =
            Make("bullet", {0, -3}, {.body = kKinematic, .circle = false, .size = {0.05f, 0.2f}});
        if (continuous)
            Body(bullet).SetCollisionDetectionMode(eng::CollisionDetectionMode2D::Continuous);
        // At the ends of the steps the bullet is at -1.2, 0.6 and 2.4. With a half height of 0.1
        // it reaches up to -1.1 and then down to 0.5, while the ball spans -0.1 to 0.1, so only a
        // test of the path between can find the contact.
        Body(bullet).SetVelocity({0, 90});  // 1.8 units a step: from -1.2 straight to 0.6
        Steps(3);
        EXPECT_EQ(Log(ball).Count("bullet"), continuous ? 1 : 0) << "continuous " << continuous;
        EXPECT_EQ(Log(bullet).Count("ball"), continuous ? 1 : 0) << "continuous " << continuous;
    }
}

TEST_F(PhysicsTest, LayerMatrixHidesIgnoredPairs) {
    eng::Physics2D::IgnoreLayerCollision(8, 8);
    auto* ballA = Make("ballA", {0, 0}, {.body = kDynamic, .trigger = true, .layer = 8});
    auto* ballB = Make("ballB", {0.2f, 0}, {.body = kDynamic, .trigger = true, .layer = 8});
    auto* bullet = Make("bullet", {0.1f, 0}, {.body = kKinematic, .circle = false, .layer = 9});
    Steps(2);
    EXPECT_EQ(Log(ballA).Count("ballB"), 0);
    EXPECT_EQ(Log(ballA).Count("bullet"), 1);
    EXPECT_EQ(Log(ballB).Count("bullet"), 1);
    EXPECT_EQ(Log(bullet).entries.size(), 2u);

    // Switched back on at run time: the pair begins.
    eng::Physics2D::IgnoreLayerCollision(8, 8, false);
    // Nobody was moved: the balls are still 0.2 apart with radii of 0.5, so the change of the
    // matrix alone has to start the pair.
    Steps(1);
    EXPECT_EQ(Log(ballA).Count("ballB"), 1);
}

TEST_F(PhysicsTest, SettingsFromSceneDataLetACoinFallThroughAnIgnoredFloor) {
    auto settings = std::make_unique<eng::Physics2DSettings>();
    settings->gravity = {0, -5};
    settings->ignoreLayers = {10, 12};
    eng::World::Get().CreateObject("physics")->AddComponent(std::move(settings));
    // No step has run yet, so adding the component must already have applied the settings. The
    // layers are asked for in the opposite order because an ignored pair has no direction.
    EXPECT_TRUE(eng::Physics2D::GetIgnoreLayerCollision(12, 10));
    EXPECT_EQ(eng::Physics2D::gravity().y, -5);

    auto* floor = Make("floor", {0, 0}, {.circle = false, .size = {4, 0.5f}, .layer = 12});
    auto* coin =
        Make("coin", {0, 1}, {.body = kDynamic, .size = {0.1f}, .layer = 10, .gravityScale = 1});
    // One second at a gravity of 5 is a fall of about 2.5, from 1 to about -1.5. A floor that
    // stopped the coin would hold it at 0.25 + 0.1 = 0.35.
    Steps(50);
    EXPECT_LT(coin->transform().position().y, -1.0f);
    EXPECT_TRUE(Log(coin).entries.empty());
    EXPECT_TRUE(Log(floor).entries.empty());
}

TEST_F(PhysicsTest, FreeFlyingBulletKicksACoinOnceAndBothHearOfIt) {
    // Bullets meet no static layer, so the engine moves them; the coin lands on the floor in
    // Box2D. Their contact gets one impulse: momentum is kept, the coin jumps.
    eng::Physics2D::IgnoreLayerCollision(9, 12);
    Make("floor", {0, 0}, {.circle = false, .size = {6, 1}, .layer = 12});
    auto* coin = Make("coin", {0, 0.62f},
                      {.body = kDynamic, .size = {0.12f}, .layer = 10, .gravityScale = 1});
    coin->GetComponent<eng::Collider2D>()->SetMaterial({0.4f, 0.3f});
    Steps(40);  // settled
    auto* bullet = Make("bullet", {0, -1},
                        {.body = kDynamic, .circle = false, .size = {0.1f, 0.3f}, .layer = 9});
    Body(bullet).SetMass(0.0333f);
    Body(coin).SetMass(0.05f);
    Body(bullet).AddForce({0, 33.3f});  // over one step: 20 units a second
    // The bullet climbs 0.4 a step and needs about four steps to reach the coin. The limit makes a
    // miss end in the failed assertion below, not in an endless loop.
    int step = 0;
    while (Log(coin).Count("bullet") == 0 && step++ < 30) Steps(1);
    ASSERT_EQ(Log(coin).Count("bullet"), 1);
    EXPECT_EQ(Log(bullet).Count("coin"), 1);
    const float before = 0.0333f * 20;
    const float after = 0.0333f * Body(bullet).velocity().y + 0.05f * Body(coin).velocity().y;
    EXPECT_NEAR(after, before, 0.02f);
    // The momentum check would also pass if nothing were exchanged, so these two demand a real
    // kick. A bullet slowed to 10 has given away 0.333, which makes the coin of 0.05 about 6.7
    // units a second fast.
    EXPECT_GT(Body(coin).velocity().y, 5.0f);
    EXPECT_LT(Body(bullet).velocity().y, 10.0f);
    Steps(1);
    EXPECT_EQ(Log(coin).Count("bullet"), 1);
}
