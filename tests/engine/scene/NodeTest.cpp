/*
 * Checks how nodes place, order, tint, size and remove themselves in a running scene. Each test
 * builds a small tree under the fixture's scene, changes it and reads the result straight back;
 * the driver is stepped only where timers are involved. The tests hold plain pointers, which do
 * not keep a node alive, so a node that has to outlive its removal across frames is retained by
 * the test and released at the end.
 */
#include "SceneFixture.h"

using namespace eng;

// Scale and rotation work around the anchor, here the centre at (200, 300). The 100 x 50 box
// therefore starts at (200 - 50, 300 - 25) = (150, 275), doubling x moves the left edge to 200 -
// 100 = 100, and a quarter turn swaps width and height around the same centre.
TEST_F(SceneTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 300);
    EXPECT_EQ(n->getBoundingBox(), Rect(150, 275, 100, 50));
    n->setScale(2, -1);  // a negative scale flips but keeps the box
    Rect flipped = n->getBoundingBox();
    EXPECT_NEAR(flipped.getMinX(), 100, 1e-3);
    EXPECT_NEAR(flipped.getMinY(), 275, 1e-3);
    EXPECT_NEAR(flipped.size.width, 200, 1e-3);
    n->setScale(1);
    n->setRotation(90);
    Rect turned = n->getBoundingBox();
    EXPECT_NEAR(turned.size.width, 50, 1e-3);
    EXPECT_NEAR(turned.size.height, 100, 1e-3);
    EXPECT_NEAR(turned.getMidX(), 200, 1e-3);
}

TEST_F(SceneTest, RotationIsClockwise) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setRotation(90);
    Vec2 p = n->convertToWorldSpace({10, 0});  // +x turns to -y
    EXPECT_TRUE(p.equals({0, -10}, 1e-4f));
}

// The AR calls measure from the anchor point, the others from the node's lower-left corner. The
// inner anchor lies at (20, 0) in the outer node's space, so both routes must reach the same world
// point although the outer node is moved, scaled and turned.
TEST_F(SceneTest, SpaceConversionsRoundTripThroughNestedNodes) {
    Node* outer = Node::create();
    Node* inner = Node::create();
    scene->addChild(outer);
    outer->addChild(inner);
    outer->setPosition(100, 50);
    outer->setScale(2);
    outer->setRotation(30);
    inner->setContentSize({10, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(20, 0);
    Vec2 world = inner->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_TRUE(world.equals(outer->convertToWorldSpace({20, 0})));
    EXPECT_TRUE(inner->convertToNodeSpaceAR(world).equals(Vec2::ZERO, 1e-3f));
    EXPECT_TRUE(
        inner->convertToNodeSpace(inner->convertToWorldSpace({3, 4})).equals({3, 4}, 1e-3f));
}

TEST_F(SceneTest, EqualZKeepsInsertionOrderAndReorderMovesToTheEnd) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 1);
    scene->addChild(b, 0);
    scene->addChild(c, 1);
    scene->sortAllChildren();
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, a, c}));
    // The z value stays 1, yet a lands after c: reordering makes it the latest arrival among its
    // equals.
    scene->reorderChild(a, 1);
    scene->sortAllChildren();
    EXPECT_EQ(scene->getChildren(), (std::vector<Node*>{b, c, a}));
}

TEST_F(SceneTest, CascadingOpacityAndColourReachChildrenOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // Switching the cascade on has to reach a child that is already attached, without setting the
    // parent's values again.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, shown as 64. The
    // child's own value, checked below, stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    EXPECT_EQ(child->getOpacity(), 128);
}

TEST_F(SceneTest, DegenerateTreeCallsAreHarmless) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    a->addChild(b, 0, 42);
    EXPECT_EQ(a->getChildByTag(42), b);
    scene->addChild(b);  // already has a parent: refused
    EXPECT_EQ(b->getParent(), a);
    // Read before the repeated removals below, so the single assert belongs to the refused add.
    EXPECT_EQ(asserts.size(), 1u);
    a->removeChild(b);
    a->removeChild(b);  // twice
    a->removeFromParent();
    a->removeFromParent();
    scene->removeChildByTag(12345);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SceneTest, SizingANodeThatMeasuresZeroKeepsItsScale) {
    Node* n = Node::create();
    scene->addChild(n);
    n->setScale(0.7f);
    n->scaleToWidth(100);
    n->scaleToHeight(100);
    EXPECT_FLOAT_EQ(n->getScaleX(), 0.7f);
    n->setContentSize({50, 20});
    n->scaleToWidth(100);  // measures 35 at 0.7
    // The factor starts from the scaled width: 0.7 * 100 / 35 = 2.
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(n->getBoundingBox().size.width, 100);
    // A scale that is not a number is ignored, and the last good one stays.
    n->setScale(std::nanf(""));
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.0f);
}

TEST_F(SceneTest, RemovedNodeDiesUnlessRetainedAndCleanupStopsItsWork) {
    Node* kept = ProbeNode::create(&journal, "kept");
    scene->addChild(kept);
    int fired = 0;
    kept->schedule([&](float) { ++fired; }, 0, "t");
    // Carries the node through its removal and the frames that follow.
    kept->retain();
    kept->removeFromParent();
    driver.step(3);
    EXPECT_EQ(fired, 0);
    scene->addChild(kept);  // cleanup dropped its timer for good
    driver.step(3);
    EXPECT_EQ(fired, 0);
    kept->removeFromParent();
    // Drops the last reference; the destructor's journal entry is expected at once, without
    // another frame.
    kept->release();
    EXPECT_EQ(journal.back(), "kept:dead");
}

TEST_F(SceneTest, ChildrenRemovedByTagNameOrAllLeaveTheRestAndCleanUpWhenAsked) {
    enum class Way { ByTag, ByName, All };
    struct Case {
        Way way;
        bool cleanup;
    };
    for (Case c : {Case{Way::ByTag, true}, Case{Way::ByTag, false}, Case{Way::ByName, true},
                   Case{Way::ByName, false}, Case{Way::All, true}, Case{Way::All, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "way " << static_cast<int>(c.way) << " cleanup " << c.cleanup);
        Node* parent = Node::create();
        scene->addChild(parent);
        Node* target = Node::create();
        Node* sibling = Node::create();
        target->setName("target");
        parent->addChild(target, 0, 7);
        parent->addChild(sibling, 0, 8);
        int fired = 0;
        target->schedule([&](float) { ++fired; }, 0, "t");
        // The target is used after its parent lets go of it, so the test needs its own reference.
        // The sibling has none and is read only before the next step.
        target->retain();

        if (c.way == Way::ByTag) parent->removeChildByTag(7, c.cleanup);
        if (c.way == Way::ByName) parent->removeChildByName("target", c.cleanup);
        if (c.way == Way::All) parent->removeAllChildrenWithCleanup(c.cleanup);
        EXPECT_EQ(target->getParent(), nullptr);
        EXPECT_EQ(parent->getChildByTag(7), nullptr);
        EXPECT_EQ(sibling->getParent(), c.way == Way::All ? nullptr : parent);

        scene->addChild(target);  // back in a running scene: only an uncleaned timer runs again
        driver.step(2);
        EXPECT_EQ(fired > 0, !c.cleanup);
        // The timer refers to this pass's counter, so the target leaves the scene, with cleanup,
        // before that variable goes out of scope.
        target->removeFromParent();
        target->release();
        parent->removeFromParent();
    }
}
