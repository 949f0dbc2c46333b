// Timelines and their interpolation between keys.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace eng;
using skeltest::readJson;

TEST(CurveTest, LinearAndSteppedCurves) {
    CurveTable table;
    table.prepare();
    for (float x : {0.0f, 0.3f, 0.999f, 1.0f}) {
        EXPECT_FLOAT_EQ(table.apply(CurveTable::kLinear, x), x);
        EXPECT_FLOAT_EQ(table.apply(CurveTable::kStepped, x), 0);
    }
}

TEST(CurveTest, SolverFindsPointsOnTheCurve) {
    // Points computed straight from the parametric form at chosen t.
    const float cx1 = 0.1f, cy1 = 0.8f, cx2 = 0.6f, cy2 = 0.2f;
    for (float t : {0.1f, 0.35f, 0.5f, 0.9f}) {
        float u = 1 - t;
        float x = 3 * u * u * t * cx1 + 3 * u * t * t * cx2 + t * t * t;
        float y = 3 * u * u * t * cy1 + 3 * u * t * t * cy2 + t * t * t;
        EXPECT_NEAR(solveBezier(cx1, cy1, cx2, cy2, x), y, 1e-5) << "t " << t;
    }
}

TEST(CurveTest, BezierTablesFollowTheExactCurve) {
    struct Controls {
        float cx1, cy1, cx2, cy2, tolerance;
    };
    const Controls curves[] = {
        {0.25f, 0, 0.75f, 1, 1e-3f},       // ease in-out
        {0.42f, 0, 1, 1, 1e-3f},           // ease in
        {0, 0, 0.58f, 1, 1e-3f},           // ease out
        {0.5f, -0.5f, 0.5f, 1.5f, 1e-3f},  // overshoots both ways
        {0.1f, 0.9f, 0.2f, 1, 3e-3f},      // a jump at the start: slope 9, hardest to sample
    };
    CurveTable table;
    for (const Controls& c : curves) {
        int id = table.addBezier(c.cx1, c.cy1, c.cx2, c.cy2);
        table.prepare();  // again after each new curve: the tables grow with it
        for (int i = 0; i <= 100; ++i) {
            float x = i / 100.0f;
            EXPECT_NEAR(table.apply(id, x), solveBezier(c.cx1, c.cy1, c.cx2, c.cy2, x), c.tolerance)
                << "curve " << c.cx1 << "," << c.cy1 << "," << c.cx2 << "," << c.cy2 << " x " << x;
        }
    }
    // Controls on the diagonal make the straight line.
    int straight = table.addBezier(1 / 3.0f, 1 / 3.0f, 2 / 3.0f, 2 / 3.0f);
    table.prepare();
    EXPECT_NEAR(table.apply(straight, 0.3f), 0.3f, 1e-4);
    // The same controls share a table.
    EXPECT_EQ(table.addBezier(0.42f, 0, 1, 1), table.addBezier(0.42f, 0, 1, 1));
}

// Tables are worked out on first posing; a moved animation keeps them, and several threads
// posing the same data at once all see whole tables.
TEST(CurveTest, TablesAreBuiltOnceWhenFirstNeeded) {
    CurveTable table;
    int id = table.addBezier(0.25f, 0, 0.75f, 1);
    CurveTable moved(std::move(table));
    std::vector<std::thread> posers;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        posers.emplace_back([&] {
            moved.prepare();
            if (std::fabs(moved.apply(id, 0.5f) - 0.5f) > 1e-3f) ++wrong;
        });
    }
    for (std::thread& t : posers)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
    CurveTable assigned;
    assigned = std::move(moved);
    EXPECT_NEAR(assigned.apply(id, 0.25f), solveBezier(0.25f, 0, 0.75f, 1, 0.25f), 1e-3f);
}

namespace {

// One bone "b" with a setup rotation of 10 and x of 1, and one slot with a colour.
std::unique_ptr<SkeletonData> withTimelines(const std::string& boneTimelines,
                                            const std::string& slotTimelines = "{}") {
    return readJson(R"({"bones":[{"name":"b","x":1,"rotation":10,"scaleX":2}],
        "slots":[{"name":"s","bone":"b","color":"ffffff80"}],
        "animations":{"a":{"bones":{"b":)" +
                    boneTimelines + R"(},"slots":{"s":)" + slotTimelines + "}}}}");
}

}  // namespace

TEST(AnimationTest, EachKindOfTimelineInterpolates) {
    auto data = withTimelines(R"({
        "rotate":[{"angle":0},{"time":2,"angle":40}],
        "translate":[{"x":0,"y":0},{"time":2,"x":10,"y":-20}],
        "scale":[{"x":1,"y":1},{"time":2,"x":3,"y":0}],
        "shear":[{"x":0,"y":0},{"time":2,"x":20,"y":10}]})",
                              R"({"color":[{"color":"ff000000"},{"time":2,"color":"0000ffff"}]})");
    ASSERT_NE(data, nullptr);
    const Animation* a = data->findAnimation("a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->getDuration(), 2);
    Skeleton skeleton(*data);
    a->apply(skeleton, 0.5f, 1);
    const Bone& b = skeleton.getBones()[0];
    EXPECT_NEAR(b.rotation, 20, 1e-4);  // setup 10 + a quarter of 40
    EXPECT_NEAR(b.x, 3.5f, 1e-4);       // setup 1 + 2.5
    EXPECT_NEAR(b.y, -5, 1e-4);
    EXPECT_NEAR(b.scaleX, 3, 1e-4);  // setup 2 times 1.5
    EXPECT_NEAR(b.scaleY, 0.75f, 1e-4);
    EXPECT_NEAR(b.shearX, 5, 1e-4);
    EXPECT_NEAR(b.shearY, 2.5f, 1e-4);
    const Color4F& c = skeleton.getSlots()[0].color;
    EXPECT_NEAR(c.r, 0.75f, 1e-4);
    EXPECT_NEAR(c.b, 0.25f, 1e-4);
    EXPECT_NEAR(c.a, 0.25f, 1e-4);
}

TEST(AnimationTest, BeforeTheFirstKeyAndAfterTheLastKey) {
    auto data = withTimelines(R"({"translate":[{"time":1,"x":10},{"time":2,"x":30}]})");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    const Animation* a = data->findAnimation("a");
    a->apply(skeleton, 0.5f, 1);
    EXPECT_FLOAT_EQ(skeleton.getBones()[0].x, 1);  // untouched before the first key
    a->apply(skeleton, 5, 1);
    EXPECT_FLOAT_EQ(skeleton.getBones()[0].x, 31);  // held at the last key
}

TEST(AnimationTest, SteppedKeysHoldUntilTheNextKey) {
    auto data = withTimelines(R"({"translate":[{"x":0,"curve":"stepped"},{"time":1,"x":10}]})");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    const Animation* a = data->findAnimation("a");
    a->apply(skeleton, 0.99f, 1);
    EXPECT_FLOAT_EQ(skeleton.getBones()[0].x, 1);
    a->apply(skeleton, 1, 1);
    EXPECT_FLOAT_EQ(skeleton.getBones()[0].x, 11);
}

TEST(AnimationTest, BezierKeysEaseBetweenValues) {
    auto data = withTimelines(R"({"translate":[{"x":0,"curve":0.42,"c3":1},{"time":1,"x":100}]})");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    const Animation* a = data->findAnimation("a");
    for (float t : {0.2f, 0.5f, 0.8f}) {
        a->apply(skeleton, t, 1);
        EXPECT_NEAR(skeleton.getBones()[0].x, 1 + 100 * solveBezier(0.42f, 0, 1, 1, t), 0.2f) << t;
        EXPECT_LT(skeleton.getBones()[0].x, 1 + 100 * t);  // ease-in lags the straight line
    }
}

TEST(AnimationTest, RotationTakesTheShorterWayRound) {
    auto data = withTimelines(R"({"rotate":[{"angle":350},{"time":1,"angle":10}]})");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    data->findAnimation("a")->apply(skeleton, 0.5f, 1);
    // Halfway from 350 to 10 through 0, not through 180; plus the setup 10.
    EXPECT_NEAR(std::remainder(skeleton.getBones()[0].rotation - 10, 360.0f), 0, 1e-3);
}

TEST(AnimationTest, AlphaBlendsFromTheCurrentPose) {
    auto data = withTimelines(R"({"translate":[{"x":10}],"rotate":[{"angle":-20}]})");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    data->findAnimation("a")->apply(skeleton, 0, 0.25f);
    EXPECT_FLOAT_EQ(skeleton.getBones()[0].x, 1 + 10 * 0.25f);
    EXPECT_NEAR(skeleton.getBones()[0].rotation, 10 - 5, 1e-4);
}
