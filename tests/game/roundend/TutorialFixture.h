// The first classic round ever, the tutorial, on a real game scene: started as the title starts
// it and played by touches on the lanes' rockets and panels, step by step as a new player does.
#pragma once

#include <array>
#include <string>

#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/game/roundend/RoundEndFixture.h"

class TutorialTest : public RoundEndTest {
  protected:
    using RoundEndTest::RoundEndTest;

    // The lane a mixing step drags from and the lane whose panel it drags over (steps 2, 3, 4).
    static constexpr std::array<int, 3> kMixFrom{1, 2, 0}, kMixOver{0, 1, 2};

    // The tutorial's first step is up.
    void startTutorial(Videos videos = Videos::None, const std::string& lang = "en") {
        start(videos, lang);
        app.tutorialActive = true;
        eng::Director::getInstance()->replaceScene(GameScene::create());
        driver.step();
        driver.advance(1.5f);
        ASSERT_EQ(tute().tutorialStep, 0);
    }
    TutorialScreen& tute() const { return RoundEndScreens::of(*scene()).tutorialScreen; }
    eng::Vec2 rocketAt(int lane) const {
        return scene()->lanes.bottomRocket[static_cast<size_t>(lane)]->getPosition();
    }
    eng::Vec2 panelOf(int lane) const {
        return scene()->lanes.colourPanel[static_cast<size_t>(lane)]->getPosition();
    }
    // Taps a lane's rocket and lets it fly until it has hit what it hits.
    void tapLane(int lane) {
        driver.tap(rocketAt(lane));
        driver.advance(5.0f);
    }
    // Drags a lane's rocket over another lane's colour panel and lets it fly.
    void dragLane(int from, int over) {
        driver.drag(rocketAt(from), panelOf(over), 12);
        driver.advance(5.0f);
    }
    // Does what the step on screen teaches, then waits for the next step to come up.
    void playStep() {
        const int step = tute().tutorialStep;
        if (step == 0) {
            for (int lane : {0, 1, 2})
                tapLane(lane);
        } else if (step == 1) {
            tapLane(1);
            tapLane(1);
        } else if (step >= 2 && step <= 4) {
            const size_t mix = static_cast<size_t>(step - 2);
            dragLane(kMixFrom[mix], kMixOver[mix]);
        }
        for (int frame = 0; frame < 60 * 2 && tute().tutorialStep == step; ++frame)
            driver.step();
        // The new step's panels and hands have faded up.
        driver.advance(0.7f);
    }
    // The tick once its hand points at it, then the round that follows: a normal classic round
    // with red, yellow and blue lanes and its countdown.
    void finishTutorialIntoANormalRound() {
        playToStep(5);
        driver.advance(5.0f);
        GameScene* s = scene();
        ASSERT_NE(tute().tick, nullptr);
        ASSERT_NE(RoundEndScreens::of(*s).tutorialScreen.tuteHandOverlay, nullptr)
            << "a hand points at the tick";
        driver.tap(tute().tick->getPosition());
        driver.advance(0.5f);
        expectANormalRoundAfter(s);
    }
    // The tutorial round has ended by its tick: the round now running is a normal one.
    void expectANormalRoundAfter(const GameScene* tutorialRound) {
        GameScene* next = scene();
        ASSERT_NE(next, tutorialRound);
        EXPECT_FALSE(app.tutorialActive);
        EXPECT_EQ(next->lanes.laneColour, (std::array<int, 3>{0, 1, 2}));
        driver.advance(5.0f);
        EXPECT_EQ(next->round.phase, 1) << "a normal round with its countdown";
        EXPECT_EQ(RoundEndScreens::of(*next).tutorialScreen.tutorialStep, -1);
    }
    void playToStep(int step) {
        while (tute().tutorialStep < step) {
            const int before = tute().tutorialStep;
            playStep();
            ASSERT_GT(tute().tutorialStep, before) << "the tutorial did not go on";
        }
    }
};
