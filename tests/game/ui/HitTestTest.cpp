#include "game/ui/HitTest.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/game/ui/KitFixture.h"

using namespace eng;

namespace {

// A 100 x 50 button in the middle of its parent, under a parent transformed per case.
struct HitCase {
    const char* name;
    float parentScale;
    float parentRotation;  // degrees clockwise
    bool parentVisible;
    Vec2 offsetInside;   // from the button's centre, in button units, that must hit
    Vec2 offsetOutside;  // that must miss
};

class HitTestTest : public KitTest {};

TEST_F(HitTestTest, ScaledRotatedNestedAndHiddenButtons) {
    const HitCase cases[] = {
        {"plain", 1, 0, true, {45, 20}, {55, 0}},
        {"scaled parent", 2, 0, true, {45, 20}, {55, 0}},
        {"shrunk parent", 0.5f, 0, true, {-45, -20}, {0, 30}},
        // Turned a quarter: the button's long side now runs up the screen.
        {"rotated parent", 1, 90, true, {45, 20}, {0, 30}},
        {"hidden parent", 1, 0, false, {1000, 1000}, {0, 0}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* outer = box(stage, {300, 300}, {360, 640});
        Node* inner = box(outer, {200, 200}, {150, 150});
        inner->setScale(c.parentScale);
        inner->setRotation(c.parentRotation);
        inner->setVisible(c.parentVisible);
        Node* button = box(inner, {100, 50}, {100, 100});
        auto world = [&](Vec2 local) { return button->convertToWorldSpace(Vec2(50, 25) + local); };
        if (c.parentVisible) {
            EXPECT_TRUE(ui::hits(button, world(c.offsetInside)));
        }
        EXPECT_FALSE(ui::hits(button, world(c.offsetOutside)));
        outer->removeFromParent();
    }
}

TEST_F(HitTestTest, RotatedButtonIsHitOnItsOwnShapeNotItsScreenBox) {
    Node* button = box(stage, {200, 20}, {360, 640});
    button->setRotation(45);
    // Inside the axis-aligned box around the turned bar, but off the bar itself.
    Rect aabb = ui::worldBox(button);
    EXPECT_TRUE(aabb.containsPoint({aabb.getMinX() + 5, aabb.getMinY() + 5}));
    EXPECT_FALSE(ui::hits(button, {aabb.getMinX() + 5, aabb.getMinY() + 5}));
    EXPECT_TRUE(ui::hits(button, {360, 640}));
}

TEST_F(HitTestTest, ANodeAtScaleZeroIsHitNowhere) {
    Node* button = box(stage, {100, 100}, {360, 640});
    button->setScale(0);
    EXPECT_FALSE(ui::hits(button, {360, 640}));
    EXPECT_FALSE(ui::isShown(nullptr));
}

TEST_F(HitTestTest, SkeletalButtonsAreHitOnTheirSkeletonBounds) {
    SkeletonAnimation* tab = app.createSkeleton("coinTab.json");
    tab->setSkin("0");
    tab->update(0);
    tab->setScale(3);
    tab->setPosition(200, 300);
    stage->addChild(tab);
    Rect world = ui::worldBox(tab);
    ASSERT_GT(world.size.width, 0);
    EXPECT_NEAR(world.size.width, tab->getBoundingBox().size.width, 0.01f);
    EXPECT_TRUE(ui::hits(tab, {world.getMidX(), world.getMidY()}));
    EXPECT_FALSE(ui::hits(tab, {world.getMaxX() + 1, world.getMidY()}));
}

}  // namespace
