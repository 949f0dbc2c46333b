#include "game/ui/ScrollList.h"

#include <vector>

#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Touch.h"
#include "game/ui/ButtonSet.h"
#include "tests/game/ui/KitFixture.h"

using namespace eng;

namespace {

// A 720 x 1280 screen; the list shows its rows between heights 200 and 1100 (900 points).
class ScrollListTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        list = ui::ScrollList::create(stage, 1100, 200);
    }
    Node* addRow(float height) {
        Node* row = Node::create();
        row->setContentSize({720, height});
        list->addRow(row);
        return row;
    }
    // The row's bottom on the screen.
    static float bottomOf(const Node* row) { return ui::worldBox(row).getMinY(); }
    void drag(float fromY, float toY) {
        driver.drag({360, fromY}, {360, toY});
        driver.step();
    }

    ui::ScrollList* list = nullptr;
};

TEST_F(ScrollListTest, RowsStackTopDownInTheOrderAdded) {
    Node* a = addRow(100);
    Node* b = addRow(250);
    Node* c = addRow(50);
    EXPECT_FLOAT_EQ(ui::worldBox(a).getMaxY(), 1100);
    EXPECT_FLOAT_EQ(bottomOf(a), 1000);
    EXPECT_FLOAT_EQ(bottomOf(b), 750);
    EXPECT_FLOAT_EQ(bottomOf(c), 700);
    EXPECT_FLOAT_EQ(list->contentHeight(), 400);
    EXPECT_EQ(list->rows(), (std::vector<Node*>{a, b, c}));
}

// A drag anywhere moves the rows with the finger, never further than the list reaches.
TEST_F(ScrollListTest, ADragScrollsALongListWithinItsEnds) {
    std::vector<Node*> rows;
    for (int i = 0; i < 15; ++i)
        rows.push_back(addRow(100));  // 1500 points in a band of 900
    ASSERT_FLOAT_EQ(list->maxScroll(), 600);

    struct Step {
        float from, to;
        float scroll;  // afterwards
    };
    const Step steps[] = {
        {400, 650, 250},   // up by 250
        {900, 800, 150},   // back down by 100
        {300, 1200, 600},  // past the end: the last row stops at the band's bottom
        {1200, 100, 0},    // past the start: the first row stops at the band's top
    };
    for (const Step& s : steps) {
        drag(s.from, s.to);
        EXPECT_FLOAT_EQ(list->scroll(), s.scroll) << s.from << " -> " << s.to;
    }
    drag(300, 1200);
    EXPECT_FLOAT_EQ(bottomOf(rows.back()), 200);
}

TEST_F(ScrollListTest, AListThatFitsItsBandDoesNotMove) {
    addRow(400);
    addRow(400);
    drag(300, 900);
    EXPECT_FLOAT_EQ(list->scroll(), 0);
    EXPECT_FLOAT_EQ(list->maxScroll(), 0);
}

// Rows outside the band, or cut by the screen's edge, are not drawn.
TEST_F(ScrollListTest, OnlyRowsInTheBandAndOnTheScreenAreShown) {
    std::vector<Node*> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back(addRow(300));  // bottoms at 800, 500, 200, -100, ..., -1300
    auto shown = [&] {
        std::vector<int> s;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->isVisible()) s.push_back(static_cast<int>(i));
        return s;
    };
    struct Case {
        float scroll;
        std::vector<int> shown;
        const char* why;
    };
    const Case cases[] = {
        {0, {0, 1, 2}, "row 3 spans -100..200, under the band"},
        {50, {0, 1, 2}, "row 3 reaches into the band but is cut by the screen's bottom"},
        {100, {0, 1, 2, 3}, "row 3 now spans 0..300"},
        {400, {1, 2, 3, 4}, "row 0 spans 1200..1500: above the band; row 4 spans 0..300"},
        {200, {1, 2, 3}, "row 0 spans 1000..1300: cut by the top edge; row 4 is cut below"},
    };
    for (const Case& c : cases) {
        list->scrollTo(c.scroll);
        EXPECT_EQ(shown(), c.shown) << c.why;
    }
}

// The list hears touches without swallowing them, and yields to a button in front of it.
TEST_F(ScrollListTest, ButtonsInFrontKeepTheirTouchesAndTouchesReachTheRows) {
    for (int i = 0; i < 15; ++i)
        addRow(100);
    Node* row = list->rows()[3];
    int rowHeard = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++rowHeard;
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          row);
    std::vector<int> pressed;
    Node* button = box(stage, {200, 100}, {360, 100});
    ui::ButtonSet::create(stage, 10)->add(button, 7).onPress([&](int t) { pressed.push_back(t); });

    drag(100, 700);  // starts on the button
    EXPECT_EQ(pressed, std::vector<int>{7});
    EXPECT_FLOAT_EQ(list->scroll(), 0);

    drag(650, 900);  // starts on row 3
    EXPECT_EQ(rowHeard, 1);
    EXPECT_FLOAT_EQ(list->scroll(), 250);
}

TEST_F(ScrollListTest, ASecondFingerDoesNotTakeOverTheDrag) {
    for (int i = 0; i < 15; ++i)
        addRow(100);
    driver.touchDown({360, 400}, 0);
    driver.touchDown({100, 400}, 1);
    driver.touchMove({100, 900}, 1);
    driver.touchMove({360, 500}, 0);
    driver.step();
    EXPECT_FLOAT_EQ(list->scroll(), 100);
    driver.touchUp({360, 500}, 0);
    driver.touchUp({100, 900}, 1);
}

TEST_F(ScrollListTest, ClearingKeepsTheOffsetHeldToTheNewRows) {
    for (int i = 0; i < 15; ++i)
        addRow(100);
    list->scrollTo(500);
    list->clearRows();
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(list->content()->getChildrenCount(), 0u);
    for (int i = 0; i < 11; ++i)
        addRow(100);  // 1100 points: 200 to scroll
    list->scrollTo(list->scroll());
    EXPECT_FLOAT_EQ(list->scroll(), 200);
}

}  // namespace
