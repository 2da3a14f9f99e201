// Balls: damage and score, splits and coin drops, the floor rule, the explosion delay, removal
// and the end of a run.
#include <algorithm>
#include <utility>

#include "arena_fixture.h"
#include "engine/render/resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/arena/ball_feel.h"
#include "game/arena/border.h"
#include "game/arena/get_money.h"
#include "game/arena/number_depth.h"
#include "game/arena/view_shake.h"
#include "game/core/desktop_prefs.h"

using BallTest = ArenaTest;

// SetUp stores a fire power of 3, so a life of 5 goes to 2 and then to nothing, while the score
// goes 3, 5. The handler is called directly instead of waiting for physics, so each check sees the
// state right after the hit, with no frame in between.
TEST_F(BallTest, HitsTakeTheFirePowerAndTheScoreCountsOnlyLifeDestroyed) {
    LoadArena(false);
    Frames(1);
    Enemies* ball = Ball(1, {0, 2, 0}, 5);
    ball->OnTriggerEnter2D(BulletCollider());
    EXPECT_EQ(ball->ballLife, 2);
    EXPECT_EQ(ball->lifeText->text(), "2");
    EXPECT_EQ(Manager()->score, 3);
    ball->OnTriggerEnter2D(BulletCollider());
    EXPECT_EQ(Manager()->score, 5) << "the second hit destroys the ball and adds 2, not 3";
    ball->OnTriggerEnter2D(BulletCollider());
    EXPECT_EQ(Manager()->score, 5) << "a destroyed ball ignores further hits";
    // No frame has run since the hits, so a bullet that was not taken back would still be active
    // here. That includes the third one, which met a ball already destroyed.
    EXPECT_TRUE(Active("bullet(Clone)").empty()) << "every bullet was absorbed";

    Enemies* other = Ball(2, {1, 2, 0}, 50);
    // One point short of the target, a hit of 4 on a ball with life 50 would carry the score 3
    // points past it. The ball survives, so only the cap can hold the score back.
    Manager()->score = Levels()->harderStatusLevel - 1;
    SavedKeys::Set(SavedKeys::kPowerBullet, 4.0f);
    other->OnTriggerEnter2D(BulletCollider());
    EXPECT_EQ(Manager()->score, Levels()->harderStatusLevel) << "the score stops at the target";
}

TEST_F(BallTest, DamageTruncatesForLargeKindsAndRoundsHalfToEvenForTheSmallest) {
    struct Case {
        float power;
        int kind, damage;
    };
    // Kind 4 is the one that rounds: 2.5 gives 2 and 3.5 gives 4, as both halves go to the even
    // neighbour, and 2.6 gives 3. The other kinds cut the fraction off, so 3.5 gives 3 and 2.6
    // gives 2.
    const Case cases[] = {{2.5f, 1, 2}, {2.5f, 4, 2}, {3.5f, 3, 3},
                          {3.5f, 4, 4}, {2.6f, 2, 2}, {2.6f, 4, 3}};
    LoadArena(false);
    Frames(1);
    for (const Case& c : cases) {
        // The power is changed while the arena is running, so a hit has to use the stored value of
        // that moment and not one remembered from loading.
        SavedKeys::Set(SavedKeys::kPowerBullet, c.power);
        // A life of 100 is far above every damage in the table, so the ball survives and the life
        // it lost is exactly the damage.
        Enemies* ball = Ball(c.kind, {0, 2, 0}, 100);
        ball->OnTriggerEnter2D(BulletCollider());
        EXPECT_EQ(100 - ball->ballLife, c.damage) << "power " << c.power << " on ball_" << c.kind;
    }
}

TEST_F(BallTest, ADestroyedBallSplitsIntoTwoOfTheNextKind) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "not frozen");
        // The halves of the first pass are still active in its arena, and Active would find them
        // by name beside the new ones, so the second pass starts afresh.
        if (frozen) Restart();
        GameModel::Instance().SetFrozenProps_t(frozen ? 15 : 0);
        LoadArena(false);
        Frames(1);
        // Ball takes from the pool without telling the spawner, so the count is set by hand to
        // stand for the parent. The split takes one away and adds two: 1 - 1 + 2 = 2.
        Spawner()->numberAliveBalls = 1;
        // Read before the hit, because the orders expected of the halves are counted from the
        // layer as it was before the split.
        const int layer = Manager()->layer;
        Enemies* parent = Ball(3, {0.5f, 1, 0}, 1);
        parent->OnTriggerEnter2D(BulletCollider());
        auto halves = Active("ball_4(Clone)");
        ASSERT_EQ(halves.size(), 2u);
        EXPECT_EQ(Spawner()->numberAliveBalls, 2);
        EXPECT_EQ(parent->body()->bodyType(), eng::RigidbodyType2D::Static) << "exploding";
        EXPECT_FALSE(parent->lifeText->enabled());
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* half = halves[i];
            const float dx = half->transform().position().x - 0.5f;
            // The offset of a frozen half is drawn at random, so only its range and its side can
            // be checked. The small margin absorbs float rounding.
            if (frozen) {
                EXPECT_GE(std::abs(dx), 0.2f - 1e-5f);
                EXPECT_LE(std::abs(dx), 0.6f + 1e-5f);
                EXPECT_EQ(dx < 0, i == 0) << "the first to the left, the second to the right";
            } else {
                EXPECT_FLOAT_EQ(dx, 0) << "both start at the centre";
            }
            EXPECT_FLOAT_EQ(half->transform().localScale().x, 0.17f);
            auto* body = half->GetComponent<eng::Rigidbody2D>();
            EXPECT_EQ(body->bodyType(), eng::RigidbodyType2D::Dynamic);
            EXPECT_NEAR(body->velocity().x, i == 0 ? 1.0f : -1.0f, 1e-4f)
                << "60 x frame time, apart";
            // With a layer of L the first half is drawn at L + 10 and its number at L + 11, the
            // second at L + 20 and L + 21. The gap of ten lets the second ball cover the first
            // one's number too, while each number stays above its own ball.
            const int order = layer + 10 * (i + 1);
            EXPECT_EQ(half->GetComponent<eng::SpriteRenderer>()->sortingOrder(), order);
            EXPECT_EQ(half->GetChild(0)->GetComponent<eng::Canvas>()->sortingOrder, order + 1);
            EXPECT_EQ(half->Find("ice")->GetComponent<eng::SpriteRenderer>()->sortingOrder(),
                      order + 1);
            EXPECT_EQ(half->Find("ice")->activeSelf(), frozen);
            const int life = half->GetComponent<Enemies>()->ballLife;
            EXPECT_TRUE(life >= 1 && life <= Levels()->harderStatusBalls)
                << "each half draws its own life";
        }
    }
}

TEST_F(BallTest, ANumberPartlyUnderABallInFrontFadesBackUntilItIsClear) {
    // The destructor turns the switch off again even when a failed ASSERT leaves the test early.
    struct AlwaysOn {  // no renderer here: the fades run as if the numbers were drawn
        AlwaysOn() { NumberDepth::SetAlwaysOn(true); }
        ~AlwaysOn() { NumberDepth::SetAlwaysOn(false); }
    } on;
    LoadArena(false);
    Frames(1);
    Spawner()->numberAliveBalls = 1;
    struct Case {
        const char* where;
        float x;
        bool apartSoon;  // in the open the halves part at 2 units a second; at a wall they stay
    };
    const float wall = 0.5f * Border::ArenaWidth();
    // The frames one whole fade takes at 60 a second, with two more so that rounding and the frame
    // in which the fade begins do not leave it unfinished.
    const int fade = static_cast<int>(60 * NumberDepth::kFadeSeconds) + 2;
    for (const Case c : {Case{"open", 0.0f, true}, Case{"wall", wall - 0.3f, false}}) {
        SCOPED_TRACE(c.where);
        Enemies* parent = Ball(2, {c.x, 1, 0}, 1);
        parent->OnTriggerEnter2D(BulletCollider());
        auto halves = Active("ball_3(Clone)");
        ASSERT_EQ(halves.size(), 2u);
        // The second half is drawn in front of the first.
        Enemies* rear = halves[0]->GetComponent<Enemies>();
        // The later half has the higher sorting order, so it can cover the first one's number but
        // the first can never cover its number.
        Enemies* front = halves[1]->GetComponent<Enemies>();
        Frames(fade);
        EXPECT_TRUE(NumberDepth::Covered(*rear));
        EXPECT_FALSE(NumberDepth::Covered(*front));
        EXPECT_FLOAT_EQ(rear->lifeText->color.a, NumberDepth::kBehindAlpha);
        EXPECT_EQ(front->lifeText->color.a, 1);
        // Fills the time since the split up to one second. By then the halves in the open have
        // parted and the number has had time to fade back, while those at the wall still overlap.
        Frames(60 - fade);
        EXPECT_EQ(NumberDepth::Covered(*rear), !c.apartSoon);
        EXPECT_FLOAT_EQ(rear->lifeText->color.a, c.apartSoon ? 1 : NumberDepth::kBehindAlpha);
        // A ball that goes (burst, swept away) covers nothing any more.
        ObjectPool::Instance().UnSpawn(halves[1]);
        Frames(fade);
        EXPECT_EQ(rear->lifeText->color.a, 1);
        // A new life starts with its number whole.
        ObjectPool::Instance().UnSpawn(halves[0]);
        Frames(1);
    }
    // Nothing is drawn and nobody asked: the numbers stay as they are (the headless runs).
    NumberDepth::SetAlwaysOn(false);
    Enemies* a = Ball(1, {0, 1, 0}, 5);
    Enemies* b = Ball(1, {0.3f, 1, 0}, 6);
    // Balls taken straight from the pool have not been given orders by a split or the spawner, so
    // they are set here: b at 30 lies in front of a at 20.
    Enemies::SetSortOrder(a->gameObject(), 20);
    Enemies::SetSortOrder(b->gameObject(), 30);
    Frames(fade);
    // Covered answers from the balls' places and orders alone, so it still says yes; it is the
    // fade that does not run.
    EXPECT_TRUE(NumberDepth::Covered(*a));
    EXPECT_EQ(a->lifeText->color.a, 1);
}

TEST_F(BallTest, NumbersShrinkWithTheirDigitsAndAHitPunchesThemBriefly) {
    // The bound works out at 0.45 x 380 / 0.72 = 237.5 for one digit. For four digits the limit
    // below is 400 / (4 x 0.6), about 166.7, so the size has to drop on the way.
    EXPECT_GE(BallFeel::NumberSize(1), 0.45f * 380 / 0.72f) << "a digit's height is 45% of a ball";
    for (int d = 1; d < 6; ++d) EXPECT_GE(BallFeel::NumberSize(d), BallFeel::NumberSize(d + 1));
    EXPECT_LE(BallFeel::NumberSize(4) * 4 * 0.6f, 400) << "four digits fit the number's canvas";
    LoadArena(false);
    Frames(1);
    SavedKeys::Set(SavedKeys::kPowerBullet, 1.0f);
    // With a power of 1 the life goes from 1500 to 1499 and keeps its four digits, so the change
    // of scale below comes from the punch and not from a new digit count.
    Enemies* ball = Ball(1, {0, 2, 0}, 1500);
    eng::Transform& number = ball->gameObject()->Find("Canvas/lb_life")->transform();
    const float rest = number.localScale().x;
    ball->OnTriggerEnter2D(BulletCollider());
    EXPECT_EQ(ball->lifeText->text(), "1499");
    EXPECT_EQ(ball->lifeText->fontSize(), BallFeel::NumberSize(4));
    // The punch shows in the first frame after the hit and has to be over ten frames later, so it
    // may last at most 11 frames, about 0.18 s.
    Frames(1);
    EXPECT_GT(number.localScale().x, rest);
    Frames(10);
    EXPECT_FLOAT_EQ(number.localScale().x, rest);
    // 1499 - 1495 leaves 4, so the number falls from four digits to one in a single hit and its
    // size has to follow at once.
    SavedKeys::Set(SavedKeys::kPowerBullet, 1495.0f);
    ball->OnTriggerEnter2D(BulletCollider());
    EXPECT_EQ(ball->lifeText->text(), "4");
    EXPECT_EQ(ball->lifeText->fontSize(), BallFeel::NumberSize(1));
}

TEST_F(BallTest, TheSmallestBallDropsOneCoinAndGoesBackAfterItsExplosion) {
    LoadArena(false);
    Frames(1);
    // Stands for the ball made by hand below. Kind 4 has no next kind, so its end brings the count
    // from 1 to 0 with no halves added.
    Spawner()->numberAliveBalls = 1;
    Enemies* ball = Ball(4, {0, 1, 0}, 1);
    ball->OnTriggerEnter2D(BulletCollider());
    EXPECT_EQ(Active("money(Clone)").size(), 1u);
    EXPECT_EQ(Spawner()->numberAliveBalls, 0);
    EXPECT_TRUE(ball->GetComponent<eng::Animator>()->enabled());
    Frames(9);
    EXPECT_TRUE(ball->gameObject()->activeSelf()) << "0.15 s: still exploding";
    Frames(2);
    EXPECT_FALSE(ball->gameObject()->activeSelf()) << "0.18 s: back in the pool";
}

TEST_F(BallTest, AnExplosionDelayNeverReturnsABallHandedOutAgain) {
    LoadArena(false);
    Frames(1);
    Enemies* ball = Ball(4, {0, 1, 0}, 1);
    // Starts the explosion, and with it the delayed return to the pool that must not touch the
    // ball's next life.
    ball->OnTriggerEnter2D(BulletCollider());
    // Swept away by the clearing object while exploding, then handed out anew at once.
    ObjectPool::Instance().UnSpawn(ball->gameObject());
    Enemies* again = Ball(4, {1, 1, 0}, 9);
    // The pool has to hand out the very same object. With another one the old delay could not hit
    // the new ball, and the rest would prove nothing.
    ASSERT_EQ(again, ball);
    // Half a second, well past the end of the explosion delay, so a return left over from the
    // first life would have happened by now.
    Frames(30);
    EXPECT_TRUE(ball->gameObject()->activeSelf());
    EXPECT_EQ(ball->ballLife, 9);
}

TEST_F(BallTest, BelowTheFloorLineABallIsBouncedEveryFrame) {
    LoadArena(false);
    Frames(1);
    Enemies* ball = Ball(2, {2, -3.2f, 0}, 5);
    ball->body()->SetBodyType(eng::RigidbodyType2D::Dynamic);
    ball->direction = -1;
    Frames(1);
    // A direction of -1 sends the ball left: 350 / 60 is about 5.83 units a second upwards, and a
    // tenth of that, about 0.58, sideways.
    EXPECT_NEAR(ball->body()->velocity().x, -350.0f / 60 / 10, 1e-3f);
    EXPECT_NEAR(ball->body()->velocity().y, 350.0f / 60, 1e-3f);
    Frames(30);
    EXPECT_GT(ball->transform().position().y, -3.0f) << "it rises above the line";
}

TEST_F(BallTest, TheClearingObjectRemovesBallsWithoutScoreOrCoins) {
    LoadArena(false);
    Frames(1);
    // Two is just a value to recognise: the sweep must leave it as it is, although the ball does
    // go.
    Spawner()->numberAliveBalls = 2;
    Enemies* ball = Ball(1, {0, 1, 0}, 5);
    ball->body()->SetBodyType(eng::RigidbodyType2D::Dynamic);
    Frames(2);
    // Switched on by hand here; when a ball reaches the cannon, the defeat does it. The frames
    // after it give the sweep time to reach the ball.
    Manager()->destroyAllBalls->SetActive(true);
    Frames(3);
    EXPECT_FALSE(ball->gameObject()->activeSelf());
    EXPECT_TRUE(Active("money(Clone)").empty());
    EXPECT_EQ(Manager()->score, 0);
    EXPECT_EQ(Spawner()->numberAliveBalls, 2) << "the count is for the resume to reset";
}

TEST_F(BallTest, ABallReachingTheCannonEndsTheRun) {
    LoadArena(false);
    Frames(1);
    const eng::Vec3 cannon = Cannon()->transform().position();
    Enemies* ball = Ball(1, {cannon.x, cannon.y + 2.5f, 0}, 5);
    ball->body()->SetBodyType(eng::RigidbodyType2D::Dynamic);
    // Stops at the first defeat, with two seconds as the limit, so the checks that follow catch
    // the arena while it is still being cleared.
    for (int i = 0; i < 120 && RunStats::Get().defeats == 0; ++i) Frames(1);
    EXPECT_EQ(RunStats::Get().defeats, 1);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kNumberOfPlayedGames), 1);
    EXPECT_TRUE(Manager()->destroyAllBalls->activeSelf()) << "the arena is being cleared";
    Frames(5);
    EXPECT_FALSE(ball->gameObject()->activeSelf()) << "swept away";
    EXPECT_EQ(SavedKeys::Get(SavedKeys::kLevel), 1) << "a lost run keeps the level";
}

// Marks for colour-blind play: off by default; on, every ball handed out and every half of a
// split shows the mark of its own picture over the ball, and the mark goes with the explosion.
TEST_F(BallTest, MarksFollowEachBallsPictureAndLeaveWithTheExplosion) {
    LoadArena(false);
    Frames(1);
    GenerateEnemies* spawner = Spawner();
    // Handed out before the marks are switched on, so it shows the default. The last argument
    // picks the picture, which the mark has to match.
    eng::GameObject* plain = spawner->HandOut(2, {0, 2, 0}, 1);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->Find(Enemies::kMarkPath)->activeSelf());

    DesktopPrefs::SetBallMarks(true);
    for (int picture = 0; picture < 4; ++picture) {
        eng::GameObject* ball = spawner->HandOut(1, {0, 2, 0}, picture);
        ASSERT_NE(ball, nullptr);
        eng::GameObject* mark = ball->Find(Enemies::kMarkPath);
        ASSERT_TRUE(mark->activeSelf()) << picture;
        EXPECT_EQ(mark->GetComponent<eng::Image>()->spritePath(),
                  "Balls/mark_" + std::to_string(picture));
        // Under the number, on the canvas that is drawn just over the ball.
        EXPECT_EQ(mark->parent()->GetChild(0), mark);
        EXPECT_EQ(mark->parent()->GetChild(1), ball->Find("Canvas/lb_life"));
    }
    Enemies* parent = Ball(3, {0.5f, 1, 0}, 1);
    parent->OnTriggerEnter2D(BulletCollider());
    EXPECT_FALSE(parent->gameObject()->Find(Enemies::kMarkPath)->activeSelf())
        << "gone with the burst";
    for (eng::GameObject* half : Active("ball_4(Clone)")) {
        // Each half may have a picture of its own, so it is read back from the sprite and not
        // assumed to be the parent's. A negative answer would mean the sprite is none of the known
        // pictures.
        const int picture = Enemies::PictureOf(half->GetComponent<eng::SpriteRenderer>());
        ASSERT_GE(picture, 0);
        EXPECT_EQ(half->Find(Enemies::kMarkPath)->GetComponent<eng::Image>()->spritePath(),
                  "Balls/mark_" + std::to_string(picture));
    }
}

// Fewer flashes: the burst keeps its hue at little more than half strength, and a coin's blink
// dims instead of vanishing.
TEST_F(BallTest, FewerFlashesSoftenTheBurstAndTheCoinBlink) {
    LoadArena(false);
    Frames(1);
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        DesktopPrefs::SetReducedFlashes(reduced);
        Enemies* ball = Ball(1, {0, 2, 0}, 1);
        ball->OnTriggerEnter2D(BulletCollider());
        const eng::Color c = ball->GetComponent<eng::SpriteRenderer>()->color();
        EXPECT_FLOAT_EQ(c.a, reduced ? Enemies::kSoftBurstAlpha : 1.0f);
        // The largest channel bounds all three, so the check holds for whatever hue the burst has.
        EXPECT_LE(std::max({c.r, c.g, c.b}), reduced ? Enemies::kSoftBurst : 1.0f);
    }
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        DesktopPrefs::SetReducedFlashes(reduced);
        Enemies* small = Ball(4, {0, 1, 0}, 1);
        small->OnTriggerEnter2D(BulletCollider());
        auto coins = Active("money(Clone)");
        ASSERT_FALSE(coins.empty());
        // Active lists objects in the order they were made, so the last is taken in case an older
        // coin is still lying there.
        eng::GameObject* coin = coins.back();
        // Starts the vanish directly, without waiting for the coin to land and lie on the floor
        // first.
        coin->SendMessage("DestroySelf");
        float lowest = 1;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            // Once the coin is back in the pool its opacity no longer belongs to the blink, so the
            // sampling ends there.
            if (!coin->activeSelf()) break;
            lowest = std::min(lowest, coin->GetComponent<eng::SpriteRenderer>()->color().a);
        }
        if (reduced) {
            EXPECT_GE(lowest, GetMoney::kSoftBlinkLow - 1e-4f);
        } else {
            EXPECT_LT(lowest, 0.1f);
        }
    }
}

TEST_F(BallTest, ABigBurstShakesTheViewBrieflyUnlessFlashesAreReduced) {
    LoadArena(false);
    Frames(1);
    Spawner()->numberAliveBalls = 1;
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced flashes" : "full");
        DesktopPrefs::SetReducedFlashes(reduced);
        Enemies* ball = Ball(1, {0, 2, 0}, 1);
        ball->OnTriggerEnter2D(BulletCollider());
        Frames(2);
        const eng::Vec2 early = ViewShake::Instance().offset();
        // Both sides are booleans: the view must be off its place in the full pass and exactly at
        // rest in the reduced one.
        EXPECT_EQ(early.x != 0 || early.y != 0, !reduced);
        // Together with the two frames before, this outlasts the whole shake, after which the
        // offset has to be exactly zero and not merely small.
        Frames(static_cast<int>(ViewShake::kSeconds * 60) + 2);
        EXPECT_EQ(ViewShake::Instance().offset().x, 0);
        EXPECT_EQ(ViewShake::Instance().offset().y, 0);
    }
    DesktopPrefs::SetReducedFlashes(false);
}
