#include "game/ui/SafeArea.h"

#include "engine/scene/GLView.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/DragArea.h"
#include "tests/game/ui/KitFixture.h"

using namespace eng;

namespace {

class SafeAreaTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        Director::getInstance()->getOpenGLView()->setSafeAreaInsets({0, 100, 0, 80});
    }
};

TEST_F(SafeAreaTest, TheKitReadsTheViewsSafeAreaInScenePoints) {
    EXPECT_EQ(ui::safeArea(), Rect(0, 80, 720, 1100));
    Director::getInstance()->getOpenGLView()->setSafeAreaInsets({});
    EXPECT_EQ(ui::safeArea(), Rect(0, 0, 720, 1280));
}

// Only what a player can see and press counts: hidden buttons, hidden sets and buttons parked
// wholly off the screen (a panel slid away) are left out.
TEST_F(SafeAreaTest, TheFitCheckListsTheShownButtonsThatLeaveIt) {
    struct Case {
        const char* what;
        Vec2 at;
        float scale;
        bool shown;
        bool outside;
    };
    const Case cases[] = {
        {"in the middle", {360, 640}, 1, true, false},
        {"touching the notch's edge", {360, 1180 - 25}, 1, true, false},
        {"under the notch", {360, 1170}, 1, true, true},
        {"over the home bar", {360, 90}, 1, true, true},
        {"grown into the notch", {360, 1140}, 2, true, true},
        {"half off the left edge", {20, 640}, 1, true, true},
        {"hidden under the notch", {360, 1250}, 1, false, false},
        {"parked above the screen", {360, 1400}, 1, true, false},
    };
    ui::ButtonSet* set = ui::ButtonSet::create(stage);
    std::vector<const Node*> want;
    int tag = 1;
    for (const Case& c : cases) {
        Node* button = box(stage, {100, 50}, c.at);
        button->setScale(c.scale);
        button->setVisible(c.shown);
        button->setName(c.what);
        set->add(button, tag++);
        if (c.outside) want.push_back(button);
    }
    std::vector<const Node*> got = ui::buttonsOutsideSafeArea(stage);
    std::vector<std::string> names;
    for (const Node* n : got)
        names.push_back(n->getName());
    EXPECT_EQ(got, want) << ::testing::PrintToString(names);

    set->setVisible(false);
    EXPECT_TRUE(ui::buttonsOutsideSafeArea(stage).empty());
}

// A drag area's box takes touches even hidden, so hidden ones count; one over the whole screen
// is the playfield's catch-all, not a control.
TEST_F(SafeAreaTest, TheFitCheckListsTheDragAreasThatLeaveIt) {
    struct Case {
        const char* what;
        Size size;
        Vec2 at;
        bool shown;
        bool outside;
    };
    const Case cases[] = {
        {"a lane in the middle", {200, 100}, {360, 640}, true, false},
        {"a lane over the home bar", {200, 100}, {360, 100}, true, true},
        {"a hidden lane over the home bar", {200, 100}, {360, 100}, false, true},
        {"a row under the notch", {700, 60}, {360, 1200}, true, true},
        {"a carousel parked below the screen", {700, 200}, {360, -300}, true, false},
        {"the whole screen", {720, 1280}, {360, 640}, true, false},
    };
    std::vector<const Node*> want;
    for (const Case& c : cases) {
        Node* area = box(stage, c.size, c.at);
        area->setVisible(c.shown);
        area->setName(c.what);
        ui::attachDragArea(area, {});
        if (c.outside) want.push_back(area);
    }
    box(stage, {200, 100}, {360, 100})->setName("no drag area over the home bar");
    std::vector<const Node*> got = ui::dragAreasOutsideSafeArea(stage);
    std::vector<std::string> names;
    for (const Node* n : got)
        names.push_back(n->getName());
    EXPECT_EQ(got, want) << ::testing::PrintToString(names);
}

}  // namespace
