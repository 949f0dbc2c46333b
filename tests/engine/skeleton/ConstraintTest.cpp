// Constraints posed on small hand-made skeletons; every expected position is worked out by
// hand in the comments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace eng;
using skeltest::LogCapture;
using skeltest::readJson;

namespace {

struct Expect {
    const char* bone;
    float x, y;          // world position
    float angle = NAN;   // world x-axis direction in degrees, when checked
    float length = NAN;  // world length of the x axis (the bone's x scale), when checked
};

struct ConstraintCase {
    const char* name;
    std::string json;
    std::vector<Expect> expect;
};

Vec2 tipOf(const Bone& b, float length) {
    return b.localToWorld({length, 0});
}

std::string skeleton(const std::string& bones, const std::string& constraints,
                     const std::string& rest = "") {
    return R"({"bones":)" + bones + "," + constraints + rest + "}";
}

// Upper arm at the origin, forearm 10 along it, both 10 long; a target bone.
std::string arm(const char* target, const std::string& ik) {
    return skeleton(std::string(R"([{"name":"root"},{"name":"upper","parent":"root","length":10},
        {"name":"lower","parent":"upper","x":10,"length":10},{"name":"t","parent":"root",)") +
                        target + "}]",
                    R"("ik":[)" + ik + "]");
}

// Target t: at (10, 20), turned 30, scaled 2 and 3; b at (1, 2) turned 10.
std::string transformCase(const std::string& constraint, bool targetUnderTurnedParent = false) {
    std::string bones =
        std::string(R"([{"name":"root"},{"name":"p","parent":"root","rotation":)") +
        (targetUnderTurnedParent ? "90" : "0") +
        R"(},{"name":"t","parent":"p","x":10,"y":20,"rotation":30,"scaleX":2,"scaleY":3},
           {"name":"b","parent":"root","x":1,"y":2,"rotation":10}])";
    return skeleton(bones, R"("transform":[{"name":"tc","bones":["b"],"target":"t")" +
                               (constraint.empty() ? "" : "," + constraint) + "}]");
}

// An open path from (0,0) to (100,0) and on to (100,100), handles a third of the way along
// each straight side, so both curves are straight lines of length 100 walked at even speed.
const char* kCornerPath = R"(,"slots":[{"name":"track","bone":"root","attachment":"p"}],
    "skins":[{"name":"default","attachments":{"track":{"p":{"type":"path","vertexCount":9,
      "lengths":[100,200],
      "vertices":[-10,0, 0,0, 33.333333,0,  66.666667,0, 100,0, 100,33.333333,
                  100,66.666667, 100,100, 100,110]}}}}])";

std::string pathCase(const std::string& constraint, float boneLength = 20) {
    std::string len = std::to_string(boneLength);
    std::string bones = R"([{"name":"root"},{"name":"b1","parent":"root","length":)" + len +
                        R"(},{"name":"b2","parent":"root","length":)" + len +
                        R"(,"y":7},{"name":"b3","parent":"root","length":)" + len + "}]";
    return skeleton(
        bones,
        R"("path":[{"name":"pc","bones":["b1","b2","b3"],"target":"track",)" + constraint + "}]",
        kCornerPath);
}

const float kR3 = 1.7320508f;

std::vector<ConstraintCase> cases() {
    return {
        // ---- IK, one bone --------------------------------------------------------------
        {"one bone aims at its target",
         arm(R"("x":0,"y":10)", R"({"name":"k","bones":["upper"],"target":"t"})"),
         {{"upper", 0, 0, 90, 1}}},
        {"half mix turns half way",
         arm(R"("x":0,"y":10)", R"({"name":"k","bones":["upper"],"target":"t","mix":0.5})"),
         {{"upper", 0, 0, 45}}},
        // The parent is turned 90 at (5, 0); the target straight left of the bone.
        {"one bone aims through a turned parent",
         skeleton(R"([{"name":"root"},{"name":"p","parent":"root","x":5,"rotation":90},
                     {"name":"b","parent":"p","length":4},{"name":"t","parent":"root","x":-5}])",
                  R"("ik":[{"name":"k","bones":["b"],"target":"t"}])"),
         {{"b", 5, 0, 180}}},
        {"stretch reaches a far target",
         arm(R"("x":0,"y":20)", R"({"name":"k","bones":["upper"],"target":"t","stretch":true})"),
         {{"upper", 0, 0, 90, 2}}},
        {"compress shortens to a near target",
         arm(R"("x":0,"y":5)",
             R"({"name":"k","bones":["upper"],"target":"t","compress":true,"uniform":true})"),
         {{"upper", 0, 0, 90, 0.5f}}},
        // ---- IK, two bones ----------------------------------------------------------------
        // Target (10, 10): the distance 14.14 makes a right angle at the joint (cos = 0).
        // Bend +1: upper stays along x, the forearm turns up: joint (10,0), tip (10,10).
        {"two bones bend positive",
         arm(R"("x":10,"y":10)", R"({"name":"k","bones":["upper","lower"],"target":"t"})"),
         {{"upper", 0, 0, 0}, {"lower", 10, 0, 90}}},
        // Bend -1: upper turns up to (0,10), the forearm points along x to (10,10).
        {"two bones bend negative",
         arm(R"("x":10,"y":10)",
             R"({"name":"k","bones":["upper","lower"],"target":"t","bendPositive":false})"),
         {{"upper", 0, 0, 90}, {"lower", 0, 10, 0}}},
        // Out of reach the chain points straight at the target...
        {"two bones out of reach point straight",
         arm(R"("x":0,"y":30)", R"({"name":"k","bones":["upper","lower"],"target":"t"})"),
         {{"upper", 0, 0, 90}, {"lower", 0, 10, 90}}},
        // ...and with stretch the upper bone scales 30/20 = 1.5, its child with it.
        {"two bones stretch to the target",
         arm(R"("x":30,"y":0)",
             R"({"name":"k","bones":["upper","lower"],"target":"t","stretch":true})"),
         {{"upper", 0, 0, 0, 1.5f}, {"lower", 15, 0, 0, 1.5f}}},
        // ---- Transform constraints ----------------------------------------------------------
        // World, absolute: b takes t's world transform: turned 30, scaled 2 and 3, at (10, 20).
        {"world absolute copies the target", transformCase(""), {{"b", 10, 20, 30, 2}}},
        // Offsets: 15 more turn, 5 along the target's x axis: (10 + 10 cos 30, 20 + 10 sin 30).
        {"world offsets",
         transformCase(R"("rotation":15,"x":5)"),
         {{"b", 10 + 5 * kR3, 25, 45, 2}}},
        {"world translate mix",
         transformCase(R"("rotateMix":0,"translateMix":0.5,"scaleMix":0,"shearMix":0)"),
         {{"b", 5.5f, 11, 10, 1}}},
        // World, relative: turn 10 + 30, move by t's position, scale by t's scale.
        {"world relative adds the target",
         transformCase(R"("relative":true,"shearMix":0)"),
         {{"b", 11, 22, 40, 2}}},
        // The target under a parent turned 90: its world is at (-20, 10) turned 120...
        {"world absolute through a turned parent",
         transformCase("", true),
         {{"b", -20, 10, 120, 2}}},
        // ...but local mode copies its local values: (10, 20), turned 30.
        {"local absolute copies local values",
         transformCase(R"("local":true)", true),
         {{"b", 10, 20, 30, 2}}},
        {"local relative adds local values",
         transformCase(R"("local":true,"relative":true)", true),
         {{"b", 11, 22, 40, 2}}},
        // ---- Path constraints ------------------------------------------------------------
        // Start at 10% of 200 = 20; fixed spacing 30: 20, 50, 80, all along x.
        {"path fixed spacing",
         pathCase(R"("position":0.1,"spacingMode":"fixed","spacing":30)"),
         {{"b1", 20, 0, 0}, {"b2", 50, 0, 0}, {"b3", 80, 0, 0}}},
        // Length spacing: each bone's length (20) plus 5: 20, 45, 70.
        {"path length spacing",
         pathCase(R"("position":0.1,"spacing":5)"),
         {{"b1", 20, 0, 0}, {"b2", 45, 0, 0}, {"b3", 70, 0, 0}}},
        // Fixed position 40, percent spacing 30% of 200: 40, 100 (the corner), 160 = (100, 60).
        {"path percent spacing and the tangent past the corner",
         pathCase(R"("positionMode":"fixed","position":40,"spacingMode":"percent","spacing":0.3)"),
         {{"b1", 40, 0, 0}, {"b2", 100, 0}, {"b3", 100, 60, 90}}},
        // Chain, 50 apart from 25: b1 (25,0) -> b2 (75,0) -> b3 (100,25) -> end (100,75).
        {"path chain turns each bone to the next",
         pathCase(R"("positionMode":"fixed","position":25,"spacingMode":"fixed","spacing":50,
                     "rotateMode":"chain")"),
         {{"b1", 25, 0, 0}, {"b2", 75, 0, 45}, {"b3", 100, 25, 90}}},
        // Chain scale: each 25-long bone stretched to the 50 to the next point.
        {"path chain scale",
         pathCase(R"("positionMode":"fixed","position":0,"spacingMode":"fixed","spacing":50,
                     "rotateMode":"chainScale")",
                  25),
         {{"b1", 0, 0, 0, 2}, {"b2", 50, 0, 0, 2}}},
        // Past the open end the path carries straight on: 190, 210 = (100, 110), 230.
        {"path beyond its end",
         pathCase(R"("position":0.95,"spacingMode":"fixed","spacing":20)"),
         {{"b1", 100, 90, 90}, {"b2", 100, 110, 90}, {"b3", 100, 130, 90}}},
        // Half the translate: b2 from (0, 7) half way to (50, 0).
        {"path translate mix",
         pathCase(R"("position":0,"spacingMode":"fixed","spacing":50,"translateMix":0.5,
                     "rotateMix":0)"),
         {{"b2", 25, 3.5f, 0}}},
    };
}

class ConstraintTest : public testing::TestWithParam<ConstraintCase> {};

}  // namespace

TEST_P(ConstraintTest, PosesAsWorkedOutByHand) {
    const ConstraintCase& c = GetParam();
    LogCapture logs;
    auto data = readJson(c.json);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(logs.lines.empty()) << logs.lines[0];
    Skeleton skeleton(*data);
    skeleton.updateWorldTransform();
    for (const Expect& e : c.expect) {
        SCOPED_TRACE(e.bone);
        const Bone* b = skeleton.findBone(e.bone);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->worldX, e.x, 0.02);
        EXPECT_NEAR(b->worldY, e.y, 0.02);
        if (!std::isnan(e.angle)) {
            float angle = std::atan2(b->c, b->a) * 57.2957795f;
            EXPECT_NEAR(std::remainder(angle - e.angle, 360.0f), 0, 0.05);
        }
        if (!std::isnan(e.length)) {
            EXPECT_NEAR(std::hypot(b->a, b->c), e.length, 1e-3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConstraintTest, testing::ValuesIn(cases()),
                         [](const auto& info) { return skeltest::caseName(info); });

// Softness 2 on a 20-long chain: from 18 on, the reach eases out. A target at 19 is reached
// at 18 + 2 * (1 - (0.25 - 1)^2) = 18.875, straight along the line to the target.
TEST(IkConstraintTest, SoftnessEasesOutBeforeFullReach) {
    auto data = readJson(arm(
        R"("x":19,"y":0)", R"({"name":"k","bones":["upper","lower"],"target":"t","softness":2})"));
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    skeleton.updateWorldTransform();
    Vec2 tip = tipOf(*skeleton.findBone("lower"), 10);
    EXPECT_NEAR(tip.x, 18.875, 1e-3);
    EXPECT_NEAR(tip.y, 0, 1e-3);
}

// Constraints apply in their "order"; a transform constraint copying the IK-turned bone sees
// the turn only when it comes after the IK.
TEST(IkConstraintTest, ConstraintsApplyInTheFileOrder) {
    for (int ikOrder : {0, 2}) {
        std::string json = skeleton(
            R"([{"name":"root"},{"name":"a","parent":"root","length":10},
                {"name":"t","parent":"root","y":10},{"name":"copy","parent":"root","x":50}])",
            R"("ik":[{"name":"k","order":)" + std::to_string(ikOrder) +
                R"(,"bones":["a"],"target":"t"}],
               "transform":[{"name":"c","order":1,"bones":["copy"],"target":"a","translateMix":0}])");
        auto data = readJson(json);
        ASSERT_NE(data, nullptr);
        Skeleton skeleton(*data);
        skeleton.updateWorldTransform();
        const Bone* copy = skeleton.findBone("copy");
        float angle = std::atan2(copy->c, copy->a) * 57.2957795f;
        EXPECT_NEAR(angle, ikOrder == 0 ? 90 : 0, 1e-3) << "ik order " << ikOrder;
        EXPECT_NEAR(copy->worldX, 50, 1e-4);
    }
}

// Bones below a constrained bone follow it.
TEST(IkConstraintTest, ChildrenFollowTheConstrainedBone) {
    auto data = readJson(skeleton(
        R"([{"name":"root"},{"name":"a","parent":"root","length":10},
            {"name":"hand","parent":"a","x":10},{"name":"t","parent":"root","y":10}])",
        R"("ik":[{"name":"k","bones":["a"],"target":"t"}])"));
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    skeleton.updateWorldTransform();
    const Bone* hand = skeleton.findBone("hand");
    EXPECT_NEAR(hand->worldX, 0, 1e-4);
    EXPECT_NEAR(hand->worldY, 10, 1e-4);
}

// The fixture's point "spot" sits 100 along the IK-turned arm (90), turned 45 more.
TEST(PointAttachmentTest, PlaceAndDirectionFollowTheBone) {
    auto atlas = Atlas::createFromText(skeltest::readFixture("features.atlas"), "features.atlas");
    auto data = readJson(skeltest::readFixture("features.json"), atlas, 1, "features.json");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    skeleton.updateWorldTransform();
    const Slot* slot = skeleton.findSlot("spot");
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->attachment, nullptr);
    Vec2 p;
    float rotation = 0;
    ASSERT_TRUE(skeleton.computePointWorld(*slot, *slot->attachment, p, rotation));
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 100, 1e-3);
    EXPECT_NEAR(rotation, 135, 1e-3);
}
