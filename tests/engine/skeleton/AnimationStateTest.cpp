// Tracks: set, queue with delays, loop, hold, clear, mix. The animations write bone "b"'s x
// so the pose tells which animation played at which time:
//   "one": x = 10 t over 1 s;   "two": x = 100 + 10 t over 2 s;   "spin": rotation 90 t over 1 s.
#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace eng;
using skeltest::LogCapture;
using skeltest::readJson;

namespace {

const char* kTracksJson = R"({"bones":[{"name":"b"}],
  "animations":{
    "one":{"bones":{"b":{"translate":[{"x":0},{"time":1,"x":10}]}}},
    "two":{"bones":{"b":{"translate":[{"x":100},{"time":2,"x":120}]}}},
    "spin":{"bones":{"b":{"rotate":[{"angle":0},{"time":1,"angle":90}]}}}}})";

class AnimationStateTest : public testing::Test {
  protected:
    AnimationStateTest() : data(readJson(kTracksJson)), skeleton(*data), state(*data) {}

    // Advances in frame-sized steps, as the node's update does.
    void advance(float seconds, float step = 0.05f) {
        while (seconds > 1e-6f) {
            float dt = std::min(step, seconds);
            state.update(dt);
            seconds -= dt;
        }
        state.apply(skeleton);
    }
    float x() const { return skeleton.getBones()[0].x; }
    float rotation() const { return skeleton.getBones()[0].rotation; }
    std::string current(int track = 0) {
        TrackEntry* e = state.getCurrent(track);
        return e ? e->getAnimationName() : "";
    }

    std::unique_ptr<SkeletonData> data;
    Skeleton skeleton;
    AnimationState state;
};

}  // namespace

TEST_F(AnimationStateTest, NonLoopingHoldsItsLastFrame) {
    ASSERT_NE(state.setAnimation(0, "one", false), nullptr);
    advance(0.5f);
    EXPECT_NEAR(x(), 5, 1e-3);
    advance(1.0f);
    EXPECT_NEAR(x(), 10, 1e-3);
    EXPECT_EQ(current(), "one");
    EXPECT_TRUE(state.getCurrent(0)->isComplete());
    state.update(1000);  // one huge step, as when a node is fast-forwarded
    state.apply(skeleton);
    EXPECT_NEAR(x(), 10, 1e-3);
}

TEST_F(AnimationStateTest, LoopingWrapsAtTheDuration) {
    state.setAnimation(0, "one", true);
    advance(1.25f);
    EXPECT_NEAR(x(), 2.5f, 1e-3);
    state.update(1000.5f);
    state.apply(skeleton);
    EXPECT_NEAR(x(), 7.5f, 1e-2);
}

TEST_F(AnimationStateTest, ZeroDelayQueuesAfterTheEnd) {
    state.setAnimation(0, "one", false);
    state.addAnimation(0, "two", true, 0);
    advance(0.9f);
    EXPECT_EQ(current(), "one");
    advance(0.6f);  // 0.5 s into "two"
    EXPECT_EQ(current(), "two");
    EXPECT_NEAR(x(), 105, 1e-3);
}

TEST_F(AnimationStateTest, ZeroDelayAfterALoopWaitsForTheLoopToEnd) {
    state.setAnimation(0, "one", true);
    advance(1.4f);  // in the second loop
    state.addAnimation(0, "two", false, 0);
    advance(0.5f);  // 1.9 s
    EXPECT_EQ(current(), "one");
    advance(0.3f);  // 2.2 s: "two" began at the end of the second loop
    EXPECT_EQ(current(), "two");
    EXPECT_NEAR(x(), 102, 1e-3);
}

TEST_F(AnimationStateTest, NegativeDelayStartsBeforeTheEnd) {
    state.setAnimation(0, "one", false);
    state.addAnimation(0, "two", false, -0.25f);
    advance(1.0f);
    EXPECT_EQ(current(), "two");
    EXPECT_NEAR(x(), 102.5f, 1e-3);
}

TEST_F(AnimationStateTest, PositiveDelayCountsFromThePreviousStart) {
    state.setAnimation(0, "one", true);
    state.addAnimation(0, "two", false, 0.3f);
    advance(0.25f);
    EXPECT_EQ(current(), "one");
    advance(0.25f);
    EXPECT_EQ(current(), "two");
    EXPECT_NEAR(x(), 102, 1e-3);
}

TEST_F(AnimationStateTest, DelayOnAnEmptyTrackWaitsWithoutPosing) {
    skeleton.getBones()[0].x = 42;  // a pose nobody animates yet
    state.addAnimation(0, "one", false, 0.5f);
    advance(0.25f);
    EXPECT_FLOAT_EQ(x(), 42);
    advance(0.5f);
    EXPECT_NEAR(x(), 2.5f, 1e-3);
}

TEST_F(AnimationStateTest, OneLongUpdateRunsThroughTheQueue) {
    state.setAnimation(0, "one", false);
    state.addAnimation(0, "two", false, 0);
    state.addAnimation(0, "spin", false, 0);
    state.update(3.5f);  // one 1 s, two 2 s, spin 0.5 s in
    state.apply(skeleton);
    EXPECT_EQ(current(), "spin");
    EXPECT_NEAR(rotation(), 45, 1e-3);
    EXPECT_FLOAT_EQ(x(), 0);  // nothing keys x any more: setup value
}

TEST_F(AnimationStateTest, SetAnimationDropsTheQueue) {
    state.setAnimation(0, "one", false);
    state.addAnimation(0, "two", false, 0);
    state.setAnimation(0, "spin", false);
    advance(3);
    EXPECT_EQ(current(), "spin");
}

TEST_F(AnimationStateTest, ClearTracksFreezesThePose) {
    state.setAnimation(0, "one", true);
    advance(0.5f);
    state.clearTracks();
    advance(0.3f);
    EXPECT_NEAR(x(), 5, 1e-3);
    EXPECT_EQ(state.getCurrent(0), nullptr);
    skeleton.setToSetupPose();
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(AnimationStateTest, ClearTrackLeavesTheOthers) {
    state.setAnimation(0, "one", true);
    state.setAnimation(1, "spin", true);
    advance(0.5f);
    EXPECT_NEAR(x(), 5, 1e-3);
    EXPECT_NEAR(rotation(), 45, 1e-3);
    state.clearTrack(1);
    advance(0.1f);
    EXPECT_NEAR(x(), 6, 1e-3);
    EXPECT_FLOAT_EQ(rotation(), 0);
}

TEST_F(AnimationStateTest, LaterTracksOverrideEarlierOnes) {
    state.setAnimation(0, "one", true);
    state.setAnimation(1, "two", true);
    advance(0.5f);
    EXPECT_NEAR(x(), 105, 1e-3);
}

TEST_F(AnimationStateTest, WithoutAMixTheChangeIsACut) {
    state.setAnimation(0, "one", false);
    advance(1);
    state.setAnimation(0, "two", false);
    advance(0.05f);
    EXPECT_NEAR(x(), 100.5f, 1e-3);
}

TEST_F(AnimationStateTest, MixCrossFadesSharedValues) {
    state.setMix("one", "two", 0.5f);
    state.setAnimation(0, "one", false);
    advance(1);
    state.setAnimation(0, "two", false);
    advance(0.25f);  // halfway: between "one" held at 10 and "two" at 102.5
    EXPECT_NEAR(x(), (10 + 102.5f) / 2, 1e-2);
    advance(0.25f);
    EXPECT_NEAR(x(), 105, 1e-2);
    // The mix is for that order only.
    state.setAnimation(0, "one", false);
    advance(0.05f);
    EXPECT_NEAR(x(), 0.5f, 1e-3);
}

TEST_F(AnimationStateTest, TheDefaultMixCoversEveryPairWithoutANamedMix) {
    state.setDefaultMix(0.5f);
    state.setMix("two", "one", 0);  // a named mix wins over the default, even a cut
    state.setAnimation(0, "one", false);
    advance(1);
    state.setAnimation(0, "two", false);
    advance(0.25f);
    EXPECT_NEAR(x(), (10 + 102.5f) / 2, 1e-2);
    advance(0.25f);
    state.setAnimation(0, "one", false);
    advance(0.05f);
    EXPECT_NEAR(x(), 0.5f, 1e-3);
}

TEST_F(AnimationStateTest, MixFadesValuesTheNewAnimationDoesNotKeyToSetup) {
    state.setMix("one", "spin", 0.5f);
    state.setAnimation(0, "one", false);
    advance(1);
    state.setAnimation(0, "spin", false);
    advance(0.25f);
    EXPECT_NEAR(x(), 5, 1e-2);              // "one" at 10, half faded out
    EXPECT_NEAR(rotation(), 11.25f, 1e-2);  // "spin" at 22.5, half faded in
    advance(0.5f);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(AnimationStateTest, QueuedEntriesMixToo) {
    state.setMix("one", "two", 0.5f);
    state.setAnimation(0, "one", false);
    state.addAnimation(0, "two", false, 0);  // starts 0.5 s before "one" ends, to mix
    advance(0.75f);
    EXPECT_EQ(current(), "two");
    EXPECT_NEAR(x(), 7.5f + (102.5f - 7.5f) * 0.5f, 1e-2);
}

TEST_F(AnimationStateTest, UnknownAnimationsLogAndChangeNothing) {
    state.setAnimation(0, "one", true);
    LogCapture logs;
    EXPECT_EQ(state.setAnimation(0, "missing", true), nullptr);
    EXPECT_EQ(state.addAnimation(0, "missing", true, 0), nullptr);
    ASSERT_EQ(logs.lines.size(), 1u);  // each missing name is reported once
    EXPECT_NE(logs.lines[0].find("missing"), std::string::npos);
    EXPECT_NE(logs.lines[0].find("test.json"), std::string::npos);
    EXPECT_EQ(current(), "one");
}

TEST_F(AnimationStateTest, TimeScaleSpeedsTracksUp) {
    state.setTimeScale(2);
    state.setAnimation(0, "one", false);
    advance(0.25f);
    EXPECT_NEAR(x(), 5, 1e-3);
}

TEST_F(AnimationStateTest, ApplyingPosesFromTheSetupPose) {
    state.setAnimation(0, "spin", false);
    skeleton.getBones()[0].x = 77;  // not keyed by "spin"
    advance(0.5f);
    EXPECT_FLOAT_EQ(x(), 0);
}
