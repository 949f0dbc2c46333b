// What dumps and script taps see of the screen kit's buttons.
#include "desktop/automation/KitButtons.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/LayerStack.h"

namespace {

using namespace desktop;

class KitButtonsTest : public ::testing::Test {
  protected:
    KitButtonsTest() : driver({200, 400}) {
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        panel = eng::Node::create();
        panel->setPosition(100, 100);
        panel->setScale(2);
        scene->addChild(panel);
        set = ui::ButtonSet::create(panel);
        set->withFeedback(ui::Feedback::None);
        play = box(panel, "play", {0, 0});
        quit = box(panel, "quit", {20, 0});
        set->add(play, 4).add(quit, 5);
        // A plain node with the play button's tag, earlier in the tree than the set's buttons.
        decoy = box(scene, "decoy", {150, 300});
        decoy->setTag(4);
        scene->reorderChild(decoy, -1);
        driver.step();
    }
    static eng::Node* box(eng::Node* parent, const std::string& name, eng::Vec2 at) {
        eng::Node* n = eng::Node::create();
        n->setName(name);
        n->setContentSize({10, 10});
        n->setPosition(at);
        parent->addChild(n);
        return n;
    }
    eng::FrameDriver driver;
    eng::Scene* scene = nullptr;
    eng::Node* panel = nullptr;
    ui::ButtonSet* set = nullptr;
    eng::Node *play = nullptr, *quit = nullptr, *decoy = nullptr;
};

TEST_F(KitButtonsTest, ListsEveryButtonWithItsWorldRectShownAndArmedState) {
    std::vector<KitButton> buttons = listKitButtons(scene);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].tag, 4);
    EXPECT_EQ(buttons[0].name, "play");
    // The panel's scale and position carry into the world rectangle.
    EXPECT_EQ(buttons[1].worldRect, eng::Rect(140, 100, 20, 20));
    EXPECT_TRUE(buttons[1].shown);
    EXPECT_TRUE(buttons[1].armed);

    quit->setVisible(false);
    set->disarm();
    buttons = listKitButtons(scene);
    EXPECT_FALSE(buttons[1].shown);
    EXPECT_FALSE(buttons[0].armed);
    set->rearm();
    quit->setTag(eng::Node::INVALID_TAG);  // a dead tag no longer presses
    EXPECT_FALSE(listKitButtons(scene)[1].armed);
    panel->setVisible(false);  // hiding the set's parent silences the set
    EXPECT_FALSE(listKitButtons(scene)[0].shown);
}

TEST_F(KitButtonsTest, ASetUnderAnotherLayerIsNotArmed) {
    ui::LayerStack stack;
    eng::RefPtr<ui::Layer> below = ui::Layer::create("below"), above = ui::Layer::create("above");
    stack.push(below.get());
    ui::ButtonSet* layered = ui::ButtonSet::create(scene, 0, below.get());
    layered->add(box(scene, "layered", {50, 300}), 9);
    EXPECT_TRUE(listKitButtons(scene).back().armed);
    stack.push(above.get());
    EXPECT_FALSE(listKitButtons(scene).back().armed);
    EXPECT_TRUE(listKitButtons(scene).back().shown) << "silenced, not hidden";
}

TEST_F(KitButtonsTest, TapPointsPreferShownKitButtonsThenAnyShownNode) {
    TapTarget byTag;
    byTag.tag = 4;
    EXPECT_EQ(findTapPoint(scene, byTag), eng::Vec2(110, 110));  // the button, not the decoy
    // A button of the same tag parked below the screen, earlier in the tree, does not take it.
    ui::ButtonSet* parked = ui::ButtonSet::create(scene, -2);
    eng::Node* below = box(scene, "parked", {50, -300});
    parked->add(below, 4);
    scene->reorderChild(parked, -2);
    driver.step();
    EXPECT_EQ(findTapPoint(scene, byTag), eng::Vec2(110, 110));
    below->setVisible(false);
    play->setVisible(false);
    EXPECT_EQ(findTapPoint(scene, byTag), eng::Vec2(155, 305));  // now the decoy
    decoy->setVisible(false);
    EXPECT_FALSE(findTapPoint(scene, byTag));

    TapTarget byFrame;
    byFrame.by = TapTarget::By::Frame;
    byFrame.frame = "no-such-frame.png";
    EXPECT_FALSE(findTapPoint(scene, byFrame));
    EXPECT_FALSE(findTapPoint(nullptr, byTag));
}

}  // namespace
