// The extra-life offer: when it is made, its countdown, and that every way out of it builds the
// game-over screen exactly once.
#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/HostCallbacks.h"
#include "game/roundend/ExtraLifeOffer.h"
#include "tests/game/roundend/RoundEndFixture.h"

using namespace eng;

namespace {

class ExtraLifeOfferTest : public RoundEndTest {
  protected:
    // The offer's countdown digit (a skeleton child of the panel).
    static SkeletonAnimation* digitOf(Node* panel) {
        for (Node* c : panel->getChildren())
            if (auto* s = dynamic_cast<SkeletonAnimation*>(c)) return s;
        return nullptr;
    }
    static std::string skinOf(const SkeletonAnimation* n) {
        const Skin* skin = n->getSkeleton().getSkin();
        return skin ? skin->name : "";
    }
    // The round credited once: its coins in the wallet, one round in all and in the mode.
    void expectCreditedOnce(int coins) {
        EXPECT_EQ(app.getCoinTotal(), coins);
        EXPECT_EQ(stored(SaveKeys::kRoundsAll), 1);
        EXPECT_EQ(stored(SaveKeys::kRoundsClassic), 1);
    }
};

TEST_F(ExtraLifeOfferTest, OfferedOnlyFromThreeHundredPointsWithAVideoReadyAndNeverTwice) {
    struct Case {
        const char* name;
        int score;
        Videos videos;
        bool resumed;
        bool offered;
    } cases[] = {
        {"299 points", 299, Videos::Available, false, false},
        {"300 points", 300, Videos::Available, false, true},
        {"300 points, no video ready", 300, Videos::None, false, false},
        {"a video that will fail still counts as ready", 900, Videos::Failing, false, true},
        {"a continued round", 5000, Videos::Available, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.videos);
        scene()->round.resumedRound = c.resumed;
        loseRound(c.score);
        GameScene* s = scene();
        EXPECT_EQ(s->round.phase == 2, c.offered);
        EXPECT_EQ(s->ending.popupPanel != nullptr, c.offered);
        if (!c.offered) {
            // The game-over screen follows one second after the blast.
            driver.advance(0.95f);
            EXPECT_EQ(s->round.phase, 1);
            driver.advance(0.1f);
            EXPECT_EQ(s->round.phase, 3);
        }
        resetSave();
    }
}

TEST_F(ExtraLifeOfferTest, TheCountdownShowsFiveToOneASecondEachAfterThePopIn) {
    start();
    loseRound(400);
    RefPtr<Node> panel(scene()->ending.popupPanel);
    ASSERT_TRUE(panel);
    SkeletonAnimation* digit = digitOf(panel.get());
    ASSERT_NE(digit, nullptr);
    struct Step {
        float at;  // seconds since the offer appeared
        const char* skin;
    } steps[] = {{0.1f, "5"}, {1.2f, "5"}, {1.3f, "4"}, {2.3f, "3"},
                 {3.3f, "2"}, {4.3f, "1"}, {5.2f, "1"}};
    float now = 0;
    for (const Step& st : steps) {
        driver.advance(st.at - now);
        now = st.at;
        EXPECT_EQ(skinOf(digit), st.skin) << "at " << st.at << " s";
        EXPECT_EQ(scene()->round.phase, 2) << "at " << st.at << " s";
    }
    driver.advance(0.1f);  // 5.3 s: the countdown is over
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(scene()->round.phase, 3);
    driver.advance(2.0f);
    expectCreditedOnce(0);
}

// A close tap or the back key near the end of the countdown used to build the screen twice.
TEST_F(ExtraLifeOfferTest, CloseOrBackAtAnyMomentBuildsTheScreenOnce) {
    struct Case {
        float afterPopIn;  // seconds after the 0.25 s pop-in
        bool backKey;
    } cases[] = {{0.5f, false}, {4.9f, false}, {5.05f, false}, {5.2f, false}, {5.3f, false},
                 {0.5f, true},  {4.9f, true},  {5.05f, true},  {5.2f, true},  {5.3f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.backKey ? "back key" : "close") + " at " +
                     std::to_string(c.afterPopIn));
        start();
        loseRound(600, 35);
        driver.advance(0.25f);
        Node* close = shownButton(ExtraLifeOffer::kCloseTag);
        ASSERT_NE(close, nullptr);
        RefPtr<Node> panel(scene()->ending.popupPanel);
        const Vec2 at = centreOf(close);
        driver.advance(c.afterPopIn);
        for (int i = 0; i < 3; ++i) {  // and again, as an impatient player would
            c.backKey ? driver.key(KeyCode::BACK) : driver.tap(at);
            driver.step();
        }
        driver.advance(3.0f);
        EXPECT_EQ(scene()->round.phase, 3);
        expectCreditedOnce(35);
        EXPECT_EQ(scene()->ending.popupPanel, nullptr);
        EXPECT_TRUE(!panel->getParent() || !panel->isVisible());
        resetSave();
    }
}

TEST_F(ExtraLifeOfferTest, AVideoThatFailsBringsTheScreenAtOnce) {
    start(Videos::Failing);
    loseRound(700, 12);
    driver.advance(1.0f);
    ASSERT_TRUE(tapTag(ExtraLifeOffer::kVideoTag));
    driver.advance(0.25f);
    EXPECT_TRUE(app.hasHourglass());
    EXPECT_TRUE(app.isVideoPending(GameApp::VideoKind::ExtraLife));
    // The desktop host fails the video a second later; the screen comes in that very frame.
    int frames = 0;
    while (scene()->round.phase == 2 && frames < 120) {
        driver.step();
        ++frames;
    }
    EXPECT_EQ(scene()->round.phase, 3);
    EXPECT_FALSE(app.isVideoPending(GameApp::VideoKind::ExtraLife));
    driver.advance(6.0f);  // long past the countdown the panel had
    expectCreditedOnce(12);
    EXPECT_FALSE(app.hasHourglass());
}

TEST_F(ExtraLifeOfferTest, AWatchedVideoContinuesTheRoundWhichIsNeverOfferedAgain) {
    start();
    loseRound(800, 40);
    GameScene* first = scene();
    const std::array<int, 3> lanes = first->lanes.laneColour;
    driver.advance(4.5f);  // late in the countdown
    ASSERT_TRUE(tapTag(ExtraLifeOffer::kVideoTag));
    driver.advance(0.2f + desktop::DesktopVideos::kCountdownSeconds + 0.7f);
    GameScene* next = scene();
    ASSERT_NE(next, first);
    EXPECT_EQ(next->round.score, 800);
    EXPECT_EQ(next->round.roundCoins, 40);
    EXPECT_EQ(next->lanes.laneColour, lanes);
    EXPECT_TRUE(next->round.resumedRound);
    EXPECT_EQ(app.getCoinTotal(), 0);  // not yet: the continued round pays
    EXPECT_EQ(stored(SaveKeys::kRoundsAll), 0);
    EXPECT_FALSE(app.hasHourglass());

    driver.advance(4.0f);
    ASSERT_EQ(next->round.phase, 1);
    loseRound(1200, 10);
    EXPECT_NE(next->round.phase, 2);  // no second offer
    driver.advance(2.0f);
    EXPECT_EQ(next->round.phase, 3);
    expectCreditedOnce(50);
}

// A reward that arrives after the offer has been left (the video failed, then a confused host
// rewards it anyway) changes nothing.
TEST_F(ExtraLifeOfferTest, ALateRewardChangesNothing) {
    start(Videos::Failing);
    loseRound(700, 5);
    driver.advance(0.3f);
    ASSERT_TRUE(tapTag(ExtraLifeOffer::kVideoTag));
    driver.advance(2.0f);
    GameScene* s = scene();
    ASSERT_EQ(s->round.phase, 3);
    HostCallbacks::rewardExtraLife();
    HostCallbacks::rewardExtraLife();
    driver.advance(1.0f);
    EXPECT_EQ(scene(), s);
    EXPECT_EQ(app.carriedScore, 0);
    expectCreditedOnce(5);
    EXPECT_EQ(logsContaining("extra-life reward arrived but no such video was asked for"), 2u);
}

}  // namespace
