// The tutorial round played by touches, as a new player plays it: each step advances only on
// what it teaches, and the tick starts a normal round.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/HostCallbacks.h"
#include "game/gameplay/GameColours.h"
#include "game/host/CrossPlat.h"
#include "game/roundend/RoundEndScreens.h"
#include "tests/game/roundend/TutorialFixture.h"

using namespace eng;

namespace {

class TutorialScreenTest : public TutorialTest {
  protected:
    size_t asteroidsLeft() const { return scene()->lanes.asteroids.size(); }
};

TEST_F(TutorialScreenTest, APlayerPlaysTheWholeTutorialByTouchesAndThenANormalRound) {
    startTutorial();
    GameScene* s = scene();
    EXPECT_EQ(s->lanes.laneColour, (std::array<int, 3>{0, 1, 2}));
    ASSERT_EQ(asteroidsLeft(), 3u);

    // Step 0: every lane once; a second touch in a lane is refused.
    tapLane(0);
    EXPECT_EQ(asteroidsLeft(), 2u);
    EXPECT_FALSE(tute().tutePanels[0]->isVisible());
    tapLane(0);
    EXPECT_EQ(tute().tuteTouches[0], 1);
    EXPECT_EQ(s->lanes.rocketsInLane[0], 0) << "a refused touch launched a rocket";
    tapLane(2);
    driver.advance(2.0f);
    EXPECT_EQ(tute().tutorialStep, 0) << "step 0 needs all three asteroids";
    tapLane(1);
    driver.advance(0.5f);
    ASSERT_EQ(tute().tutorialStep, 1);

    // Step 1: the middle lane's pair, the large one first.
    ASSERT_EQ(asteroidsLeft(), 2u);
    const HSAsteroid* plain = s->lanes.asteroids[1];
    EXPECT_EQ(plain->value, 20);
    tapLane(1);
    ASSERT_EQ(asteroidsLeft(), 1u);
    EXPECT_EQ(s->lanes.asteroids[0], plain) << "the large asteroid goes first";
    EXPECT_EQ(tute().tutorialStep, 1);
    tapLane(1);
    driver.advance(0.5f);
    ASSERT_EQ(tute().tutorialStep, 2);
    // Every lane has its rocket back for the mixes.
    for (int lane = 0; lane < 3; ++lane)
        EXPECT_TRUE(s->lanes.bottomRocket[static_cast<size_t>(lane)]->isVisible()) << lane;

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
                EXPECT_NEAR(hand->getPositionX(), s->lanes.homePosition[1].x, 1.0f);
            }
            wasVisible = hand->isVisible();
            if (wasVisible && hand->getOpacity() == 255) {
                minX = std::min(minX, hand->getPositionX());
                maxX = std::max(maxX, hand->getPositionX());
            }
        }
        EXPECT_GE(shows, 2);
        EXPECT_NEAR(minX, s->lanes.homePosition[0].x, 1.0f);
        EXPECT_NEAR(maxX, s->lanes.homePosition[1].x, 1.0f);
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
                    scene()->lanes.colourPanel[static_cast<size_t>(m.over)]->getPosition(), 12);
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
    driver.tap({0.5f * s->playfield.visibleSize.width, 0.5f * s->playfield.visibleSize.height});
    EXPECT_EQ(scene(), s);
    EXPECT_TRUE(app.tutorialActive);
    driver.advance(2.6f);
    EXPECT_NE(RoundEndScreens::of(*s).tutorialScreen.tuteHandOverlay, nullptr)
        << "a hand points at the tick";
    host->clearCalls();
    driver.tap(tick->getPosition());
    driver.tap(tick->getPosition());
    driver.advance(0.5f);
    size_t ends = 0;
    for (const auto& call : host->calls())
        ends += call.name == "logFIRtutorialEnd";
    EXPECT_EQ(ends, 1u);
    expectANormalRoundAfter(s);
}

// The round's layer follows the step on screen: the rockets are the player's from the first step
// on, in a mixing step only until its launch is made, and not under the summary.
TEST_F(TutorialScreenTest, TheRocketsAreThePlayersOnlyWhileTheStepHandsThemOver) {
    start();
    app.tutorialActive = true;
    eng::Director::getInstance()->replaceScene(GameScene::create());
    driver.step();
    EXPECT_FALSE(scene()->touchEnabled()) << "before the first step";
    driver.advance(1.5f);
    for (int step = 0; step <= 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(tute().tutorialStep, step);
        EXPECT_TRUE(scene()->touchEnabled());
        if (step < 2) {
            playStep();
            continue;
        }
        const size_t mix = static_cast<size_t>(step - 2);
        driver.drag(rocketAt(kMixFrom[mix]), panelOf(kMixOver[mix]), 12);
        EXPECT_FALSE(scene()->touchEnabled()) << "the taught launch is made";
        bool heldUntilTheNextStep = true;
        for (int frame = 0; frame < 60 * 6 && tute().tutorialStep == step; ++frame) {
            driver.step();
            if (tute().tutorialStep == step && scene()->touchEnabled())
                heldUntilTheNextStep = false;
        }
        EXPECT_TRUE(heldUntilTheNextStep);
        driver.advance(0.7f);
    }
    ASSERT_EQ(tute().tutorialStep, 5);
    EXPECT_FALSE(scene()->touchEnabled()) << "the summary";
}

// Touches anywhere (off the rockets and the tick), drags over the sky, and the back and menu keys
// at every step never crash, never move the tutorial on or back, and never stall it: it still
// plays to its end into a normal round.
TEST_F(TutorialScreenTest, StrayTouchesAndKeysAtEveryStepNeverStallIt) {
    for (int step = 0; step <= 5; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        startTutorial();
        playToStep(step);
        GameScene* s = scene();
        const Size v = s->playfield.visibleSize;
        const float rocketsTop =
            s->lanes.panelTop + s->playfield.referenceRocket->getBoundingBox().size.height;
        for (int round = 0; round < 3; ++round) {
            for (float fx : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
                for (float fy : {0.2f, 0.35f, 0.5f, 0.75f, 0.97f}) {
                    const Vec2 at(fx * v.width, fy * v.height);
                    if (at.y < rocketsTop) continue;
                    if (tute().tick && ui::worldBox(tute().tick).containsPoint(at)) continue;
                    driver.tap(at);
                }
            }
            driver.drag({0.1f * v.width, 0.9f * v.height}, {0.9f * v.width, 0.6f * v.height}, 8);
            driver.key(KeyCode::BACK);
            driver.key(KeyCode::MENU);
            driver.key(KeyCode::BACK);
            driver.advance(1.5f);
        }
        EXPECT_EQ(scene(), s);
        EXPECT_EQ(tute().tutorialStep, step);
        EXPECT_FALSE(s->pauseScreen.paused);
        EXPECT_EQ(s->ending.popupPanel, nullptr);
        finishTutorialIntoANormalRound();
    }
}

}  // namespace

namespace {

// Every node the tutorial shows the player at the moment: its panels, icons, hands, tick and
// the summary's texts and pictures.
std::vector<const Node*> tutorialGuidance(const GameScene& s) {
    const TutorialScreen& t = RoundEndScreens::of(s).tutorialScreen;
    std::vector<const Node*> nodes(t.tutePanels.begin(), t.tutePanels.end());
    nodes.insert(nodes.end(), t.tuteIcons.begin(), t.tuteIcons.end());
    nodes.insert(nodes.end(), t.tuteHands.begin(), t.tuteHands.end());
    nodes.push_back(t.tick);
    nodes.push_back(RoundEndScreens::of(s).tutorialScreen.tuteHandOverlay);
    nodes.insert(nodes.end(), t.summaryRules.begin(), t.summaryRules.end());
    for (const auto& row : t.summaryRows)
        nodes.insert(nodes.end(), row.begin(), row.end());
    std::vector<const Node*> shown;
    for (const Node* n : nodes)
        if (n && n->isVisible() && n->getParent() && n->getOpacity() > 0) shown.push_back(n);
    return shown;
}

// A round can still end in the tutorial (the host, a stray asteroid): at every step it ends as
// any round does, on the game-over screen with nothing of the tutorial left over it, and the
// next classic round is the tutorial again, played to its end.
TEST_F(TutorialScreenTest, ALostRoundAtAnyStepEndsCleanlyAndTheTutorialComesBack) {
    for (int step = 0; step <= 5; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        startTutorial();
        playToStep(step);
        if (step == 5) driver.advance(5.0f);
        GameScene* s = scene();
        const Vec2 tickAt = tute().tick ? tute().tick->getPosition() : Vec2::ZERO;
        giftJustClaimed();  // no guided flow on the game-over screen
        loseRound(s->round.score);
        driver.advance(10.0f);
        ASSERT_EQ(scene(), s);
        ASSERT_EQ(s->round.phase, 3);
        EXPECT_EQ(tute().tutorialStep, step) << "the tutorial went on after the round ended";
        EXPECT_TRUE(tutorialGuidance(*s).empty())
            << tutorialGuidance(*s).size() << " tutorial nodes still show";
        if (step == 5) {
            driver.tap(tickAt);
            driver.advance(1.0f);
            EXPECT_EQ(scene(), s) << "the summary's tick still ended the tutorial";
        }
        EXPECT_TRUE(app.tutorialActive);
        ASSERT_TRUE(tapTag(GameOverScreen::kPlayTag));
        driver.advance(1.5f);
        ASSERT_NE(scene(), s);
        ASSERT_EQ(tute().tutorialStep, 0) << "the next classic round is the tutorial again";
        finishTutorialIntoANormalRound();
        resetSave();
        app.tutorialActive = false;
    }
}

}  // namespace

namespace {

// The host's video callbacks at every step: asked-for rewards (twice over, as a host may send
// them), rewards nobody asked for, failures and videos closed with nothing else. The tutorial
// never stops or moves on for them, no popup opens over it, the wallet takes each asked-for
// reward once, and the tutorial still plays to its end into a normal round.
TEST_F(TutorialScreenTest, VideoCallbacksAtEveryStepNeverStallItNorPayTwice) {
    enum class Video { ExtraLife, Gift, Coins };
    enum class Outcome { RewardTwice, Unasked, Failure, Closed };
    struct Case {
        Video video;
        Outcome outcome;
        int credited;  // coins the wallet takes
        int late;      // in all, once the host has repeated the reward later
    } cases[] = {
        {Video::ExtraLife, Outcome::RewardTwice, 0, 0},
        {Video::Gift, Outcome::RewardTwice, 2000, 2000},
        {Video::Coins, Outcome::RewardTwice, 300, 300},
        {Video::Gift, Outcome::Unasked, 0, 0},
        {Video::Coins, Outcome::Unasked, 0, 0},
        {Video::ExtraLife, Outcome::Failure, 0, 0},
        {Video::Coins, Outcome::Failure, 0, 0},
        // Closed without a word: the video still counts as shown, and its late reward pays.
        {Video::Gift, Outcome::Closed, 0, 2000},
    };
    for (int step = 0; step <= 5; ++step) {
        for (const Case& c : cases) {
            SCOPED_TRACE("step " + std::to_string(step) + ", video " +
                         std::to_string(static_cast<int>(c.video)) + ", outcome " +
                         std::to_string(static_cast<int>(c.outcome)));
            startTutorial(Videos::None);
            resetSave();
            app.gift.lastGiftAmount = 2000;
            playToStep(step);
            GameScene* s = scene();
            const int phase = s->round.phase;
            if (c.outcome != Outcome::Unasked) {
                // As a screen asks for one: the hourglass goes up until the host answers.
                if (c.video == Video::ExtraLife) CrossPlat::showRVExtraLife();
                if (c.video == Video::Gift) CrossPlat::showRVGift();
                if (c.video == Video::Coins) CrossPlat::showRVCoins();
            }
            auto reward = [&] {
                if (c.video == Video::ExtraLife) HostCallbacks::rewardExtraLife();
                if (c.video == Video::Gift) HostCallbacks::rewardGift();
                if (c.video == Video::Coins) HostCallbacks::rewardCoins(300);
            };
            if (c.outcome == Outcome::RewardTwice || c.outcome == Outcome::Unasked) {
                reward();
                reward();
            } else if (c.outcome == Outcome::Failure) {
                HostCallbacks::videoFailed();
                HostCallbacks::removeHourglass();
            } else {
                HostCallbacks::removeHourglass();
            }
            driver.advance(1.0f);
            ASSERT_EQ(scene(), s) << "the tutorial round was replaced";
            EXPECT_EQ(tute().tutorialStep, step);
            EXPECT_FALSE(app.hasHourglass());
            EXPECT_EQ(s->ending.popupPanel, nullptr);
            EXPECT_EQ(s->round.phase, phase);
            EXPECT_EQ(app.carriedScore, 0);
            EXPECT_EQ(app.getCoinTotal(), c.credited);
            reward();
            driver.advance(1.0f);
            EXPECT_EQ(app.getCoinTotal(), c.late);
            EXPECT_EQ(tute().tutorialStep, step);
            finishTutorialIntoANormalRound();
            EXPECT_EQ(app.getCoinTotal(), c.late);
        }
    }
}

}  // namespace
