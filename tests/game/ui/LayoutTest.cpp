#include "game/ui/Layout.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/OutlinedText.h"
#include "game/ui/PopupFrame.h"
#include "tests/game/ui/KitFixture.h"

using namespace eng;

namespace {

class LayoutTest : public KitTest {};

TEST_F(LayoutTest, ValuesByAspectPickTheMostSpecificBandGiven) {
    struct Case {
        float aspect;
        float full;    // x, true iPad, iPad and other given
        float noTrue;  // no true-iPad value
        float onlyX;   // only the tall-phone value
    };
    const Case cases[] = {
        {2.17f, 1, 1, 1},   // extra-tall phone
        {1.333f, 2, 3, 4},  // 4:3 tablet
        {1.5f, 3, 3, 4},    // 3:2 (in the wider tablet band)
        {1.778f, 4, 4, 4},  // 16:9 phone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        app.aspectRatio = c.aspect;
        EXPECT_EQ(ui::ByAspect(4.0f).x(1).trueiPad(2).iPad(3).pick(app), c.full);
        EXPECT_EQ(ui::ByAspect(4.0f).x(1).iPad(3).pick(app), c.noTrue);
        EXPECT_EQ(ui::ByAspect(4.0f).x(1).pick(app), c.onlyX);
    }
}

TEST_F(LayoutTest, FittingScalesToTheHeightAndShrinksOnlyTooWideNodes) {
    Node* wide = box(stage, {400, 100}, {0, 0});
    ui::fitWithin(wide, 50, 150);
    EXPECT_NEAR(wide->getBoundingBox().size.width, 150, 0.01f);
    EXPECT_NEAR(wide->getBoundingBox().size.height, 37.5f, 0.01f);
    Node* narrow = box(stage, {100, 100}, {0, 0});
    narrow->setScale(3);
    ui::fitWithin(narrow, 50, 150);
    EXPECT_NEAR(narrow->getBoundingBox().size.height, 50, 0.01f);
    Node* empty = box(stage, {0, 0}, {0, 0});
    ui::fitWithin(empty, 50, 150);
    EXPECT_EQ(empty->getScaleX(), 1);
}

TEST_F(LayoutTest, FittedTextFollowsTheLabelRuleAndRefitsNewText) {
    Label* label = ui::fittedLabel(app, "PAUSED", 40, 150);
    stage->addChild(label);
    EXPECT_LE(label->getBoundingBox().size.width, 150.01f);
    EXPECT_LE(label->getBoundingBox().size.height, 40.01f);
    ui::refitText(label, "P", 40, 100);
    EXPECT_NEAR(label->getBoundingBox().size.height, 40, 0.01f);
    EXPECT_EQ(label->getString(), "P");
}

TEST_F(LayoutTest, AWrappedParagraphKeepsItsLineHeightWidthAndBlockHeight) {
    struct Case {
        const char* name;
        std::string text;
        float lineWidth, maxHeight;
        bool oneLine;
        bool fullSize;  // lines at the asked height, not shrunk
    };
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "colours ";
    // Well above the text floor (27 points on this 720-wide screen), so shrinking shows.
    const float lineHeight = 60;
    const Case cases[] = {
        {"one short line", "PAUSED", 400, 0, true, true},
        {"wraps", "SIGN IN TO POST YOUR SCORES AND SEE YOUR RANK", 200, 0, false, true},
        {"shrinks to the block", longText, 300, 400, false, false},
        {"a word longer than a line breaks", std::string(80, 'W'), 400, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = ui::wrappedLabel(app, c.text, lineHeight, c.lineWidth, c.maxHeight);
        stage->addChild(label);
        const Size box = ui::worldBox(label).size;
        EXPECT_EQ(label->getStringNumLines() == 1, c.oneLine);
        EXPECT_LE(box.width, c.lineWidth + 0.5f);
        if (c.maxHeight > 0) {
            EXPECT_LE(box.height, c.maxHeight + 0.5f);
        }
        const float perLine = box.height / static_cast<float>(label->getStringNumLines());
        if (c.fullSize) {
            EXPECT_NEAR(perLine, lineHeight, 0.15f * lineHeight);
        } else {
            EXPECT_LT(perLine, 0.9f * lineHeight);
        }
    }
}

// The floor: whatever a screen asks, no line of text is fitted below 12 points per 320 of the
// screen's width (27 on this 720-wide one), counted on the screen through the units the label
// is sized in; a text too long for its width at the floor takes more lines, not a smaller size.
TEST_F(LayoutTest, NoFittedTextGoesBelowTheFloorAndTheLayoutGivesWayInstead) {
    const float floor = ui::minTextLineHeight();
    ASSERT_NEAR(floor, 27, 0.01f);
    const std::string sentence = "GAME DESIGN AND CODE BY THE WHOLE TEAM";
    struct Case {
        const char* name;
        std::function<Label*()> make;
        float units;     // world points per unit of the label's parent
        float maxWidth;  // on the screen; 0: none
        float maxLine;   // the tallest a line may be on the screen (the asked height or the floor)
        bool wraps;
    };
    const Case cases[] = {
        {"asked under the floor", [&] { return ui::fittedLabel(app, "PAUSED", 10, 0); }, 1, 0,
         floor, false},
        {"too wide for one line at the floor",
         [&] { return ui::fittedLabel(app, sentence, 40, 200); }, 1, 200, floor, true},
        {"in a parent at half scale", [&] { return ui::fittedLabel(app, sentence, 30, 400, 0.5f); },
         0.5f, 200, floor, true},
        {"one word too wide at the floor stays whole",
         [&] { return ui::fittedLabel(app, "PAUSED", 40, 60); }, 1, 0, floor, false},
        {"refitted from a long text to a short one",
         [&] {
             Label* l = ui::fittedLabel(app, sentence, 40, 200);
             ui::refitText(l, "GO", 40, 200);
             return l;
         },
         1, 200, 40, false},
        {"a paragraph whose block is too small",
         [&] { return ui::wrappedLabel(app, sentence + " " + sentence, 20, 300, 30); }, 1, 300,
         floor, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = box(stage, {100, 100}, {0, 0});
        parent->setScale(c.units);
        Label* label = c.make();
        parent->addChild(label);
        const Size onScreen = ui::worldBox(label).size;
        const float lines = static_cast<float>(label->getStringNumLines());
        EXPECT_GE(onScreen.height / lines, floor - 0.05f);
        EXPECT_LE(onScreen.height / lines, c.maxLine + 0.05f);
        EXPECT_EQ(lines > 1, c.wraps);
        if (c.maxWidth > 0) {
            EXPECT_LE(onScreen.width, c.maxWidth + 0.5f);
        }
    }
}

// Outlined text: the label draws the art's ink round itself, about a sixteenth of its line's
// height wide, with no copies of it added; a new text keeps the outline without asking again.
TEST_F(LayoutTest, OutlinedTextIsTheLabelsOwnOutlineAndKeepsThroughNewText) {
    Label* label = ui::fittedLabel(app, "METEOR", 60, 0);
    stage->addChild(label);
    ui::outlineText(label);
    for (const char* text : {"METEOR", "NEW YEAR"}) {
        SCOPED_TRACE(text);
        label->setString(text);
        EXPECT_TRUE(label->hasOutline());
        EXPECT_EQ(label->getOutlineColor(), eng::Color4B(ui::kOutlineInk));
        EXPECT_NEAR(label->getOutlineWidth() / label->getLineHeight(), 1.0f / 16, 0.01f);
        EXPECT_TRUE(label->getChildren().empty());
    }
}

TEST_F(LayoutTest, APopupScalesInAndHoldsItsChildrenInItsOwnCoordinates) {
    const Size visible = Director::getInstance()->getVisibleSize();
    ui::PopupFrame popup = ui::PopupFrame::open(stage, visible, {.panel = "TITLEworldRankBar.png"});
    Sprite* panel = popup.panel();
    ASSERT_GT(panel->getContentSize().width, 0);
    EXPECT_EQ(panel->getScaleX(), 0);
    EXPECT_EQ(panel->getLocalZOrder(), 2000);
    int tapped = 0;
    Sprite* tick = popup.addHangingButton("PAUSEresume.png", 0.4f, 0.5f, 2);
    popup.buttons().onPress([&](int tag) { tapped = tag; });
    Label* title = popup.addTitle(app, "A TITLE MUCH WIDER THAN THE PANEL IS", 0.5f, {0.5f, 0.8f});
    driver.tap({visible.width / 2, visible.height / 2});  // still scaling in: nothing to hit
    driver.advance(0.3f);
    EXPECT_NEAR(popup.onScreenSize().width, 0.55f * visible.width, 0.01f);
    EXPECT_NEAR(ui::worldBox(panel).size.width, 0.55f * visible.width, 0.01f);
    Size on = popup.onScreenSize();
    EXPECT_LE(ui::worldBox(title).size.width, 0.75f * on.width + 0.01f);
    Rect tickBox = ui::worldBox(tick);
    EXPECT_NEAR(tickBox.size.height, 0.4f * on.height, 0.01f);
    EXPECT_NEAR(tickBox.getMidX(), visible.width / 2, 0.01f);
    Rect panelBox = ui::worldBox(panel);
    EXPECT_NEAR(tickBox.getMidY(), panelBox.getMinY() - 0.2f * tickBox.size.height, 0.01f);
    // A picture placed at fractions of the panel lands there on screen, sized by the panel.
    Node* picture = popup.addAt(makeGameSprite("coinUI.png"), {0.25f, 0.75f}, 0.3f);
    Rect pictureBox = ui::worldBox(picture);
    EXPECT_NEAR(pictureBox.getMidX(), panelBox.getMinX() + 0.25f * panelBox.size.width, 0.01f);
    EXPECT_NEAR(pictureBox.getMidY(), panelBox.getMinY() + 0.75f * panelBox.size.height, 0.01f);
    EXPECT_NEAR(pictureBox.size.height, 0.3f * on.height, 0.01f);
    EXPECT_EQ(tapped, 0);
    driver.tap({tickBox.getMidX(), tickBox.getMidY()});
    EXPECT_EQ(tapped, 2);
    EXPECT_EQ(pressSounds(), 1);
}

}  // namespace
