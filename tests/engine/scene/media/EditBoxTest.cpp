// The text edit box: nine-slice background, text and placeholder display, input filtering by
// mode and length, focus by touch, and the delegate's return.
#include "engine/scene/EditBox.h"

#include <gtest/gtest.h>

#include "../../assets/AssetTestSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Scene.h"

using eng::Color3B;
using eng::EditBox;
using eng::Size;
using eng::Vec2;

namespace {

struct RecordingDelegate : eng::EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
    void editBoxTextChanged(EditBox*, const std::string& t) override {
        events.push_back("changed:" + t);
    }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("end"); }
    void editBoxReturn(EditBox* box) override {
        events.push_back("return:" + box->getText() + ":" + std::to_string(box->getTag()));
        if (removeOnReturn) box->removeFromParent();
    }
    std::vector<std::string> events;
    bool removeOnReturn = false;
};

class EditBoxTest : public assettest::AssetTest {
  protected:
    EditBox* makeBox() {
        EditBox* box = EditBox::create(Size(90, 30), "sheet.png");
        box->setFont("DejaVuSansMono.ttf", 20);
        box->setFontColor(Color3B::BLACK);
        box->setPlaceHolder("0.15");
        box->setPlaceholderFontColor(Color3B::WHITE);
        box->setDelegate(&delegate);
        return box;
    }
    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, BackgroundIsNineSliced) {
    EditBox* box = makeBox();
    EXPECT_EQ(box->getContentSize(), Size(90, 30));
    EXPECT_EQ(box->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    assettest::RecordingRenderer r;
    box->draw(r, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    ASSERT_EQ(v.size(), 16u);
    EXPECT_EQ(r.calls[0].indices.size(), 54u);
    // Columns keep the 64/3 px caps, their edges on whole points (no seams between slices);
    // rows shrink because 30 is less than two caps.
    const float xs[4] = {0, 21, 69, 90};
    const float ys[4] = {0, 15, 15, 30};
    const float us[4] = {0, 1.0f / 3, 2.0f / 3, 1};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const auto& vert = v[row * 4 + col];
            EXPECT_NEAR(vert.position.x, xs[col], 1e-4);
            EXPECT_NEAR(vert.position.y, ys[row], 1e-4);
            EXPECT_NEAR(vert.u, us[col], 1e-6);
            EXPECT_NEAR(vert.v, 1 - us[row],
                        1e-6);  // bottom row of the box shows the image's bottom
        }
    }
}

TEST_F(EditBoxTest, ShowsThePlaceholderUntilThereIsText) {
    EditBox* box = makeBox();
    eng::Label* label = box->getDisplayLabel();
    ASSERT_TRUE(label);
    EXPECT_TRUE(box->isShowingPlaceholder());
    EXPECT_EQ(label->getString(), "0.15");
    EXPECT_EQ(label->getTextColor(), eng::Color4B::WHITE);
    EXPECT_TRUE(label->isTTF());
    EXPECT_GT(label->getContentSize().width, 0);
    box->setText("7");
    EXPECT_EQ(label->getString(), "7");
    EXPECT_EQ(label->getTextColor(), eng::Color4B::BLACK);
    box->setText("");
    EXPECT_EQ(label->getString(), "0.15");
    EXPECT_EQ(label->getPosition().y, 15);  // vertically centred in the box
}

TEST_F(EditBoxTest, TextAndPlaceholderEachKeepTheirOwnFont) {
    EditBox* box = makeBox();  // both in DejaVu Sans Mono at 20 until told otherwise
    box->setPlaceholderFont("DejaVuSansMono.ttf", 12);
    box->setFontSize(30);
    eng::Label* label = box->getDisplayLabel();
    struct Case {
        const char* text;
        const char* font;
        float size;
    };
    const Case cases[] = {{"", "DejaVuSansMono.ttf", 12}, {"7", "DejaVuSansMono.ttf", 30}};
    for (const Case& c : cases) {
        box->setText(c.text);
        EXPECT_EQ(label->getFontFile(), c.font) << c.text;
        EXPECT_FLOAT_EQ(label->getTTFFontSize(), c.size) << c.text;
    }
    // A new face keeps the size; a missing one leaves an empty label, never a crash.
    box->setFontName("nofont.ttf");
    EXPECT_EQ(label->getFontFile(), "nofont.ttf");
    EXPECT_FLOAT_EQ(label->getTTFFontSize(), 30);
    box->setText("");
    EXPECT_EQ(label->getFontFile(), "DejaVuSansMono.ttf");
}

TEST_F(EditBoxTest, TypedTextIsFilteredByModeAndLength) {
    struct Case {
        EditBox::InputMode mode;
        int maxLength;
        const char* typed;
        const char* text;
    } cases[] = {
        {EditBox::InputMode::NUMERIC, 10, "1a2.-3x", "12.-3"},
        {EditBox::InputMode::NUMERIC, 4, "123456", "1234"},
        {EditBox::InputMode::DECIMAL, 0, "-0.5e3", "-0.53"},
        {EditBox::InputMode::ANY, 0, "ab\ncd", "abcd"},
        {EditBox::InputMode::ANY, 3, "\xC3\xA9t\xC3\xA9s",
         "\xC3\xA9t\xC3\xA9"},  // characters, not bytes
        {EditBox::InputMode::PHONE_NUMBER, 0, "(12) 3#x", "(12) 3#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EditBox* box = makeBox();
        box->setInputMode(c.mode);
        box->setMaxLength(c.maxLength);
        box->insertText(c.typed);
        EXPECT_EQ(box->getText(), c.text);
    }
    delegate.events.clear();
    EditBox* box = makeBox();
    box->insertText("12");
    box->deleteBackward();
    box->deleteBackward();
    box->deleteBackward();  // nothing left: no change
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"changed:12", "changed:1", "changed:"}));
}

TEST_F(EditBoxTest, TapFocusesAndReturnTellsTheDelegate) {
    eng::FrameDriver drv({720, 1280});
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    EditBox* box = makeBox();
    box->setTag(3);
    box->setPosition(360, 640);
    scene->addChild(box);
    drv.step();
    drv.tap({360, 640});
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(EditBox::getFocused(), box);
    box->insertText("42");
    drv.key(eng::KeyCode::ENTER);
    EXPECT_FALSE(box->isEditing());
    drv.tap({360, 640});
    drv.tap({10, 10});  // elsewhere: editing ends without a return
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "changed:42", "return:42:3",
                                                         "end", "begin", "end"}));
}

// A touch focuses the box when it ends on the box where it began; one that carries the box
// away (a scrolling list moving it under the finger) or slides off it does not.
TEST_F(EditBoxTest, OnlyATouchThatStaysOnTheBoxFocusesIt) {
    eng::FrameDriver drv({720, 1280});
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    EditBox* box = makeBox();  // 90 x 30 around (360, 640)
    box->setPosition(360, 640);
    scene->addChild(box);
    drv.step();
    struct Case {
        Vec2 down, up;
        float boxMovesBy;  // during the touch
        bool focused;
    };
    const Case cases[] = {
        {{360, 640}, {370, 645}, 0, true},   {{360, 640}, {360, 700}, 0, false},  // slid off
        {{360, 640}, {360, 700}, 60, false},  // carried along by a drag
        {{360, 640}, {360, 644}, 4, true},    // a small wobble of the list
        {{360, 700}, {360, 640}, 0, false},   // began elsewhere
    };
    for (const Case& c : cases) {
        box->setPosition(360, 640);
        drv.touchDown(c.down);
        EXPECT_FALSE(box->isEditing()) << "not before the touch ends";
        box->setPosition(360, 640 + c.boxMovesBy);
        drv.touchMove(c.up);
        drv.touchUp(c.up);
        EXPECT_EQ(box->isEditing(), c.focused) << c.up.y << " moved " << c.boxMovesBy;
        box->closeKeyboard();
    }
}

TEST_F(EditBoxTest, DelegateMayRemoveTheBoxOnReturn) {
    eng::FrameDriver drv({720, 1280});
    eng::Scene* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    EditBox* box = makeBox();
    scene->addChild(box);
    drv.step();
    delegate.removeOnReturn = true;
    box->openKeyboard();
    box->sendReturn();  // the box dies after the call; nothing touches it afterwards
    drv.step();
    EXPECT_EQ(EditBox::getFocused(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EditBoxTest, MissingBackgroundLogsAndTheBoxStillWorks) {
    assettest::LogCapture logs;
    EditBox* box = EditBox::create(Size(50, 20), "blank.png");
    ASSERT_TRUE(box);
    EXPECT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.contains("blank.png"));
    box->insertText("5");
    EXPECT_EQ(box->getText(), "5");
    assettest::RecordingRenderer r;
    box->draw(r, eng::AffineTransform::IDENTITY);
    EXPECT_TRUE(r.calls.empty());
}

}  // namespace
