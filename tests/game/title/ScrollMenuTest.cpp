// The carousel on a bare scene: gestures as a player makes them (drags at different speeds,
// flings into both ends, taps, touches beside the bar, two fingers), each checked for where the
// row comes to rest, which item is selected and which notifications the owner heard.
#include "game/title/KelvaneScrollMenu.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/gameplay/GameColours.h"
#include "game/ui/HitTest.h"
#include "tests/game/ui/KitFixture.h"

using namespace eng;

namespace {

class ScrollMenuTest : public KitTest {
  protected:
    static constexpr int kItems = 8;

    void SetUp() override {
        KitTest::SetUp();
        menu = KelvaneScrollMenu::create();
        ASSERT_NE(menu, nullptr);
        stage->addChild(menu, 1000);
        menu->setMenuYPos(400);
        menu->addSpriteToMenu("dice.png");
        for (int i = 1; i < kItems; ++i)
            menu->addSpineToMenu(i % 2 ? "defaultRocket.json" : "rocket3.json");
        menu->addTicks();
        menu->setScrollStartedCallback(CallFunc::create([this] { ++started; }));
        menu->setScrollFinishedCallback(CallFunc::create([this] { ++finished; }));
        menu->centreMenuOnIndex(3);
        menu->setVisible(true);
        EXPECT_FALSE(menu->touchEnabled()) << "a new row takes touches before its owner says";
        menu->enableTouch();
        EXPECT_TRUE(menu->touchEnabled()) << "an owner with no state of its own opens the row";
        menu->touchGate->armWhen([this] { return touchOn; });
        driver.step(2);
        started = finished = 0;
    }
    float spacing() const { return menu->itemSpacing; }
    float barY() const { return menu->touchBar->getPositionY(); }
    Vec2 itemCentre(int i) const {
        const Rect box = ui::worldBox(menu->items[static_cast<size_t>(i)]);
        return {box.getMidX(), box.getMidY()};
    }
    // The item resting exactly at the centre, or -1 when none is.
    int centredItem() const {
        for (size_t i = 0; i < menu->items.size(); ++i)
            if (std::fabs(menu->items[i]->getPositionX() - menu->centreX) < 0.01f)
                return static_cast<int>(i);
        return -1;
    }
    // Items keep their spacing whatever happened.
    void expectEvenRow() const {
        for (size_t i = 1; i < menu->items.size(); ++i)
            EXPECT_NEAR(menu->items[i]->getPositionX() - menu->items[i - 1]->getPositionX(),
                        spacing(), 0.01f);
    }
    // A horizontal drag on the bar: down, `frames` moves one frame apart covering dx, up.
    void drag(float fromX, float dx, int frames, int finger = 0) {
        const float y = barY();
        driver.touchDown({fromX, y}, finger);
        driver.step();
        for (int f = 1; f <= frames; ++f) {
            driver.touchMove({fromX + dx * static_cast<float>(f) / static_cast<float>(frames), y},
                             finger);
            driver.step();
        }
        driver.touchUp({fromX + dx, y}, finger);
    }
    void settle() { driver.advance(3.0f); }

    KelvaneScrollMenu* menu = nullptr;
    bool touchOn = true;  // the state the row's touch gate follows
    int started = 0;
    int finished = 0;
};

TEST_F(ScrollMenuTest, GesturesComeToRestOnOneItemAndTellTheOwner) {
    struct Case {
        const char* name;
        std::function<void()> gesture;
        int restsOn;  // -1: anywhere right of the start, checked below
        bool startedFires;
        bool finishedFires;
    };
    const float W = 720;
    const Case cases[] = {
        {"slow drag left by one spacing", [this] { drag(500, -spacing(), 30); }, 4, true, true},
        {"slow drag right by one spacing", [this] { drag(300, spacing(), 30); }, 2, true, true},
        {"slow drag left by a fifth of a spacing snaps back",
         [this] { drag(500, -0.2f * spacing(), 20); }, 3, true, true},
        // The snap follows the motion: an item carried a quarter spacing past the centre is
        // not pulled back.
        {"slow drag left by a third moves on", [this] { drag(500, -0.3f * spacing(), 20); }, 4,
         true, true},
        {"slow drag left by two thirds moves on", [this] { drag(500, -0.7f * spacing(), 20); }, 4,
         true, true},
        {"fast flick left flings past the neighbour", [this, W] { drag(600, -0.25f * W, 3); }, -1,
         true, true},
        {"fling right into the first item stops there exactly",
         [this, W] { drag(100, 0.8f * W, 4); }, 0, true, true},
        {"fling left into the last item stops there exactly",
         [this, W] {
             drag(650, -0.8f * W, 4);
             driver.step(10);
             drag(650, -0.8f * W, 4);
         },
         kItems - 1, true, true},
        {"drag of the first item right past the centre", [this] { drag(200, 5 * spacing(), 40); },
         0, true, true},
        {"tap on the right neighbour brings it to the centre",
         [this] { driver.tap(itemCentre(4)); }, 4, true, true},
        {"tap two to the left", [this] { driver.tap(itemCentre(1)); }, 1, true, true},
        {"tap on the centred item runs a zero-length slide", [this] { driver.tap(itemCentre(3)); },
         3, true, true},
        {"a wobble under the drag threshold is still a tap",
         [this] {
             const Vec2 at = itemCentre(4);
             driver.touchDown(at);
             driver.step();
             driver.touchMove(at + Vec2(2, 1));
             driver.step();
             driver.touchUp(at + Vec2(2, 1));
         },
         4, true, true},
        {"a tap on the bar between items snaps to where the row already is",
         [this] {
             driver.tap({menu->centreX + 0.5f * spacing(), barY()});
         },
         3, false, false},
        {"a release far outside the bar still ends the drag",
         [this] {
             const float y = barY();
             driver.touchDown({500, y});
             driver.step();
             for (int f = 1; f <= 20; ++f) {
                 driver.touchMove({500 - 6.0f * f, y + 30.0f * f});
                 driver.step();
             }
             driver.touchUp({380, y + 600});
         },
         -2, true, true},
        {"a cancelled touch (the pointer left the window) ends like a lift",
         [this] {
             const float y = barY();
             driver.touchDown({500, y});
             driver.step();
             for (int f = 1; f <= 20; ++f) {
                 driver.touchMove({500 - 8.0f * f, y});
                 driver.step();
             }
             driver.touchCancel();
         },
         -2, true, true},
        {"touches beside the bar do nothing",
         [this] {
             driver.tap({360, barY() + 500});
             drag(500, -spacing(), 30);  // the drag itself is on the bar
         },
         4, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->centreMenuOnIndex(3);
        driver.step(2);
        started = finished = 0;
        c.gesture();
        settle();
        const int rest = centredItem();
        ASSERT_GE(rest, 0) << "the row rests between items";
        if (c.restsOn >= 0) {
            EXPECT_EQ(rest, c.restsOn);
        } else if (c.restsOn == -1) {
            EXPECT_GT(rest, 4);
        } else {
            EXPECT_NE(rest, 3);
        }
        EXPECT_EQ(menu->selectedIndex, rest);
        EXPECT_EQ(menu->selectedItem, menu->items[static_cast<size_t>(rest)]);
        EXPECT_EQ(started > 0, c.startedFires);
        EXPECT_EQ(finished > 0, c.finishedFires);
        EXPECT_EQ(menu->velocity, 0);
        EXPECT_FALSE(menu->touching);
        EXPECT_TRUE(menu->pad->isVisible());
        EXPECT_EQ(menu->pad->getColor(),
                  color3BForGameColour(menu->items[static_cast<size_t>(rest)]->getTag()));
        expectEvenRow();
    }
}

TEST_F(ScrollMenuTest, TheRowFollowsTheFingerOneToOneWhileDragging) {
    const float y = barY();
    const float x0 = menu->items[3]->getPositionX();
    driver.touchDown({500, y});
    driver.step();
    // Past the threshold first; from then on every point the finger moves, the row moves.
    driver.touchMove({490, y});
    driver.step();
    const float afterFirst = menu->items[3]->getPositionX();
    EXPECT_NEAR(afterFirst, x0 - 10, 0.01f);
    const float moves[] = {-7, -3, 0, 0, 0, -12, 5, 0, 0};
    float finger = 490, expected = afterFirst;
    for (float dx : moves) {
        finger += dx;
        expected += dx;
        driver.touchMove({finger, y});
        driver.step();
        EXPECT_NEAR(menu->items[3]->getPositionX(), expected, 0.01f) << "after a move of " << dx;
    }
    // A finger held still does not drag the row on.
    driver.step(10);
    EXPECT_NEAR(menu->items[3]->getPositionX(), expected, 0.01f);
    // Nor does a lift after holding still fling: it settles on the nearest item.
    driver.touchUp({finger, y});
    settle();
    EXPECT_EQ(centredItem(), 3);
}

TEST_F(ScrollMenuTest, AFlingEasesOutWithoutJumpsAndSnaps) {
    // The row's x over every frame of a headless fling: speed only falls while it slides, and
    // no frame moves much further than its neighbour.
    const float W = 720;
    const float y = barY();
    driver.touchDown({600, y});
    driver.step();
    for (int f = 1; f <= 4; ++f) {
        driver.touchMove({600 - 40.0f * f, y});
        driver.step();
    }
    driver.touchUp({440, y});
    std::vector<float> xs{menu->items[0]->getPositionX()};
    for (int f = 0; f < 90; ++f) {
        driver.step();
        xs.push_back(menu->items[0]->getPositionX());
    }
    float previous = 40;  // the speed the finger left with
    float maxChange = 0;
    bool stopped = false;
    std::string trace;
    for (size_t i = 1; i < xs.size(); ++i) {
        const float d = xs[i] - xs[i - 1];
        // Once it stands it stays: no frame stands still between the fling and the snap.
        if (stopped) {
            EXPECT_EQ(d, 0) << "frame " << i << " moved after a standstill";
        }
        stopped = stopped || d == 0;
        trace += std::to_string(d) + " ";
        // (plus the first frame of the release's snap, which the fling then stops)
        EXPECT_LE(std::fabs(d), 41.0f) << "frame " << i << " moved faster than the finger";
        maxChange = std::max(maxChange, std::fabs(std::fabs(d) - std::fabs(previous)));
        previous = d;
    }
    SCOPED_TRACE(trace);
    EXPECT_LE(maxChange, 0.02f * W) << "a jump in the easing";
    EXPECT_GE(centredItem(), 0);
    EXPECT_GT(centredItem(), 3);
    expectEvenRow();
}

TEST_F(ScrollMenuTest, ATouchBesideTheBarDuringAFlingLeavesItFlinging) {
    drag(650, -0.3f * 720, 3);
    driver.step(2);
    const float v = menu->velocity;
    ASSERT_NE(v, 0);
    driver.touchDown({360, barY() + 500}, 1);
    driver.step();
    EXPECT_NE(menu->velocity, 0);
    EXPECT_LT(std::fabs(menu->velocity), std::fabs(v));  // still decaying, not held
    driver.touchUp({360, barY() + 500}, 1);
    settle();
    EXPECT_GE(centredItem(), 0);
}

TEST_F(ScrollMenuTest, ASecondFingerIsLeftAlone) {
    const float y = barY();
    driver.touchDown({500, y}, 0);
    driver.step();
    driver.touchMove({450, y}, 0);
    driver.step();
    // A second finger on the bar neither restarts the drag nor moves the row.
    driver.touchDown({200, y}, 1);
    driver.step();
    EXPECT_TRUE(menu->dragging);
    const float x = menu->items[3]->getPositionX();
    driver.touchMove({100, y}, 1);
    driver.step();
    EXPECT_NEAR(menu->items[3]->getPositionX(), x, 0.01f);
    driver.touchUp({100, y}, 1);
    EXPECT_TRUE(menu->touching);
    driver.touchUp({450, y}, 0);
    settle();
    EXPECT_GE(centredItem(), 0);
    expectEvenRow();
}

TEST_F(ScrollMenuTest, PausedCallbacksNotifyNobodyUntilThePauseEnds) {
    menu->pauseCallbacks(2.0f);
    menu->centreMenuOnIndex(1);
    drag(500, -menu->itemSpacing, 30);
    driver.advance(1.0f);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(centredItem(), 2);
    driver.advance(0.5f);  // the pause is over
    menu->centreMenuOnIndex(5);
    driver.step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(started, 0);
}

TEST_F(ScrollMenuTest, SnappingAnAlreadyCentredRowLogsAndNotifiesNobody) {
    logLines.clear();
    menu->snapToItem(0);
    EXPECT_EQ(logLines, std::vector<std::string>{"exiting snap"});
    driver.step(30);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(centredItem(), 3);
}

TEST_F(ScrollMenuTest, ATapOnTheCentredItemHidesThePadAndBringsItBack) {
    driver.tap(itemCentre(3));
    driver.step(2);
    EXPECT_FALSE(menu->pad->isVisible());
    driver.advance(0.3f);
    EXPECT_TRUE(menu->pad->isVisible());
    EXPECT_EQ(menu->pad->getColor(), color3BForGameColour(menu->items[3]->getTag()));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(ScrollMenuTest, LayoutFocusScalingColoursAndTallestItem) {
    const Node* ref = menu->referenceRocket;
    const float refH = ref->getBoundingBox().size.height;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu->items[i]->getTag(), static_cast<int>((5 + i) % 6));  // orange first
        EXPECT_FLOAT_EQ(menu->focusScales[i], 1.3f * menu->baseScales[i]);
        const float d = std::fabs(menu->items[i]->getPositionX() - menu->centreX);
        const float expected =
            d < spacing() ? menu->baseScales[i] + 0.3f * menu->baseScales[i] * (1 - d / spacing())
                          : menu->baseScales[i];
        EXPECT_NEAR(menu->items[i]->getScaleX(), expected, 1e-5f);
    }
    EXPECT_EQ(menu->items.size(), menu->itemIsSkeleton.size());
    EXPECT_EQ(menu->items.size(), menu->itemNames.size());
    EXPECT_EQ(menu->items.size(), menu->baseScales.size());
    // Every item at its base scale is no taller than the reference rocket, and the tallest
    // height is the greatest of them.
    float tallest = 0;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        Node* item = menu->items[i];
        const float s = item->getScaleX();
        item->setScale(menu->baseScales[i]);
        if (auto* sk = dynamic_cast<SkeletonAnimation*>(item)) sk->update(0);
        const float h = item->getBoundingBox().size.height;
        EXPECT_LE(h, refH + 0.01f);
        tallest = std::max(tallest, h);
        item->setScale(s);
    }
    EXPECT_NEAR(menu->tallestHeight, tallest, 0.5f);
    EXPECT_EQ(menu->firstItem, menu->items.front());
    EXPECT_EQ(menu->lastItem, menu->items.back());
    // Only the ticked item shows its tick; an index outside the row hides them all.
    menu->tickSelectedIndex(2);
    for (size_t i = 0; i < menu->items.size(); ++i)
        EXPECT_EQ(menu->items[i]->getChildByTag(KelvaneScrollMenu::kTickTag)->isVisible(), i == 2);
    menu->tickSelectedIndex(40);
    for (Node* item : menu->items)
        EXPECT_FALSE(item->getChildByTag(KelvaneScrollMenu::kTickTag)->isVisible());
}

TEST_F(ScrollMenuTest, AHiddenOrDisabledMenuIgnoresTouches) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "touch disabled");
        menu->centreMenuOnIndex(3);
        if (hide)
            menu->setVisible(false);
        else
            touchOn = false;
        drag(500, -2 * spacing(), 10);
        driver.tap(itemCentre(5));
        settle();
        EXPECT_EQ(centredItem(), 3);
        EXPECT_FALSE(menu->touching);
        menu->setVisible(true);
        touchOn = true;
    }
}

}  // namespace
