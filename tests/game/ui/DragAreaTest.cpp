/*
 * Checks a drag area that follows one finger at a time: a touch starting inside the node's box
 * goes to the down handler, and if that accepts, the finger's moves and its end are reported
 * wherever it goes. The fixture writes each callback as a line of text and counts the touches that
 * reach a listener behind, so a test compares whole gestures at once.
 */
#include "game/ui/DragArea.h"

#include <string>
#include <vector>

#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "tests/game/ui/KitFixture.h"

using namespace eng;

namespace {

class DragAreaTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // A hidden, scaled strip: only its box counts.
        area = box(stage, {200, 50}, {360, 400});
        area->setScale(3, 2);  // 600 x 100 around (360, 400)
        area->setVisible(false);
        ui::attachDragArea(
            area, {[this](const ui::DragPoint& p) {
                       log.push_back("down " + at(p.location));
                       return accept;
                   },
                   [this](const ui::DragPoint& p) {
                       log.push_back("move " + at(p.previous) + ">" + at(p.location) + " from " +
                                     at(p.start));
                   },
                   [this](const ui::DragPoint& p) { log.push_back("up " + at(p.location)); }});
        // Behind it, a listener that hears what the area leaves.
        auto* behind = EventListenerTouchOneByOne::create();
        // Returning false counts the touch without claiming it, so later moves and lifts are not
        // heard here.
        behind->onTouchBegan = [this](Touch*, Event*) {
            ++heardBehind;
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(behind, 1);
    }
    static std::string at(Vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    Node* area = nullptr;
    bool accept = true;
    std::vector<std::string> log;
    int heardBehind = 0;
};

TEST_F(DragAreaTest, FollowsOneFingerInsideTheBoxOfAHiddenScaledArea) {
    // The unscaled box spans x 260 to 460; the scaled one 60 to 660, which takes in 100.
    driver.touchDown({100, 420});  // inside only because of the scale
    driver.touchMove({120, 430});
    driver.touchDown({500, 400}, 1);  // a second finger is left to what lies behind
    driver.touchMove({520, 400}, 1);
    driver.touchUp({520, 400}, 1);
    driver.touchMove({700, 900});  // the claimed finger is followed anywhere
    driver.touchUp({700, 900});
    EXPECT_EQ(log, (std::vector<std::string>{"down 100,420", "move 100,420>120,430 from 100,420",
                                             "move 120,430>700,900 from 100,420", "up 700,900"}));
    EXPECT_EQ(heardBehind, 1);
}

TEST_F(DragAreaTest, DeclinedAndOutsideTouchesGoBehindAndACancelEndsTheDrag) {
    driver.tap({360, 470});  // above the box
    EXPECT_TRUE(log.empty());
    accept = false;
    driver.tap({360, 400});
    EXPECT_EQ(log, std::vector<std::string>{"down 360,400"});
    // One for the tap above the box, which ends at y 450, and one for the tap the handler
    // declined.
    EXPECT_EQ(heardBehind, 2);
    accept = true;
    log.clear();
    driver.touchDown({300, 400});
    driver.touchMove({250, 400});
    driver.touchCancel();
    EXPECT_EQ(log, (std::vector<std::string>{"down 300,400", "move 300,400>250,400 from 300,400",
                                             "up 250,400"}));
    // The area is free again for the next finger.
    driver.tap({300, 400}, 3);
    // 3 lines from the cancelled drag and 2 from this tap, made with another finger id.
    EXPECT_EQ(log.size(), 5u);  // its down and up
}

TEST_F(DragAreaTest, ALiftMissedWhileTheAreaWasPausedEndsTheGestureAtTheNextTouch) {
    driver.touchDown({300, 400});
    driver.touchMove({280, 400});
    area->pause();
    driver.touchUp({260, 400});  // unheard
    area->resume();
    // This touch first closes the old gesture, at the last place heard, 280, since the lift at 260
    // never arrived; only then does its own down follow.
    driver.touchDown({300, 410});
    driver.touchUp({300, 410});
    EXPECT_EQ(log, (std::vector<std::string>{"down 300,400", "move 300,400>280,400 from 300,400",
                                             "up 280,400", "down 300,410", "up 300,410"}));
}

}  // namespace
