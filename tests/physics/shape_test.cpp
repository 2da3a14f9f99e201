// The closed-form overlap tests of circles and boxes against Box2D's distance routine, and the
// swept test against finely sampled motion, on random shapes (fixed seed).
#include <box2d/b2_distance.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/detail/shape_tests.h"

using eng::detail::ColliderRecord;

namespace {

// Checks the engine's closed-form overlap and swept tests on 20000 random pairs of circles and
// boxes. RandomShapes makes a shape, then places it with a start and an end pose; Distance asks
// Box2D how far apart the end poses are, and the test compares the answers. Pairs apart at the end
// go on to the swept test, unless both are boxes.
class RandomShapes {
  public:
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    void Make(ColliderRecord& c) {
        c.isCircle = rng_() % 2 == 0;
        const b2Vec2 center(Uniform(-0.2f, 0.2f), Uniform(-0.2f, 0.2f));
        if (c.isCircle) {
            c.circle.m_p = center;
            c.circle.m_radius = Uniform(0.05f, 0.5f);
            return;
        }
        const float hx = Uniform(0.02f, 0.5f), hy = Uniform(0.02f, 0.5f), turn = Uniform(-1, 1);
        c.polygon.SetAsBox(hx, hy, center, turn);
        // Box2D gives polygons a thin skin, which useRadii in Distance would take off the gap; 0
        // leaves the exact box.
        c.polygon.m_radius = 0;
        // The same box as the polygon, as centre, rotation and half sizes; the two must agree, or
        // different shapes would be compared.
        c.boxCenter = center;
        c.boxRot.Set(turn);
        c.boxHalf.Set(hx, hy);
    }
    void Place(ColliderRecord& c, float reach) {
        c.startXf.Set(b2Vec2(Uniform(-1, 1), Uniform(-1, 1)), Uniform(-3, 3));
        // Only the position changes over the step; the sampling loop relies on the angle being the
        // same at both ends.
        c.xf = c.startXf;
        c.xf.p += b2Vec2(Uniform(-reach, reach), Uniform(-reach, reach));
    }

  private:
    std::mt19937 rng_{7};
};

float Distance(const ColliderRecord& a, const ColliderRecord& b) {
    b2DistanceInput in;
    in.proxyA.Set(a.shape(), 0);
    in.proxyB.Set(b.shape(), 0);
    in.transformA = a.xf;
    in.transformB = b.xf;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

}  // namespace

TEST(PhysicsShapes, ClosedFormTestsAgreeWithBox2DAndWithSampledMotion) {
    RandomShapes shapes;
    int overlaps = 0, met = 0;
    for (int i = 0; i < 20000; ++i) {
        ColliderRecord a, b;
        shapes.Make(a);
        shapes.Make(b);
        shapes.Place(a, 1);
        shapes.Place(b, 2);
        const bool overlap = eng::detail::ShapesOverlap(a, b);
        const float d = Distance(a, b);
        // Between 1e-6 and 1e-4 rounding may tip the result, so a pair 5e-5 apart passes either
        // way.
        if (d > 1e-4f) {
            EXPECT_FALSE(overlap) << "case " << i << " apart by " << d;
        }
        if (d < 1e-6f) {
            EXPECT_TRUE(overlap) << "case " << i;
        }
        overlaps += overlap;
        if (overlap || (!a.isCircle && !b.isCircle)) continue;
        bool sampled = false;
        // The pair shifts by at most 1 + 2 = 3 units along an axis, so neighbouring samples differ
        // by at most 0.015.
        for (int k = 0; k <= 200 && !sampled; ++k) {
            const float t = k / 200.0f;
            ColliderRecord at = a, bt = b;
            at.xf.p = a.startXf.p + t * (a.xf.p - a.startXf.p);
            bt.xf.p = b.startXf.p + t * (b.xf.p - b.startXf.p);
            sampled = eng::detail::ShapesOverlap(at, bt);
        }
        const bool swept = eng::detail::ShapesMetDuringStep(a, b);
        // Sampling can miss a graze between two samples, never report a miss as a meeting.
        if (sampled) {
            EXPECT_TRUE(swept) << "case " << i;
        }
        met += swept;
    }
    EXPECT_GT(overlaps, 500);  // the draw covers both outcomes
    EXPECT_GT(met, 2000);
}
