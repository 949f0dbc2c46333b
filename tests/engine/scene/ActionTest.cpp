#include <cmath>
#include <functional>

#include "SceneFixture.h"
#include "engine/scene/Actions.h"

using namespace eng;

namespace {

struct TimingCase {
    const char* name;
    std::function<Action*()> make;
    float seconds;
    Vec2 position;
    bool done;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionTiming : public SceneTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ActionTiming, PositionAtTime) {
    const TimingCase& c = GetParam();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(c.make());
    driver.advance(c.seconds);
    EXPECT_NEAR(n->getPositionX(), c.position.x, 0.05f) << c.name;
    EXPECT_NEAR(n->getPositionY(), c.position.y, 0.05f) << c.name;
    EXPECT_EQ(n->getNumberOfRunningActions() == 0, c.done) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActionTiming,
    ::testing::Values(
        TimingCase{"move half way",
                   [] {
                       return MoveTo::create(1, {100, 0});
                   },
                   0.5f,
                   {50, 0},
                   false},
        TimingCase{"move ends",
                   [] {
                       return MoveTo::create(1, {100, 0});
                   },
                   1.0f,
                   {100, 0},
                   true},
        TimingCase{"sequence second step",
                   [] {
                       return Sequence::create(MoveBy::create(0.5f, {100, 0}),
                                               MoveBy::create(0.5f, {0, 100}));
                   },
                   0.75f,
                   {100, 50},
                   false},
        TimingCase{"sequence ends",
                   [] {
                       return Sequence::create(MoveBy::create(0.5f, {100, 0}),
                                               MoveBy::create(0.5f, {0, 100}));
                   },
                   1.0f,
                   {100, 100},
                   true},
        TimingCase{"repeat four",
                   [] {
                       return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4);
                   },
                   1.0f,
                   {40, 0},
                   true},
        TimingCase{"repeat mid round",
                   [] {
                       return Repeat::create(MoveBy::create(0.25f, {10, 0}), 4);
                   },
                   0.6f,
                   {24, 0},
                   false},
        TimingCase{"ease in",
                   [] {
                       return EaseIn::create(MoveTo::create(1, {100, 0}), 2);
                   },
                   0.5f,
                   {25, 0},
                   false},
        TimingCase{"ease out",
                   [] {
                       return EaseOut::create(MoveTo::create(1, {100, 0}), 2);
                   },
                   0.5f,
                   {70.7107f, 0},
                   false},
        TimingCase{"ease in-out first quarter",
                   [] {
                       return EaseInOut::create(MoveTo::create(1, {100, 0}), 2);
                   },
                   0.25f,
                   {12.5f, 0},
                   false},
        TimingCase{"bezier timing curve",
                   [] {
                       return EaseBezier::create(MoveTo::create(1, {100, 0}), 0, 0.7f, 0.75f, 1);
                   },
                   0.5f,
                   {66.875f, 0},
                   false},
        TimingCase{"bezier path end",
                   [] {
                       return BezierTo::create(0.8f, {{10, 50}, {90, 80}, {100, -20}});
                   },
                   0.8f,
                   {100, -20},
                   true},
        TimingCase{"jump lands",
                   [] {
                       return JumpBy::create(1, {60, 0}, 40, 2);
                   },
                   1.0f,
                   {60, 0},
                   true},
        TimingCase{"jump at top of first hop",
                   [] {
                       return JumpBy::create(1, {60, 0}, 40, 2);
                   },
                   0.25f,
                   {15, 40},
                   false},
        TimingCase{"zero-length move",
                   [] {
                       return MoveTo::create(0, {7, 8});
                   },
                   1.0f / 60,
                   {7, 8},
                   true},
        TimingCase{"empty sequence",
                   [] { return Sequence::createWithVector({}); },
                   1.0f / 60,
                   {0, 0},
                   true},
        TimingCase{
            "spawn longest wins",
            [] {
                return Spawn::create(MoveBy::create(1, {60, 0}), MoveBy::create(0.5f, {0, 30}));
            },
            0.5f,
            {30, 30},
            false}),
    [](const auto& info) {
        std::string s = info.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

}  // namespace

TEST_F(SceneTest, ChainedShortStepsDoNotDrift) {
    // 40 steps of 25 ms are 1 s: 60 frames, not the 80 that restarting on frame edges takes.
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<uint64_t> frames;
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 40; ++i) {
        steps.push_back(DelayTime::create(0.025f));
        steps.push_back(CallFunc::create([&] { frames.push_back(driver.frame()); }));
    }
    n->runAction(Sequence::createWithVector(steps));
    driver.step(61);
    ASSERT_EQ(frames.size(), 40u);
    EXPECT_EQ(frames[19], 29u);     // 0.5 s: the 30th frame
    EXPECT_EQ(frames.back(), 59u);  // 1 s: the 60th frame
}

TEST_F(SceneTest, RepeatForeverCarriesOverrunIntoNextRound) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(RepeatForever::create(RotateBy::create(0.3f, 90)));
    driver.advance(1.0f);
    EXPECT_NEAR(n->getRotation(), 300, 0.5f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(SceneTest, AppearanceActionsReachTheirEndStates) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Spawn::create(FadeTo::create(0.5f, 40), TintTo::create(0.5f, 10, 20, 30),
                               ScaleTo::create(0.5f, 2, 3), RotateTo::create(0.5f, -90)));
    driver.advance(0.5f);
    EXPECT_EQ(n->getOpacity(), 40);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
    EXPECT_FLOAT_EQ(n->getScaleX(), 2);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3);
    EXPECT_FLOAT_EQ(n->getRotation(), -90);
}

TEST_F(SceneTest, RotateToTakesTheShortWay) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setRotation(350);
    n->runAction(RotateTo::create(1, 10));
    driver.advance(0.5f);
    EXPECT_NEAR(n->getRotation(), 360, 0.5f);
}

TEST_F(SceneTest, BlinkEndsWithTheVisibilityItFound) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create(Blink::create(1, 4), Show::create()));
    int hiddenFrames = 0;
    for (int i = 0; i < 60; ++i) {
        driver.step();
        hiddenFrames += !n->isVisible();
    }
    EXPECT_GT(hiddenFrames, 20);
    EXPECT_TRUE(n->isVisible());
}

TEST_F(SceneTest, RemoveSelfDestroysTheNodeAfterItsSequence) {
    Node* n = ProbeNode::create(&journal, "probe");
    scene->addChild(n);
    bool called = false;
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { called = true; }),
                                  RemoveSelf::create()));
    driver.advance(0.1f);
    EXPECT_TRUE(called);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(journal.back(), "probe:dead");
}

TEST_F(SceneTest, StoppingFromInsideAnActionStopsEverything) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create(CallFunc::create([n] { n->stopAllActions(); }),
                                  MoveBy::create(0.5f, {100, 0})));
    n->runAction(MoveBy::create(0.5f, {0, 100}));
    driver.advance(0.5f);
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneTest, PausingFromInsideAnActionHoldsItUntilResume) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(Sequence::create(MoveBy::create(0.25f, {10, 0}),
                                  CallFunc::create([n] { n->pause(); }),
                                  MoveBy::create(0.25f, {10, 0})));
    driver.advance(1.0f);
    EXPECT_NEAR(n->getPositionX(), 10, 0.01f);
    n->resume();
    driver.advance(0.25f);
    EXPECT_NEAR(n->getPositionX(), 20, 0.01f);
}

TEST_F(SceneTest, ActionsStartedInsideACallbackRunFromTheNextFrame) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(CallFunc::create([n] { n->runAction(MoveBy::create(1.0f, {60, 0})); }));
    driver.step(31);  // 1 frame for the call, 30 for half the move
    EXPECT_NEAR(n->getPositionX(), 30, 0.01f);
}

TEST_F(SceneTest, MovesOnTheSameNodeAddUp) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1, {100, 0}));
    n->runAction(MoveBy::create(1, {0, 50}));
    driver.advance(1);
    EXPECT_TRUE(n->getPosition().equals({100, 50}, 0.01f));
}

TEST_F(SceneTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    RefPtr<Node> n(Node::create());
    n->runAction(MoveBy::create(0.5f, {10, 0}));
    driver.advance(1);
    EXPECT_EQ(n->getPositionX(), 0);
    scene->addChild(n.get());
    driver.advance(0.5f);
    EXPECT_NEAR(n->getPositionX(), 10, 0.01f);
}

TEST_F(SceneTest, StopActionByTagAndClone) {
    Node* n = Node::create();
    scene->addChild(n);
    Action* a = MoveBy::create(1, {10, 0});
    a->setTag(7);
    n->runAction(a);
    n->runAction(a->clone());
    EXPECT_EQ(n->getActionByTag(7), a);
    n->stopActionByTag(7);
    driver.advance(1);
    EXPECT_NEAR(n->getPositionX(), 10, 0.01f);  // only the clone moved it
}
