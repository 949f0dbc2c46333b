// Deform, two-colour, constraint and event timelines, and tracks blended by alpha.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace eng;
using skeltest::readJson;

namespace {

// A triangle mesh (0,0) (10,0) (0,10) on the root, plain or weighted to two bones; "wave"
// moves the second vertex by (5, 5) at time 0, back to rest at 1, with the given curve.
std::string meshSkeleton(bool weighted, const std::string& curve) {
    std::string vertices =
        weighted ? "[1, 0,0,0,1,  2, 0,10,0,0.5, 1,10,0,0.5,  1, 0,0,10,1]" : "[0,0, 10,0, 0,10]";
    // Weighted keys move each weight's position: the second vertex has two weights.
    std::string key =
        weighted ? R"("offset":2,"vertices":[5,5,5,5])" : R"("offset":2,"vertices":[5,5])";
    return R"({"bones":[{"name":"root"},{"name":"b","parent":"root"}],
      "slots":[{"name":"s","bone":"root","attachment":"m"}],
      "skins":[{"name":"default","attachments":{"s":{"m":{"type":"mesh","uvs":[0,0,1,0,0,1],
          "triangles":[0,1,2],"vertices":)" +
           vertices + R"(}}}}],
      "animations":{"wave":{"deform":{"default":{"s":{"m":[
          {"time":0,)" +
           key + curve + R"(},{"time":1}]}}}}}})";
}

float secondVertexX(const SkeletonData& data, float time) {
    Skeleton skeleton(data);
    data.findAnimation("wave")->apply(skeleton, time, 1);
    skeleton.updateWorldTransform();
    float world[6];
    const Slot& slot = skeleton.getSlots()[0];
    skeleton.computeWorldVertices(slot, *slot.attachment, world);
    return world[2];
}

}  // namespace

TEST(DeformTimelineTest, MovesVerticesWithEveryCurveKind) {
    struct Case {
        const char* curve;
        float atHalf;  // x of the second vertex at 0.5 s (rest x 10, keyed x 15)
    };
    const float eased = 15 - 5 * solveBezier(0.25f, 0, 0.75f, 1, 0.5f);
    const Case curves[] = {{"", 12.5f},
                           {R"(,"curve":"stepped")", 15},
                           {R"(,"curve":0.25,"c3":0.75)", eased},
                           {R"(,"curve":[0.25,0,0.75,1])", eased}};
    for (bool weighted : {false, true}) {
        for (const Case& c : curves) {
            SCOPED_TRACE(std::string(weighted ? "weighted " : "plain ") + c.curve);
            auto data = readJson(meshSkeleton(weighted, c.curve));
            ASSERT_NE(data, nullptr);
            EXPECT_NEAR(secondVertexX(*data, 0), 15, 1e-4);
            EXPECT_NEAR(secondVertexX(*data, 0.5f), c.atHalf, 2e-3);
            EXPECT_NEAR(secondVertexX(*data, 1), 10, 1e-4);
        }
    }
}

TEST(DeformTimelineTest, ChangingTheAttachmentDropsTheDeform) {
    auto data = readJson(meshSkeleton(false, ""));
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    data->findAnimation("wave")->apply(skeleton, 0, 1);
    EXPECT_GT(skeleton.getSlots()[0].deformCount, 0);
    skeleton.setAttachmentKey(0, -1);
    EXPECT_EQ(skeleton.getSlots()[0].deformCount, 0);
    skeleton.setSlotsToSetupPose();
    float world[6];
    skeleton.computeWorldVertices(skeleton.getSlots()[0], *skeleton.getSlots()[0].attachment,
                                  world);
    EXPECT_FLOAT_EQ(world[2], 10);
}

TEST(TwoColorTimelineTest, KeysLightAndDark) {
    auto data = readJson(R"({"bones":[{"name":"root"}],
      "slots":[{"name":"s","bone":"root","dark":"000000"}],
      "animations":{"tint":{"slots":{"s":{"twoColor":[
          {"time":0,"light":"ffffffff","dark":"000000"},{"time":1,"light":"00000000","dark":"ff8040"}]}}}}})");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    data->findAnimation("tint")->apply(skeleton, 0.5f, 1);
    const Slot& s = skeleton.getSlots()[0];
    EXPECT_NEAR(s.color.r, 0.5f, 1e-4);
    EXPECT_NEAR(s.color.a, 0.5f, 1e-4);
    EXPECT_NEAR(s.dark.r, 0.5f, 1e-4);
    EXPECT_NEAR(s.dark.g, 0x80 / 510.0f, 1e-4);
    EXPECT_NEAR(s.dark.b, 0x40 / 510.0f, 1e-4);
}

TEST(ConstraintTimelineTest, KeysChangeConstraintSettingsAndTheSetupPoseRestoresThem) {
    auto data = readJson(R"({"bones":[{"name":"root"},{"name":"a","parent":"root","length":10},
        {"name":"t","parent":"root","y":10},{"name":"b","parent":"root"}],
      "slots":[{"name":"track","bone":"root","attachment":"p"}],
      "skins":[{"name":"default","attachments":{"track":{"p":{"type":"path","vertexCount":6,
          "lengths":[100],"vertices":[-10,0, 0,0, 33.333333,0, 66.666667,0, 100,0, 110,0]}}}}],
      "ik":[{"name":"k","bones":["a"],"target":"t"}],
      "path":[{"name":"pc","bones":["b"],"target":"track"}],
      "animations":{"a":{
        "ik":{"k":[{"time":0,"mix":0},{"time":1,"mix":1}]},
        "path":{"pc":{"position":[{"time":0,"position":0},{"time":1,"position":1}]}}}}})");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    data->findAnimation("a")->apply(skeleton, 0.5f, 1);
    skeleton.updateWorldTransform();
    const Bone& a = *skeleton.findBone("a");
    EXPECT_NEAR(std::atan2(a.c, a.a) * 57.29578f, 45, 1e-3);  // half the IK's 90
    EXPECT_NEAR(skeleton.findBone("b")->worldX, 50, 1e-2);    // half way along the path
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    EXPECT_NEAR(std::atan2(a.c, a.a) * 57.29578f, 90, 1e-3);
    EXPECT_NEAR(skeleton.findBone("b")->worldX, 0, 1e-3);
}

namespace {

const char* kEventJson = R"({"bones":[{"name":"root"}],
  "events":{"step":{"int":1,"float":2.5,"string":"left","audio":"step.ogg","volume":0.5}},
  "animations":{"walk":{"bones":{"root":{"rotate":[{"time":0},{"time":1,"angle":10}]}},
      "events":[{"time":0.25,"name":"step"},{"time":0.75,"name":"step","int":7,"string":"right"}]}}})";

struct Heard {
    int track;
    std::string animation, name, text, audio;
    int i;
    float f, volume;
};

}  // namespace

TEST(EventTimelineTest, ListenerHearsEveryEventOfEveryLoopWithItsValues) {
    auto data = readJson(kEventJson);
    ASSERT_NE(data, nullptr);
    AnimationState state(*data);
    std::vector<Heard> heard;
    state.setEventListener([&](int track, const Animation& a, const SkeletonEvent& e) {
        heard.push_back({track, a.name, e.getName(), std::string(e.stringValue), e.getAudioPath(),
                         e.intValue, e.floatValue, e.volume});
    });
    state.setAnimation(2, "walk", true);
    for (int frame = 0; frame < 150; ++frame)  // 2.5 s
        state.update(1 / 60.0f);
    ASSERT_EQ(heard.size(), 5u);  // 0.25, 0.75, 1.25, 1.75, 2.25
    EXPECT_EQ(heard[0].track, 2);
    EXPECT_EQ(heard[0].animation, "walk");
    EXPECT_EQ(heard[0].name, "step");
    EXPECT_EQ(heard[0].i, 1);
    EXPECT_FLOAT_EQ(heard[0].f, 2.5f);
    EXPECT_EQ(heard[0].text, "left");
    EXPECT_EQ(heard[0].audio, "step.ogg");
    EXPECT_FLOAT_EQ(heard[0].volume, 0.5f);
    EXPECT_EQ(heard[1].i, 7);  // the key's own values win
    EXPECT_EQ(heard[1].text, "right");
    EXPECT_EQ(heard[4].text, "left");
}

TEST(EventTimelineTest, OneLongStepDeliversOnceAndANonLoopingEntryStopsAtItsEnd) {
    auto data = readJson(kEventJson);
    ASSERT_NE(data, nullptr);
    AnimationState state(*data);
    int count = 0;
    state.setEventListener([&](int, const Animation&, const SkeletonEvent&) { ++count; });
    state.setAnimation(0, "walk", false);
    state.update(5);
    EXPECT_EQ(count, 2);
    state.update(5);
    EXPECT_EQ(count, 2);
    // A listener may change the tracks it is told about.
    state.setEventListener([&](int, const Animation&, const SkeletonEvent&) {
        ++count;
        state.setAnimation(0, "walk", false);
    });
    state.setAnimation(0, "walk", false);
    state.update(0.3f);
    EXPECT_EQ(count, 3);
}

TEST(TrackAlphaTest, ALaterTrackBlendsOverTheEarlierOneByItsAlpha) {
    auto data = readJson(R"({"bones":[{"name":"root"}],"animations":{
        "a":{"bones":{"root":{"rotate":[{"angle":90}]}}},
        "b":{"bones":{"root":{"rotate":[{"angle":30}]}}}}})");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    AnimationState state(*data);
    state.setAnimation(0, "a", true);
    TrackEntry* b = state.setAnimation(1, "b", true);
    b->alpha = 0.5f;
    state.update(0);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.getBones()[0].rotation, 60, 1e-4);  // 90 + (30 - 90) * 0.5
}
