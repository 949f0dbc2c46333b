// The tutorial round played by touches, as a new player plays it: each step advances only on
// what it teaches, and the tick starts a normal round.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/skeleton/SkeletonAnimation.h"
#include "game/gameplay/GameColours.h"
#include "tests/game/roundend/TutorialFixture.h"

using namespace eng;

namespace {

class TutorialScreenTest : public TutorialTest {
  protected:
    size_t asteroidsLeft() const { return scene()->asteroids.size(); }
};

TEST_F(TutorialScreenTest, APlayerPlaysTheWholeTutorialByTouchesAndThenANormalRound) {
    startTutorial();
    GameScene* s = scene();
    EXPECT_EQ(s->laneColour, (std::array<int, 3>{0, 1, 2}));
    ASSERT_EQ(asteroidsLeft(), 3u);

    // Step 0: every lane once; a second touch in a lane is refused.
    tapLane(0);
    EXPECT_EQ(asteroidsLeft(), 2u);
    EXPECT_FALSE(tute().tutePanels[0]->isVisible());
    tapLane(0);
    EXPECT_EQ(tute().tuteTouches[0], 1);
    EXPECT_EQ(s->rocketsInLane[0], 0) << "a refused touch launched a rocket";
    tapLane(2);
    driver.advance(2.0f);
    EXPECT_EQ(tute().tutorialStep, 0) << "step 0 needs all three asteroids";
    tapLane(1);
    driver.advance(0.5f);
    ASSERT_EQ(tute().tutorialStep, 1);

    // Step 1: the middle lane's pair, the large one first.
    ASSERT_EQ(asteroidsLeft(), 2u);
    const HSAsteroid* plain = s->asteroids[1];
    EXPECT_EQ(plain->value, 20);
    tapLane(1);
    ASSERT_EQ(asteroidsLeft(), 1u);
    EXPECT_EQ(s->asteroids[0], plain) << "the large asteroid goes first";
    EXPECT_EQ(tute().tutorialStep, 1);
    tapLane(1);
    driver.advance(0.5f);
    ASSERT_EQ(tute().tutorialStep, 2);
    // Every lane has its rocket back for the mixes.
    for (int lane = 0; lane < 3; ++lane)
        EXPECT_TRUE(s->bottomRocket[static_cast<size_t>(lane)]->isVisible()) << lane;

    // The hand's demonstration loops between the same two lanes.
    {
        float minX = 1e9f, maxX = -1e9f;
        int shows = 0;
        bool wasVisible = false;
        for (int frame = 0; frame < 60 * 8; ++frame) {
            driver.step();
            SkeletonAnimation* hand = tute().tuteHands[0];
            if (hand->isVisible() && !wasVisible) {
                ++shows;
                EXPECT_NEAR(hand->getPositionX(), s->homePosition[1].x, 1.0f);
            }
            wasVisible = hand->isVisible();
            if (wasVisible && hand->getOpacity() == 255) {
                minX = std::min(minX, hand->getPositionX());
                maxX = std::max(maxX, hand->getPositionX());
            }
        }
        EXPECT_GE(shows, 2);
        EXPECT_NEAR(minX, s->homePosition[0].x, 1.0f);
        EXPECT_NEAR(maxX, s->homePosition[1].x, 1.0f);
    }

    // Steps 2 to 4: only the taught mix into the taught lane counts.
    struct Mix {
        int step, wrongFrom, wrongOver, from, over;
    } mixes[] = {{2, 2, 0, 1, 0}, {3, 0, 1, 2, 1}, {4, 1, 2, 0, 2}};
    for (const Mix& m : mixes) {
        SCOPED_TRACE(m.step);
        ASSERT_EQ(tute().tutorialStep, m.step);
        ASSERT_EQ(asteroidsLeft(), 1u);
        dragLane(m.wrongFrom, m.wrongOver);
        EXPECT_EQ(asteroidsLeft(), 1u);
        EXPECT_EQ(tute().tutorialStep, m.step);
        driver.drag(rocketAt(m.from),
                    scene()->colourPanel[static_cast<size_t>(m.over)]->getPosition(), 12);
        for (int frame = 0; frame < 60 * 6 && tute().tutorialStep == m.step; ++frame)
            driver.step();
        EXPECT_EQ(tute().tutorialStep, m.step + 1);
    }
    ASSERT_EQ(tute().tutorialStep, 5);

    // The tick: nothing before it is fully shown, nothing for a tap elsewhere.
    Sprite* tick = tute().tick;
    ASSERT_NE(tick, nullptr);
    driver.tap(tick->getPosition());
    driver.advance(1.5f);
    driver.tap(tick->getPosition());  // still fading in
    driver.advance(0.5f);
    driver.tap({0.5f * s->visibleSize.width, 0.5f * s->visibleSize.height});
    EXPECT_EQ(scene(), s);
    EXPECT_TRUE(app.tutorialActive);
    driver.advance(2.6f);
    EXPECT_NE(s->tuteHandOverlay, nullptr) << "a hand points at the tick";
    host->clearCalls();
    driver.tap(tick->getPosition());
    driver.tap(tick->getPosition());
    driver.advance(0.5f);
    size_t ends = 0;
    for (const auto& call : host->calls())
        ends += call.name == "logFIRtutorialEnd";
    EXPECT_EQ(ends, 1u);
    GameScene* next = scene();
    ASSERT_NE(next, s);
    EXPECT_FALSE(app.tutorialActive);
    EXPECT_EQ(next->laneColour, (std::array<int, 3>{0, 1, 2}));
    driver.advance(5.0f);
    EXPECT_EQ(next->phase, 1) << "a normal round with its countdown";
    EXPECT_EQ(next->tutorialScreen.tutorialStep, -1);
}

// Touches anywhere and the back key at every step never crash and never stall the tutorial.
TEST_F(TutorialScreenTest, StrayTouchesAndKeysNeverStallIt) {
    startTutorial();
    GameScene* s = scene();
    const Size v = s->visibleSize;
    auto noise = [&] {
        for (float fx : {0.1f, 0.5f, 0.9f})
            for (float fy : {0.05f, 0.5f, 0.95f})
                driver.tap({fx * v.width, fy * v.height});
        driver.key(KeyCode::BACK);
        driver.key(KeyCode::MENU);
        driver.advance(2.0f);
    };
    noise();
    for (int lane : {0, 1, 2})
        tapLane(lane);
    driver.advance(0.5f);
    noise();
    ASSERT_EQ(tute().tutorialStep, 1);
    tapLane(1);
    tapLane(1);
    driver.advance(0.5f);
    noise();
    ASSERT_EQ(tute().tutorialStep, 2);
    EXPECT_FALSE(s->paused);
    EXPECT_EQ(scene(), s);
}

}  // namespace
