// Bodies: gravity and bounces, kinematic motion, constraints, type switches, the speed limit,
// queries, and what happens to bodies when their scene goes.
#include <cmath>
#include <functional>

#include "physics_fixture.h"

using eng::RigidbodyType2D;
using eng::Vec2;

namespace {
// Moves bodies through fixed steps of 0.02 s and compares position, velocity and logged contacts
// with values worked out by hand. Make places an object with its collider and, if asked, a body;
// Steps advances the physics; Body and Log read the outcome. Solid bodies over ground are
// simulated by Box2D and others by the engine itself, so several tests repeat the same checks for
// both. Those loops call Restart first in each round, and objects made before a Restart are not
// used after it.
constexpr auto kDynamic = RigidbodyType2D::Dynamic;
constexpr auto kKinematic = RigidbodyType2D::Kinematic;
constexpr auto kStatic = RigidbodyType2D::Static;

// Fall after n steps of semi-implicit Euler from rest.
float Fall(float g, int n, float dt = 0.02f) {
    return g * dt * dt * n * (n + 1) / 2;
}
}  // namespace

TEST_F(PhysicsTest, FallFollowsGravityScaleInBox2DAndInTheEngine) {
    struct Case {
        bool box2d;  // a solid body with ground to land on is Box2D's, others are the engine's
        float scale;
    };
    for (Case c : {Case{false, 1}, Case{false, 0.4f}, Case{true, 1}, Case{true, 0.4f}}) {
        Restart();
        // The ground is what hands the solid ball to Box2D; without it the same ball falls under
        // the engine's own motion.
        if (c.box2d) FarGround();
        auto* go =
            Make("ball", {0, 10}, {.body = kDynamic, .size = {0.2f}, .gravityScale = c.scale});
        Steps(50);
        const float expected = 10 - Fall(9.81f * c.scale, 50);
        EXPECT_NEAR(go->transform().position().y, expected, 0.02f)
            << "box2d " << c.box2d << " scale " << c.scale;
        // 50 steps make one second, so the speed equals the scaled gravity: 3.924 downwards at
        // scale 0.4.
        EXPECT_NEAR(Body(go).velocity().y, -9.81f * c.scale, 0.01f);
        EXPECT_FLOAT_EQ(go->transform().position().x, 0);
    }
}

TEST_F(PhysicsTest, CoinBouncesOnASolidFloorAndComesToRest) {
    auto* floor = Make("floor", {0, 0}, {.circle = false, .size = {6, 1}});
    auto* coin = Make("coin", {0, 2}, {.body = kDynamic, .size = {0.1f}, .gravityScale = 1});
    coin->GetComponent<eng::CircleCollider2D>()->SetMaterial({0.4f, 0.6f});
    bool bounced = false;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // The coin starts by falling and nothing else pushes it, so an upward speed after a first
        // contact can only be a bounce.
        if (!Log(coin).entries.empty() && Body(coin).velocity().y > 0.5f) bounced = true;
    }
    EXPECT_TRUE(bounced);
    ASSERT_GE(Log(coin).Count("floor"), 2);  // each bounce lands again
    // Each contact is reported to both objects, so the two logs must agree on how many there were.
    EXPECT_EQ(Log(floor).Count("coin"), Log(coin).Count("floor"));
    const auto& first = Log(coin).entries.front();
    EXPECT_FALSE(first.trigger);
    EXPECT_NEAR(first.normal.y, 1, 1e-3f);      // from the floor up to the coin
    // The coin's centre drops 1.4 units from 2 to 0.6 before it lands, which gives about 5.2 units
    // per second. Seen from the coin, the floor moves up at that speed, hence the positive sign.
    EXPECT_GT(first.relativeVelocity.y, 4.0f);  // the floor comes up at the falling coin

    Steps(250);
    // The floor's top is at 0.5 and the coin's radius is 0.1, so its centre rests at 0.6.
    EXPECT_NEAR(coin->transform().position().y, 0.6f, 0.02f);
    EXPECT_LT(Body(coin).velocity().Length(), 0.01f);
}

// A world whose Box2D bodies all sleep is not stepped; anything that wakes one must still move it.
TEST_F(PhysicsTest, ACoinAsleepOnTheFloorMovesAgainWhenNudged) {
    struct Case {
        const char* name;
        std::function<void(eng::GameObject*)> nudge;
        bool rises;  // or falls from where it was put
    };
    const Case cases[] = {
        {"velocity",
         [](eng::GameObject* c) {
             Body(c).SetVelocity({0, 3});
         },
         true},
        {"impulse",
         [](eng::GameObject* c) {
             Body(c).AddForce({0, 3}, eng::ForceMode2D::Impulse);
         },
         true},
        {"moved",
         [](eng::GameObject* c) {
             c->transform().SetPosition({0, 3});
         },
         false},
    };
    for (const Case& c : cases) {
        Restart();
        Make("floor", {0, 0}, {.circle = false, .size = {6, 1}});
        auto* coin = Make("coin", {0, 0.7f}, {.body = kDynamic, .size = {0.1f}, .gravityScale = 1});
        // The coin starts just 0.1 above its resting height, so three seconds are given for it to
        // land and fall asleep.
        Steps(150);
        ASSERT_TRUE(Body(coin).IsSleeping()) << c.name;
        Steps(5);  // steps with nothing awake
        const float rest = coin->transform().position().y;
        c.nudge(coin);
        // Taken after the nudge, because the "moved" case puts the coin at 3 and has to be
        // compared with that height and not with the resting one.
        const float from = coin->transform().position().y;
        // Three steps are enough to tell. An upward speed of 3 lifts the coin by about 0.16, over
        // the 0.05 asked for, and a fall from rest covers about 0.024, over the 0.01 asked for.
        Steps(3);
        const float y = coin->transform().position().y;
        if (c.rises) {
            EXPECT_GT(y, rest + 0.05f) << c.name;
        } else {
            EXPECT_LT(y, from - 0.01f) << c.name;
        }
        EXPECT_FALSE(Body(coin).IsSleeping()) << c.name;
    }
}

TEST_F(PhysicsTest, KinematicBodyMovesOnlyByVelocityOrTransform) {
    auto* go = Make("cannon", {0, 0}, {.body = kKinematic, .circle = false, .gravityScale = 1});
    Body(go).SetVelocity({1, 0});
    // The force and the impulse are large enough to show at once if a kinematic body took them.
    // Neither they nor gravity may change the velocity or y.
    Body(go).AddForce({0, 500});
    Body(go).AddForce({0, 5}, eng::ForceMode2D::Impulse);
    Steps(50);
    EXPECT_NEAR(go->transform().position().x, 1, 1e-4f);
    EXPECT_FLOAT_EQ(go->transform().position().y, 0);
    EXPECT_EQ(Body(go).velocity(), (Vec2{1, 0}));

    // Setting the position moves the body but keeps its velocity of 1, so the next step adds 0.02
    // and x becomes 5.02.
    go->transform().SetPosition({5, 5});
    Steps(1);
    EXPECT_NEAR(go->transform().position().x, 5.02f, 1e-4f);
    EXPECT_FLOAT_EQ(go->transform().position().y, 5);

    // The velocity is cleared first so that MovePosition alone can account for the move to 6.
    Body(go).SetVelocity({0, 0});
    Body(go).MovePosition({6, 5});
    Steps(1);
    EXPECT_NEAR(go->transform().position().x, 6, 1e-4f);
    Steps(1);
    EXPECT_NEAR(go->transform().position().x, 6, 1e-4f);  // the move lasts one step
}

TEST_F(PhysicsTest, FreezePositionXKeepsX) {
    for (bool solid : {false, true}) {
        Restart();
        if (solid) FarGround();
        // The trigger keeps the ball with the engine in the first round; in the second it is solid
        // and has ground, so Box2D must obey the same constraint.
        auto* go = Make("ball", {1, 5},
                        {.body = kDynamic, .size = {0.2f}, .trigger = !solid, .gravityScale = 1});
        Body(go).SetConstraints(eng::RigidbodyConstraints2D::FreezePositionX);
        // The sideways speed and impulse come after the constraint is set, so both must be held
        // back while the fall goes on.
        Body(go).SetVelocity({3, 0});
        Body(go).AddForce({100, 0}, eng::ForceMode2D::Impulse);
        Steps(25);
        EXPECT_FLOAT_EQ(go->transform().position().x, 1) << "solid " << solid;
        // 25 steps of free fall cover about 1.28 units, which takes the ball from 5 to about 3.7.
        EXPECT_LT(go->transform().position().y, 4.0f) << "solid " << solid;

        // Freezing both axes must hold the ball in the middle of its fall, although gravity still
        // acts on it.
        Body(go).SetConstraints(eng::RigidbodyConstraints2D::FreezePosition);
        const float y = go->transform().position().y;
        Steps(10);
        EXPECT_FLOAT_EQ(go->transform().position().y, y);
        Body(go).SetConstraints(eng::RigidbodyConstraints2D::None);
        Steps(5);
        EXPECT_LT(go->transform().position().y, y);
    }
}

TEST_F(PhysicsTest, BodyTypeSwitchesAtRunTime) {
    for (bool solid : {false, true}) {
        Restart();
        if (solid) FarGround();
        auto* go = Make("ball", {0, 10},
                        {.body = kDynamic, .size = {0.2f}, .trigger = !solid, .gravityScale = 1});
        auto& rb = Body(go);
        Steps(25);
        const float vy = rb.velocity().y;
        // Half a second of gravity gives about -4.9. The check makes sure there is a real speed
        // for the next switch to keep.
        ASSERT_LT(vy, -4.0f);

        rb.SetBodyType(kKinematic);  // keeps its velocity, feels no gravity
        const float y0 = go->transform().position().y;
        Steps(25);
        EXPECT_NEAR(rb.velocity().y, vy, 1e-4f) << "solid " << solid;
        // Without gravity the speed is constant, so 25 steps of 0.02 s cover vy * 0.5.
        EXPECT_NEAR(go->transform().position().y, y0 + vy * 0.5f, 1e-3f);

        rb.SetBodyType(kStatic);  // stops
        // Read before the next step: the switch itself clears the velocity.
        EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
        const float y1 = go->transform().position().y;
        Steps(10);
        EXPECT_FLOAT_EQ(go->transform().position().y, y1);

        rb.SetBodyType(kDynamic);
        Steps(5);
        // The ball starts again from rest, and five steps of gravity give about -0.98.
        EXPECT_LT(rb.velocity().y, -0.5f);
        EXPECT_LT(go->transform().position().y, y1);
    }
}

TEST_F(PhysicsTest, SpeedsStayUnderTheStepLimitWithOneLogLine) {
    auto* go = Make("bullet", {0, 0}, {.body = kKinematic, .circle = false, .size = {0.1f, 0.1f}});
    const float limit = eng::PhysicsSystem::Instance().maxSpeed();
    // The limit is tied to the step: a body at full speed covers between 1.9 and 2 units in one
    // step, which at 0.02 s means a speed between 95 and 100.
    EXPECT_LT(limit * eng::Time::fixedDeltaTime(), 2.0f);
    EXPECT_GT(limit * eng::Time::fixedDeltaTime(), 1.9f);
    Body(go).SetVelocity({0, 500});
    // SetVelocity cuts the speed down at once, so the limited value can be read before a step has
    // run.
    EXPECT_NEAR(Body(go).velocity().y, limit, 1e-3f);
    Body(go).SetVelocity({300, 0});
    Steps(1);
    EXPECT_NEAR(go->transform().position().x, limit * 0.02f, 1e-4f);
    int lines = 0;
    for (const auto& l : logs) lines += l.find("more than the physics allows") != std::string::npos;
    // Two speeds were over the limit by now, 500 and 300, but the warning may appear only once.
    EXPECT_EQ(lines, 1);

    auto* coin = Make("coin", {0, 0}, {.body = kDynamic, .size = {0.1f}});
    // A force changes the speed during the step and not when it is added, so the limit has to hold
    // inside the step as well as in SetVelocity.
    Body(coin).AddForce({0, 1e6f});  // over one step: far past the limit
    Steps(1);
    EXPECT_LE(Body(coin).velocity().Length(), limit + 1e-3f);
}

TEST_F(PhysicsTest, QueriesFindCollidersByPlaceAndLayer) {
    auto* floor = Make("floor", {0, -2}, {.circle = false, .size = {6, 1}, .layer = 12});
    auto* zone = Make("zone", {2, 2}, {.size = {0.5f}, .trigger = true, .layer = 13});
    Steps(1);
    EXPECT_EQ(eng::Physics2D::OverlapCircle({2.3f, 2}, 0.3f)->gameObject(), zone);
    // The same circle now looks only at layer 12, and the zone it touches is on layer 13.
    EXPECT_EQ(eng::Physics2D::OverlapCircle({2.3f, 2}, 0.3f, eng::LayerBit(12)), nullptr);
    std::vector<eng::Collider2D*> found;
    EXPECT_EQ(eng::Physics2D::OverlapCircleAll({0, 0}, 10, found), 2);

    // The ray runs down x = 0 and passes left of the zone, which begins at x = 1.5. It meets the
    // floor's top at -2 + 0.5 = -1.5, which is 4.5 below the start.
    eng::RaycastHit2D hit = eng::Physics2D::Raycast({0, 3}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), floor);
    EXPECT_NEAR(hit.point.y, -1.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    hit = eng::Physics2D::Raycast({2, 4}, {0, -1}, 10);
    EXPECT_EQ(hit.collider->gameObject(), zone);
    // The setting is global and applies to the queries after it. The same ray now passes through
    // the trigger zone and reaches the floor 5.5 below its start.
    eng::Physics2D::SetQueriesHitTriggers(false);
    hit = eng::Physics2D::Raycast({2, 4}, {0, -1}, 10);
    EXPECT_EQ(hit.collider->gameObject(), floor);
    EXPECT_FALSE(eng::Physics2D::Raycast({2, 4}, {0, 1}, 10));
}

TEST_F(PhysicsTest, ColliderFollowsItsObjectsScale) {
    auto* zone = Make("zone", {0, 0}, {.trigger = true});
    auto* ball = Make("ball", {0.9f, 0}, {.body = kKinematic, .size = {0.5f}});
    ball->transform().SetLocalScale({0.2f, 0.2f, 0.2f});  // radius 0.1: out of reach
    Steps(2);
    // The count is checked while the ball is still out of reach, so the single contact below must
    // come from the change of scale.
    EXPECT_EQ(Log(zone).Count("ball"), 0);
    ball->transform().SetLocalScale({1, 0.8f, 1});  // radius 0.5 (the larger scale): touching
    Steps(1);
    EXPECT_EQ(Log(zone).Count("ball"), 1);
    // The width is twice the radius of 0.5. A circle cannot be stretched, so the x scale of 1 sets
    // it and the y scale of 0.8 does not shrink it.
    EXPECT_NEAR(ball->GetComponent<eng::Collider2D>()->bounds().w, 1.0f, 1e-4f);
}

// A pooled object coming back keeps the shape (and mass) it was built with only when nothing
// about it changed while it was away.
TEST_F(PhysicsTest, AShapeChangedWhileSwitchedOffIsBuiltAgainWhenItComesBack) {
    // Measures how easily a body turns, which shows the inertia it was built with. The angular
    // velocity is cleared first so that the result depends on this push alone and not on earlier
    // ones.
    auto spin = [](eng::GameObject* go) {
        Body(go).SetAngularVelocity(0);
        Body(go).AddTorque(1, eng::ForceMode2D::Impulse);
        return Body(go).angularVelocity();
    };
    auto* bullet =
        Make("bullet", {0, 0}, {.body = kDynamic, .circle = false, .size = {0.2f, 0.6f}});
    // Built at the larger size from the start, this box gives the spin that the resized bullet has
    // to match.
    auto* fresh = Make("fresh", {5, 0}, {.body = kDynamic, .circle = false, .size = {0.4f, 1.2f}});
    Steps(1);
    const float small = spin(bullet);
    bullet->SetActive(false);
    Steps(1);
    bullet->SetActive(true);
    Steps(1);
    EXPECT_FLOAT_EQ(spin(bullet), small);  // back as it was
    bullet->SetActive(false);
    // The size is changed while the object is inactive, so switching it on again must not bring
    // back the old shape.
    bullet->GetComponent<eng::BoxCollider2D>()->SetSize({0.4f, 1.2f});
    bullet->SetActive(true);
    Steps(1);
    EXPECT_NEAR(bullet->GetComponent<eng::Collider2D>()->bounds().h, 1.2f, 1e-5f);
    EXPECT_FLOAT_EQ(spin(bullet), spin(fresh));
    // At equal mass, doubling both sides gives four times the inertia and a quarter of the spin,
    // so half is an easy bound; more mass would lower it further.
    EXPECT_LT(spin(bullet), small / 2);  // the larger box turns less for the same push
}

TEST_F(PhysicsTest, BodiesOfAnUnloadedSceneAreGone) {
    WriteResource("scenes/arena.json", R"({ "name": "arena", "objects": [
        { "name": "ball", "components": [
            { "type": "Rigidbody2D", "bodyType": "kinematic", "collisionDetection": "continuous",
              "freezeRotation": true, "gravityScale": 0.4 },
            { "type": "CircleCollider2D", "radius": 0.3, "isTrigger": true, "layer": 8 } ] },
        { "name": "floor", "tag": "edge", "components": [
            { "type": "BoxCollider2D", "size": [6, 1], "offset": [0, -0.5], "bounciness": 0.5 } ] } ] })");
    WriteResource("scenes/empty.json", R"({ "name": "empty", "objects": [] })");
    ASSERT_TRUE(eng::World::Get().LoadSceneNow("arena"));
    auto* ball = eng::World::Get().Find("ball");
    ASSERT_NE(ball, nullptr);
    // The body belongs to the arena scene, so this reference must not be used once the next scene
    // is loaded.
    auto& rb = Body(ball);
    EXPECT_EQ(rb.bodyType(), kKinematic);
    EXPECT_EQ(rb.collisionDetectionMode(), eng::CollisionDetectionMode2D::Continuous);
    EXPECT_TRUE(rb.freezeRotation());
    EXPECT_FLOAT_EQ(rb.gravityScale(), 0.4f);
    EXPECT_EQ(ball->GetComponent<eng::Collider2D>()->layer(), 8);
    auto& sys = eng::PhysicsSystem::Instance();
    // The floor has a collider but no Rigidbody2D, and it still counts as a body, which makes two.
    EXPECT_EQ(sys.bodyCount(), 2u);
    Steps(2);

    ASSERT_TRUE(eng::World::Get().LoadSceneNow("empty"));
    // The counts are read before another step, so unloading the scene itself must remove the
    // bodies.
    EXPECT_EQ(sys.bodyCount(), 0u);
    EXPECT_EQ(sys.simulatedBodyCount(), 0u);
    EXPECT_EQ(eng::Physics2D::OverlapCircle({0, 0}, 100), nullptr);
    // Steps once more with nothing left, so that a reference kept to an unloaded body would be
    // used here.
    Steps(2);
}
