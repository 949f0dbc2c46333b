// The tutorial's panels, hands and texts at every screen size the game supports, in every
// language of the desktop host: each step points at its own lanes, the icons stand in their
// panels' slots, and the summary's rules and rows stay whole and clear of the counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "game/roundend/RoundEndScreens.h"
#include "game/ui/HitTest.h"
#include "tests/game/roundend/FitCases.h"
#include "tests/game/roundend/TutorialFixture.h"

using namespace eng;

namespace {

using fit::describe;
using fit::inside;
using fit::kSlack;
using fit::overlap;

class TutorialFitTest : public TutorialTest, public ::testing::WithParamInterface<fit::Case> {
  protected:
    TutorialFitTest() : TutorialTest(GetParam().frame) {}
    void SetUp() override { startTutorial(Videos::None, GetParam().lang); }
    Rect screen() const { return {Vec2::ZERO, scene()->playfield.visibleSize}; }
    float laneX(int lane) const { return scene()->lanes.homePosition[static_cast<size_t>(lane)].x; }

    // The three things a panel of the "+ =" kind holds stand in its three slots: left of the
    // plus, between plus and equals, right of the equals, on the bubble's body.
    void expectInSlots(const Node* panel, const std::array<Node*, 3>& items) {
        const Rect p = ui::worldBox(panel);
        // The panel's art: the plus at 0.325 of its width, the equals at 0.675; the bubble's
        // body is its upper 200 of 260 rows.
        const float slots[3] = {0.15f, 0.5f, 0.85f};
        const float bodyBottom = p.getMinY() + 60.0f / 260.0f * p.size.height;
        const float bodyMiddle = 0.5f * (bodyBottom + p.getMaxY());
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k));
            ASSERT_NE(items[k], nullptr);
            const Rect item = ui::worldBox(items[k]);
            EXPECT_NEAR(item.getMidX(), p.getMinX() + slots[k] * p.size.width, 0.05f * p.size.width)
                << "panel " << describe(p) << ", item " << describe(item);
            EXPECT_NEAR(item.getMidY(), bodyMiddle, 0.1f * p.size.height)
                << "panel " << describe(p) << ", item " << describe(item);
            EXPECT_GE(item.getMinX(), p.getMinX() - kSlack);
            EXPECT_LE(item.getMaxX(), p.getMaxX() + kSlack);
        }
    }
};

TEST_P(TutorialFitTest, TheTapStepsPointAtTheirOwnLanes) {
    const TutorialScreen& t = tute();
    ASSERT_EQ(t.tuteHands.size(), 3u);
    for (int lane = 0; lane < 3; ++lane) {
        SCOPED_TRACE(lane);
        const size_t i = static_cast<size_t>(lane);
        const HSAsteroid* asteroid = scene()->lanes.asteroids[i];
        const Rect panel = ui::worldBox(t.tutePanels[i]);
        EXPECT_NEAR(asteroid->getPositionX(), laneX(lane), 1.0f);
        EXPECT_NEAR(panel.getMidX(), laneX(lane), 1.0f);
        EXPECT_NEAR(t.tuteHands[i]->getPositionX(), laneX(lane), 1.0f);
        EXPECT_GE(panel.getMinY(), asteroid->getPositionY()) << "the panel stands over it";
        const Rect icon = ui::worldBox(t.tuteIcons[i]);
        EXPECT_TRUE(icon.getMinX() > panel.getMinX() && icon.getMaxX() < panel.getMaxX() &&
                    panel.containsPoint({icon.getMidX(), icon.getMidY()}))
            << "icon " << describe(icon) << ", panel " << describe(panel);
        EXPECT_TRUE(inside(panel, screen()));
    }
    playToStep(1);
    // The covered pair is in the middle lane, and so is the one hand still up.
    for (const HSAsteroid* a : scene()->lanes.asteroids)
        EXPECT_NEAR(a->getPositionX(), laneX(1), 1.0f);
    EXPECT_TRUE(t.tuteHands[1]->isVisible());
    EXPECT_NEAR(t.tuteHands[1]->getPositionX(), laneX(1), 1.0f);
    EXPECT_TRUE(inside(ui::worldBox(t.tutePanels[1]), screen()));
}

TEST_P(TutorialFitTest, EachMixShowsItsSumInThePanelsSlotsBesideItsAsteroid) {
    for (int step = 2; step <= 4; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        playToStep(step);
        const TutorialScreen& t = tute();
        const size_t mix = static_cast<size_t>(step - 2);
        ASSERT_EQ(scene()->lanes.asteroids.size(), 1u);
        const Rect asteroid = ui::worldBox(scene()->lanes.asteroids[0]);
        EXPECT_NEAR(scene()->lanes.asteroids[0]->getPositionX(), laneX(kMixOver[mix]), 1.0f);
        // The hand drags from the rocket to pick up to the lane to mix with, over and over.
        float minX = 1e9f, maxX = -1e9f;
        for (int frame = 0; frame < 60 * 3; ++frame) {
            driver.step();
            const SkeletonAnimation* hand = t.tuteHands[0];
            if (!hand->isVisible() || hand->getOpacity() < 255) continue;
            minX = std::min(minX, hand->getPositionX());
            maxX = std::max(maxX, hand->getPositionX());
        }
        const float from = laneX(kMixFrom[mix]), over = laneX(kMixOver[mix]);
        EXPECT_NEAR(minX, std::min(from, over), 1.0f);
        EXPECT_NEAR(maxX, std::max(from, over), 1.0f);
        const Rect panel = ui::worldBox(t.tutePanels[0]);
        EXPECT_TRUE(inside(panel, screen())) << describe(panel);
        // The bubble's tail (the lowest fifth of the art) may touch the asteroid it points at.
        const float tip = 0.2f * panel.size.height;
        const Rect body(panel.getMinX(), panel.getMinY() + tip, panel.size.width,
                        panel.size.height - tip);
        EXPECT_FALSE(overlap(body, asteroid))
            << "panel " << describe(panel) << ", asteroid " << describe(asteroid);
        expectInSlots(t.tutePanels[0], {t.tuteIcons[0], t.tuteIcons[1], t.tuteIcons[2]});
    }
}

TEST_P(TutorialFitTest, TheSummaryRowsAndRulesStayWholeAndClearOfTheCounters) {
    playToStep(5);
    driver.advance(5.0f);  // the tick and its hand are up
    const TutorialScreen& t = tute();
    GameScene* s = scene();
    ASSERT_NE(t.tick, nullptr);
    const Rect tick = ui::worldBox(t.tick);
    EXPECT_TRUE(inside(tick, screen()));
    std::vector<Rect> counters{ui::worldBox(s->hud.coinIcon)};
    for (const SkeletonAnimation* digit : s->hud.scoreTabs)
        counters.push_back(ui::worldBox(digit));
    for (const SkeletonAnimation* digit : s->hud.coinTabs)
        counters.push_back(ui::worldBox(digit));

    std::vector<std::pair<std::string, Rect>> parts;
    for (size_t row = 0; row < 2; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        expectInSlots(t.tutePanels[row], t.summaryRows[row]);
        parts.emplace_back("panel " + std::to_string(row), ui::worldBox(t.tutePanels[row]));
        const Label* rule = t.summaryRules[row];
        ASSERT_NE(rule, nullptr);
        ASSERT_FALSE(rule->getString().empty());
        parts.emplace_back("rule " + std::to_string(row), ui::worldBox(rule));
    }
    EXPECT_NEAR(t.summaryRules[0]->getScale(), t.summaryRules[1]->getScale(), 1e-4f)
        << "both rules are set at one size";
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto& [name, box] = parts[i];
        SCOPED_TRACE(name + " " + describe(box));
        EXPECT_TRUE(inside(box, screen()));
        EXPECT_LE(box.size.width, 0.9f * screen().size.width + kSlack);
        EXPECT_FALSE(overlap(box, tick)) << "tick " << describe(tick);
        for (const Rect& counter : counters)
            EXPECT_FALSE(overlap(box, counter)) << "counter " << describe(counter);
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(box, parts[j].second))
                << parts[j].first << " " << describe(parts[j].second);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySizeAndLanguage, TutorialFitTest,
                         ::testing::ValuesIn(fit::everySizeAndLanguage()), fit::caseName);

}  // namespace
