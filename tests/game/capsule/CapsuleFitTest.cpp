// The machine, the counter and the buttons fit every screen shape the game runs on: all on
// screen, none over another, the machine between the counter and the buttons.
#include "tests/game/capsule/CapsuleFixture.h"

using namespace eng;

namespace {

struct Shape {
    const char* name;
    Size frame;
};

class CapsuleFit : public CapsuleTest, public ::testing::WithParamInterface<Shape> {
  protected:
    CapsuleFit() : CapsuleTest(GetParam().frame) {}
    static bool inside(const Rect& r, const Size& win) {
        return r.getMinX() >= -0.5f && r.getMinY() >= -0.5f && r.getMaxX() <= win.width + 0.5f &&
               r.getMaxY() <= win.height + 0.5f;
    }
    static bool apart(const Rect& a, const Rect& b) { return !a.intersectsRect(b); }
};

TEST_P(CapsuleFit, MachineCounterAndButtonsShareTheScreen) {
    ownAllBut({19});
    setCoins(4000);
    GachaScene* s = enter();
    pay();
    waitOutDraw();  // the play button is up too
    const Size win = Director::getInstance()->getWinSize();
    const Rect machine = ui::worldBox(s->machine);
    const Rect icon = ui::worldBox(s->coinIcon);
    Rect counter = icon;
    for (SkeletonAnimation* d : s->coinDigits)
        counter = counter.unionWithRect(ui::worldBox(d));
    const Rect pay = ui::worldBox(s->payButton), back = ui::worldBox(s->backButton),
               play = ui::worldBox(s->playButton);

    for (const Rect& r : {machine, counter, pay, back, play})
        EXPECT_TRUE(inside(r, win))
            << r.origin.x << "," << r.origin.y << " " << r.size.width << "x" << r.size.height;
    EXPECT_TRUE(apart(back, pay));
    EXPECT_TRUE(apart(pay, play));
    EXPECT_GE(counter.getMinY(), machine.getMaxY()) << "the counter clears the machine";
    for (const Rect& b : {pay, back, play})
        EXPECT_LE(b.getMaxY(), machine.getMinY() + 0.5f) << "the buttons clear the machine";
    // Each digit stands beside the last, the icon at their left, all on one line.
    for (size_t i = 0; i + 1 < s->coinDigits.size(); ++i) {
        EXPECT_LE(ui::worldBox(s->coinDigits[i + 1]).getMaxX(),
                  ui::worldBox(s->coinDigits[i]).getMinX() + 0.5f);
    }
    EXPECT_LE(icon.getMaxX(), ui::worldBox(s->coinDigits[5]).getMinX() + 0.5f);
    EXPECT_NEAR(icon.getMidY(), ui::worldBox(s->coinDigits[0]).getMidY(), 0.5f);
    // The banner's text fits on its bar.
    Node* label = named("bannerLabel");
    Node* bar = named("banner");
    ASSERT_TRUE(label && bar);
    EXPECT_TRUE(inside(ui::worldBox(label), win));
    EXPECT_LE(ui::worldBox(label).size.height, ui::worldBox(bar).size.height);
}

TEST_P(CapsuleFit, TheCompletedCollectionsTextClearsTheBackButton) {
    ownAllBut({});
    GachaScene* s = enter();
    ASSERT_TRUE(s->completeLabel->isVisible());
    const Size win = Director::getInstance()->getWinSize();
    const Rect label = ui::worldBox(s->completeLabel);
    EXPECT_TRUE(inside(label, win));
    EXPECT_TRUE(apart(label, ui::worldBox(s->backButton)));
}

TEST_P(CapsuleFit, TheNoticeAndItsCloseButtonStayOnScreen) {
    setCoins(10);
    GachaScene* s = enter();
    pay();
    driver.advance(1.0f);
    ASSERT_TRUE(s->noticeOpen);
    const Size win = Director::getInstance()->getWinSize();
    for (const char* name : {"noticeLabel", "noticeClose"}) {
        ASSERT_NE(named(name), nullptr) << name;
        EXPECT_TRUE(inside(ui::worldBox(named(name)), win)) << name;
    }
    EXPECT_TRUE(apart(ui::worldBox(named("noticeLabel")), ui::worldBox(named("noticeClose"))));
}

const Shape kShapes[] = {
    {"large_phone", {1080, 1920}}, {"hd_phone", {720, 1280}}, {"tall_phone", {1125, 2436}},
    {"tablet_hd", {1536, 2048}},   {"tablet", {768, 1024}},   {"wide_phone", {480, 800}},
    {"small_phone", {320, 480}},
};
INSTANTIATE_TEST_SUITE_P(EveryShape, CapsuleFit, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
