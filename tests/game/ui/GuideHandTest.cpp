// The guide hand, the exclamation and the digit tabs of the kit, on real content.
#include "game/ui/GuideHand.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/ui/DigitTabs.h"
#include "game/ui/Exclamation.h"
#include "game/ui/GameSprites.h"
#include "tests/game/ui/KitFixture.h"

using namespace eng;

namespace {

// KitTest's SetUp launches the game and leaves an empty stage, so the nodes and scales in these
// tests are the ones they place themselves. The digit test further down needs no scene and uses a
// plain TEST.
class KitPieces : public KitTest {};

TEST_F(KitPieces, TheGuideHandDimsTheScreenAndKeepsItsButtonBright) {
    Node* holder = box(stage, {300, 300}, {400, 500});
    // The scales multiply: 1.5 here and 0.8 on the button show it at 1.2 of its own size. A copy
    // that took over just the button's scale would fail the size checks below.
    holder->setScale(1.5f);
    Sprite* button = makeGameSprite("gachaPayButton.png");
    button->setScale(0.8f);
    button->setPosition(120, 80);
    holder->addChild(button);
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "plain");
        // The button's position is in the holder's units, so the holder converts it. The holder's
        // middle (150, 150) stands at (400, 500), which gives x = 400 + (120 - 150) * 1.5 = 355
        // and y = 500 + (80 - 150) * 1.5 = 395.
        const Vec2 at = holder->convertToWorldSpace(button->getPosition());
        LayerColor* layer = ui::addGuideHand(app, stage, {at, 90, mirrored, 50, 5000});
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLocalZOrder(), 5000);
        EXPECT_EQ(layer->getOpacity(), 50);
        Node* hand = layer->getChildByName("guideHand");
        ASSERT_NE(hand, nullptr);
        EXPECT_NEAR(ui::worldBox(hand).size.width, 90, 0.5f);
        // Mirroring is a negative x scale; the width checked above stays 90 either way.
        EXPECT_EQ(hand->getScaleX() < 0, mirrored);
        EXPECT_NEAR(hand->getPositionX(), at.x, 0.01f);
        EXPECT_NEAR(hand->getPositionY(), at.y, 0.01f);

        Sprite* copy = ui::addUndimmedCopy(layer, button);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getSpriteFrame(), button->getSpriteFrame());
        EXPECT_EQ(copy->getLocalZOrder(), 50);
        // The copy and the button have different parents, so they are compared by their boxes in
        // the world.
        const Rect a = ui::worldBox(copy), b = ui::worldBox(button);
        EXPECT_NEAR(a.getMidX(), b.getMidX(), 0.01f);
        EXPECT_NEAR(a.getMidY(), b.getMidY(), 0.01f);
        EXPECT_NEAR(a.size.width, b.size.width, 0.01f);
        EXPECT_NEAR(a.size.height, b.size.height, 0.01f);
        // The holder and button serve both passes; the layer goes, so that the next pass starts
        // without it.
        layer->removeFromParent();
    }
}

TEST_F(KitPieces, TheExclamationSitsOnItsButtonAndHopsForEver) {
    Sprite* button = makeGameSprite("gachaPayButton.png");
    button->setScale(0.5f);
    button->setPosition(360, 300);
    stage->addChild(button);
    const Size own = button->getContentSize();
    // Height and place are given in the button's own units, before its 0.5 scale. The panel is the
    // button's child, so its bounding box is in those units too.
    Sprite* panel =
        ui::addExclamation(button, 0.4f * own.height, {0.5f * own.width, 0.9f * own.height});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), button);
    EXPECT_NEAR(panel->getBoundingBox().size.height, 0.4f * own.height, 0.01f);
    const float restY = panel->getPositionY();
    float highest = restY;
    // Follows the hop frame by frame: the panel may not sink below its resting place, and its peak
    // must be a quarter of its height. The peak may fall between two frames, hence the tolerance
    // of a whole unit.
    for (int f = 0; f < 120; ++f) {
        driver.step();
        highest = std::max(highest, panel->getPositionY());
        EXPECT_GE(panel->getPositionY(), restY - 0.01f);
    }
    EXPECT_NEAR(highest - restY, 0.25f * panel->getBoundingBox().size.height, 1.0f);
    EXPECT_GT(panel->getNumberOfRunningActions(), 0u);
}

// Index 0 is the units digit: for 1234567 at index 5, 1234567 / 100000 = 12, whose last digit is
// 2. Places past the number show 0 and a minus sign is dropped. INT32_MIN is there because its
// magnitude, 2147483648, does not fit an int.
TEST(DigitTabs, EachTabShowsOneDigitOfTheValue) {
    struct Case {
        int value, index;
        const char* digit;
    };
    for (const Case c : {Case{1234567, 0, "7"}, Case{1234567, 5, "2"}, Case{1234567, 6, "1"},
                         Case{1234567, 7, "0"}, Case{0, 0, "0"}, Case{-45, 0, "5"},
                         Case{-45, 1, "4"}, Case{INT32_MIN, 9, "2"}}) {
        EXPECT_EQ(ui::digitAt(c.value, c.index), c.digit) << c.value << " @" << c.index;
    }
}

}  // namespace
