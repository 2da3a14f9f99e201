// The cannon and its bullets: the fire clock, the volley patterns, the edge clamp, the push and
// the one-second return.
#include <cmath>
#include <utility>

#include "arena_fixture.h"
#include "engine/core/time.h"
#include "engine/render/resources.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/border.h"
#include "game/arena/bullet.h"

using CannonTest = ArenaTest;

// The cannon's shots are counted through RunStats, which starts at 0 here, and each phase adds its
// own volleys to the sum. At the default fire level a volley is one bullet, so bullets and volleys
// can be compared directly.
TEST_F(CannonTest, APressFiresAtOnceAndHoldingFiresAtTheRateAtMostOncePerFrame) {
    LoadArena(false);
    Frames(1);
    eng::Input::PointerDown({0.5f, 0.7f});
    Frames(1);
    eng::Input::PointerUp();
    Frames(1);
    EXPECT_EQ(RunStats::Get().bulletsFired, 1) << "a one-frame press fires one volley";

    // 3 volleys a second of fire clock; the clock runs 0.02 s a frame: due at 0, 1/3, 2/3, 1.
    eng::Input::PointerDown({0.5f, 0.7f});
    // By the 52nd frame the fire clock has passed 1 but is well short of 4/3, when a fifth volley
    // would fall due. The count of four therefore does not hang on float rounding at exactly 1.
    Frames(52);
    EXPECT_EQ(RunStats::Get().bulletsFired, 1 + 4);
    eng::Input::PointerUp();
    // The lift gets a frame of its own, so the cannon sees the finger up before the next press.
    // With both in one frame the press could pass for a continued hold and would not show the
    // immediate shot.
    Frames(1);
    eng::Input::PointerDown({0.5f, 0.7f});
    Frames(1);
    EXPECT_EQ(RunStats::Get().bulletsFired, 1 + 4 + 1) << "a new press fires in its first frame";

    eng::Input::PointerUp();
    Frames(1);
    // At 200 volleys a second, four fall due in each 0.02 s step. Ten frames must still give ten
    // volleys, so the surplus is dropped rather than saved up for later frames.
    SavedKeys::Set(SavedKeys::kISpeed, 200.0f);
    const int64_t before = RunStats::Get().bulletsFired;
    eng::Input::PointerDown({0.5f, 0.7f});
    Frames(10);
    EXPECT_EQ(RunStats::Get().bulletsFired - before, 10) << "a late clock is not caught up";
}

TEST_F(CannonTest, NothingFiresWhileTimeStandsStill) {
    LoadArena(false);
    Frames(1);
    eng::Time::SetTimeScale(0);
    eng::Input::PointerDown({0.5f, 0.7f});
    Frames(120);
    EXPECT_EQ(RunStats::Get().bulletsFired, 0);
    // No second press is sent. The finger put down while time stood still is what fires, so the
    // press must not be used up during the stopped frames.
    eng::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(RunStats::Get().bulletsFired, 1) << "time running again, the held finger fires";
}

TEST_F(CannonTest, TheWornCannonsPictureAndTheFirstOneWhenNoneIsWorn) {
    struct Case {
        // -1 means that no cannon is worn. It is not written to the prefs but asserted below as
        // the state a fresh start gives, which is why this case comes first.
        int worn;
        const char* picture;
    };
    bool first = true;
    for (Case c : {Case{-1, "Cannons/cannon_0"}, Case{2, "Cannons/cannon_2"}}) {
        SCOPED_TRACE(c.worn);
        // std::exchange returns the old value, so the first case uses the state the fixture has
        // just set up and each later one restarts before it changes anything.
        if (!std::exchange(first, false)) Restart();
        if (c.worn >= 0) PlayerPrefsMgr::Instance().SetCurCannon(c.worn);
        ASSERT_EQ(PlayerPrefsMgr::Instance().CurCannon(), c.worn);
        LoadArena(false);
        Frames(1);
        const auto& shown = Cannon()->GetComponent<eng::SpriteRenderer>()->sprite();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, eng::Resources::LoadSprite(c.picture));
        EXPECT_FALSE(Logged("picture not found")) << "no lookup of a cannon that cannot exist";
    }
}

struct PatternCase {
    // In these cases the level is dengjis / waysPerLevel in whole numbers, capped at 4, and a
    // volley has level + 1 straight bullets spaced 0.125 apart around the muzzle. So 7 / 3 gives
    // level 2 and offsets -0.125, 0, 0.125, while 2 / 2 gives level 1 and -0.0625, 0.0625.
    int dengjis, waysPerLevel;
    bool scattering;
    std::vector<float> offsets;    // from the muzzle, in spawn order
    std::vector<float> rotations;  // degrees
};

TEST_F(CannonTest, VolleysFollowTheFireLevelAndScatteringAddsATiltedPair) {
    const std::vector<PatternCase> cases = {
        {7, 3, false, {-0.125f, 0, 0.125f}, {0, 0, 0}},
        {0, 3, true, {0, 0, 0}, {0, 10, -10}},
        {2, 2, true, {-0.0625f, 0.0625f, -0.0625f, 0.0625f}, {0, 0, 10, -10}},
        {8, 2, false, {-0.25f, -0.125f, 0, 0.125f, 0.25f}, {0, 0, 0, 0, 0}},
        {13,
         2,
         false,
         {-0.25f, -0.125f, 0, 0.125f, 0.25f},
         {0, 0, 0, 0, 0}},        // level 6 fires level 4
        {5, 0, false, {0}, {0}},  // no positive ways-per-level: level 0
    };
    bool first = true;
    for (const PatternCase& c : cases) {
        SCOPED_TRACE("dengjis " + std::to_string(c.dengjis) + " per way " +
                     std::to_string(c.waysPerLevel));
        if (!std::exchange(first, false)) Restart();
        // The object needs a name so that it lives until the end of the iteration; an unnamed
        // temporary would be destroyed on this very line.
        WaysPerLevel ways(c.waysPerLevel);
        SavedKeys::Set(SavedKeys::kDengjis, c.dengjis);
        GameModel::Instance().SetScatteringProps_t(c.scattering ? 15 : 0);
        LoadArena(false);
        Frames(1);
        eng::Input::PointerDown({0.5f, 0.7f});
        Frames(1);
        const eng::Vec3 muzzle = Cannon()->posRocket->transform().position();
        // Bullets are matched to the expected offsets by index, so this relies on the list coming
        // back in spawn order: the straight ones first, then the tilted pair.
        auto bullets = Active("bullet(Clone)");
        ASSERT_EQ(bullets.size(), c.offsets.size());
        for (size_t i = 0; i < bullets.size(); ++i) {
            eng::Vec3 p = bullets[i]->transform().position();
            EXPECT_NEAR(p.x - muzzle.x, c.offsets[i], 1e-5f) << "bullet " << i;
            EXPECT_NEAR(p.y, muzzle.y - 0.8f, 1e-5f);
            EXPECT_NEAR(bullets[i]->transform().rotation(), c.rotations[i], 1e-4f);
        }
    }
}

TEST_F(CannonTest, TheCannonFollowsTheFingerAndStopsAtTheArenaEdge) {
    LoadArena(false);
    Frames(1);
    const float w = Border::ArenaWidth();
    ASSERT_FLOAT_EQ(w, 5.625f);
    eng::Input::PointerDown({0.75f, 0.7f});
    Frames(1);
    // The finger at 0.75 is 0.25 of the width right of the middle, so the target is 0.25 × 5.625 =
    // 1.406. One frame covers a quarter of that, about 0.352.
    EXPECT_NEAR(Cannon()->transform().position().x, 0.25f * (0.25f * w), 1e-4f)
        << "a quarter of the way";
    const float y = Cannon()->transform().position().y;
    // A finger at -0.3 asks for -0.8 × 5.625 = -4.5, well outside the arena, so the cannon has to
    // stop at -2.8125. The 90 frames give its eased movement time to get there.
    eng::Input::PointerMove({-0.3f, 0.7f});
    Frames(90);
    EXPECT_FLOAT_EQ(Cannon()->transform().position().x, -0.5f * w);
    EXPECT_FLOAT_EQ(Cannon()->transform().position().y, y);
    Cannon()->SetEnabled(false);
    eng::Input::PointerMove({0.9f, 0.7f});
    const int64_t fired = RunStats::Get().bulletsFired;
    Frames(30);
    EXPECT_FLOAT_EQ(Cannon()->transform().position().x, -0.5f * w) << "a disabled cannon holds";
    EXPECT_EQ(RunStats::Get().bulletsFired, fired);
}

TEST_F(CannonTest, BulletPushPictureAndReturnAfterOneSecond) {
    struct Case {
        float speedBullet, force;
    };
    bool first = true;
    // A saved 999 is replaced by 2000 while 1500 is used as it stands. Bullet and cannon must
    // agree on the resulting force.
    for (Case c : {Case{999, 2000}, Case{1500, 1500}}) {
        SCOPED_TRACE(c.speedBullet);
        if (!std::exchange(first, false)) Restart();
        SavedKeys::Set(SavedKeys::kSpeedBullet, c.speedBullet);
        LoadArena(false);
        Frames(1);
        eng::Input::PointerDown({0.5f, 0.7f});
        Frames(1);
        eng::Input::PointerUp();
        auto bullets = Active("bullet(Clone)");
        ASSERT_EQ(bullets.size(), 1u);
        auto* bullet = bullets[0]->GetComponent<Bullet>();
        EXPECT_FLOAT_EQ(bullet->forceBullet, c.force);
        EXPECT_FLOAT_EQ(Cannon()->forceBullet, c.force);
        EXPECT_EQ(bullets[0]->GetComponent<eng::SpriteRenderer>()->sprite(),
                  eng::Resources::LoadSprite("Bullets/cannon_1_b"))
            << "no worn cannon of the old shop: the first cannon's bullet";
        Frames(2);
        const eng::Vec2 v = bullet->clone->velocity();
        EXPECT_NEAR(v.x, 0, 1e-4f);
        // The force is divided by 60 and acts for a single 0.02 s step: 2000 / 60 × 0.02 = 0.667,
        // divided by the mass. A push repeated in the second frame would double the speed and fail
        // the 2% tolerance.
        EXPECT_NEAR(v.y, c.force / 60 * 0.02f / bullet->clone->mass(), 0.02f * v.y)
            << "one push over one step";
        // Together with the two frames above this is 57 frames after the launch frame, about 0.95
        // s, so the bullet must still fly. Six more make 1.05 s.
        Frames(55);
        EXPECT_TRUE(bullets[0]->activeSelf());
        Frames(6);
        EXPECT_FALSE(bullets[0]->activeSelf()) << "back in the pool a second after its launch";
    }
}

TEST_F(CannonTest, AStaleReturnDoesNotCutANewFlightShort) {
    LoadArena(false);
    Frames(1);
    eng::GameObject* templ = Cannon()->templateRocket->gameObject();
    eng::GameObject* bullet = ObjectPool::Instance().Spawn(templ, {0, 0, 0}, 0);
    Frames(30);
    // Absorbed by a coin: back in the pool with its return still pending.
    ObjectPool::Instance().UnSpawn(bullet);
    // The pool must hand out the same object again, or the old return would have nothing to hit.
    // The last argument, 1, gives this flight the 10 degree tilt checked below.
    ASSERT_EQ(ObjectPool::Instance().Spawn(templ, {0, 0, 0}, 1), bullet);
    // The first launch was 30 frames before the second, so its return falls due 30 frames into
    // this wait. After 45 frames the new flight is 0.75 s old, and after 20 more about 1.08 s,
    // past its own return.
    Frames(45);
    EXPECT_TRUE(bullet->activeSelf()) << "the first flight's return came and went";
    EXPECT_NEAR(bullet->transform().rotation(), 10, 1e-4f);
    Frames(20);
    EXPECT_FALSE(bullet->activeSelf());
}
