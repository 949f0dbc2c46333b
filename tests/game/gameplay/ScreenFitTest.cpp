// What the round shows stays whole at every screen size the game supports: the pause panel
// holds its title and buttons, the coin icon clears the score digits, score tags stay on the
// screen, and a shaking screen never shows past its white ground.
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "game/host/CrossPlat.h"
#include "game/ui/HitTest.h"
#include "tests/game/gameplay/RoundFixture.h"

using namespace eng;

namespace {

// One screen to run the suite at. The name ends up in the generated test names, so it must be
// unique and hold only characters googletest accepts there, which rules out spaces and hyphens.
struct ScreenSize {
    const char* name;
    Size frame;
};

// Height over width runs from about 1.33 on the tablets (1024 / 768) to about 2.17 on TallPhone
// (2436 / 1125), so a layout is tried both short and tall.
const ScreenSize kSizes[] = {
    {"LargePhone", {1080, 1920}}, {"HdPhone", {720, 1280}}, {"TallPhone", {1125, 2436}},
    {"TabletHd", {1536, 2048}},   {"Tablet", {768, 1024}},  {"WidePhone", {480, 800}},
    {"SmallPhone", {320, 480}},
};

constexpr float kSlack = 0.5f;  // points: rounding of scales and positions

// Runs a real round at the frame size of the current parameter. The tests call start() first,
// because screen() reads the running scene.
class ScreenFitTest : public RoundTest, public ::testing::WithParamInterface<ScreenSize> {
  protected:
    // googletest sets the parameter before it builds the fixture, so GetParam() can already size
    // the driver here. The host answers each string lookup with the key itself, so text needs no
    // translation table.
    ScreenFitTest() : RoundTest(GetParam().frame) {
        host.add(CrossPlat::kActivityClass, "getLocalisedString",
                 "(Ljava/lang/String;)Ljava/lang/String;", [](std::string key) { return key; });
    }
    Rect screen() const { return {Vec2::ZERO, scene()->playfield.visibleSize}; }
    // Edges may overshoot by kSlack: against an outer range of 0 to 720, -0.4 passes and -0.6
    // fails. An empty box within the range passes too, so a test that relies on this should also
    // check that the box has a size.
    static bool inside(const Rect& inner, const Rect& outer) {
        return inner.getMinX() >= outer.getMinX() - kSlack &&
               inner.getMaxX() <= outer.getMaxX() + kSlack &&
               inner.getMinY() >= outer.getMinY() - kSlack &&
               inner.getMaxY() <= outer.getMaxY() + kSlack;
    }
};

TEST_P(ScreenFitTest, ThePausePanelHoldsItsTitleAndButtonsBetweenItsBars) {
    start();
    GameScene* s = scene();
    s->pauseGame();
    ASSERT_TRUE(s->pauseScreen.pausePanel->isVisible());
    const Node* buttons[] = {s->pauseScreen.resumeButton, s->pauseScreen.restartButton,
                             s->pauseScreen.quitButton};
    const Label* title = nullptr;
    Rect lowerBar, upperBar;
    bool anyBar = false;
    // The bars have no field of their own, so they are picked out as the panel's direct sprite
    // children that are not buttons. The lowest and highest centres win, and the first bar found
    // seeds both.
    for (const Node* child : s->pauseScreen.pausePanel->getChildren()) {
        if (auto* label = dynamic_cast<const Label*>(child)) title = label;
        bool isButton = child == buttons[0] || child == buttons[1] || child == buttons[2];
        if (isButton || std::string(child->getDescription()) != "Sprite") continue;
        Rect bar = ui::worldBox(child);
        if (!anyBar || bar.getMidY() < lowerBar.getMidY()) lowerBar = bar;
        if (!anyBar || bar.getMidY() > upperBar.getMidY()) upperBar = bar;
        anyBar = true;
    }
    ASSERT_TRUE(anyBar);
    ASSERT_NE(title, nullptr);
    // A title with no height would fit anywhere and prove nothing.
    ASSERT_GT(ui::worldBox(title).size.height, 0);
    EXPECT_TRUE(inside(lowerBar, screen()));
    EXPECT_TRUE(inside(upperBar, screen()));
    // The free room spans the full screen width, from the lower bar's top edge to the upper bar's
    // bottom edge.
    const Rect between(0, lowerBar.getMaxY(), screen().size.width,
                       upperBar.getMinY() - lowerBar.getMaxY());
    for (const Node* n : {buttons[0], buttons[1], buttons[2], static_cast<const Node*>(title)}) {
        SCOPED_TRACE(n == title ? "title" : "button");
        EXPECT_TRUE(inside(ui::worldBox(n), between))
            << "box y " << ui::worldBox(n).getMinY() << ".." << ui::worldBox(n).getMaxY()
            << ", room " << between.getMinY() << ".." << between.getMaxY();
    }
}

TEST_P(ScreenFitTest, TheCoinIconClearsTheScoreDigits) {
    start();
    GameScene* s = scene();
    const Rect icon = ui::worldBox(s->hud.coinIcon);
    EXPECT_TRUE(inside(icon, screen()));
    for (const SkeletonAnimation* digit : s->hud.scoreTabs) {
        EXPECT_FALSE(ui::worldBox(digit).intersectsRect(icon));
        EXPECT_TRUE(inside(ui::worldBox(digit), screen()));
    }
    for (const SkeletonAnimation* digit : s->hud.coinTabs)
        EXPECT_TRUE(inside(ui::worldBox(digit), screen()));
}

TEST_P(ScreenFitTest, ScoreTagsOverEveryLaneStayOnTheScreen) {
    start();
    GameScene* s = scene();
    for (const char* text : {"+10", "+20", "+50"}) {
        for (int lane = 0; lane < 3; ++lane) {
            SCOPED_TRACE(std::string(text) + " lane " + std::to_string(lane));
            s->playScoreTag(text, {rocketHome(lane).x, 0.5f * s->playfield.visibleSize.height});
            // Takes the slot just before scoreTagIndex, wrapping round. Adding the size first
            // keeps the remainder from going negative: with 4 slots and index 0, (0 + 4 - 1) % 4
            // gives slot 3.
            const SkeletonAnimation* tag = s->hud.scoreTags[static_cast<size_t>(
                (s->hud.scoreTagIndex + static_cast<int>(s->hud.scoreTags.size()) - 1) %
                static_cast<int>(s->hud.scoreTags.size()))];
            // Guards against a tag that never shows, whose empty box could pass both edge checks.
            float widest = 0;
            for (int frame = 0; frame < 60; ++frame) {
                driver.step();
                Rect box = ui::worldBox(tag);
                widest = std::max(widest, box.size.width);
                ASSERT_GE(box.getMinX(), -kSlack) << "frame " << frame;
                ASSERT_LE(box.getMaxX(), s->playfield.visibleSize.width + kSlack)
                    << "frame " << frame;
            }
            EXPECT_GT(widest, 0);
        }
    }
}

TEST_P(ScreenFitTest, AShakingScreenStaysOnItsWhiteGround) {
    start();
    GameScene* s = scene();
    s->beginScreenShake(60);
    bool moved = false;
    // One step more than the 60 asked for, so the last check finds the scene back at its origin.
    for (int frame = 0; frame < 61; ++frame) {
        driver.step();
        moved |= s->getPosition() != Vec2::ZERO;
        // The backdrop's world box moves with the scene while screen() stays fixed, so the
        // backdrop must overhang the screen by at least the shake's reach, less kSlack.
        ASSERT_TRUE(inside(screen(), ui::worldBox(s->playfield.screenBackdrop)))
            << "frame " << frame;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(s->getPosition(), Vec2::ZERO);
}

// Each of the four tests runs once per size, 28 in all.
INSTANTIATE_TEST_SUITE_P(EverySize, ScreenFitTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
