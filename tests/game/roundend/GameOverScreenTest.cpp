// The game-over screen: what it credits, which strips it shows, its buttons, the guided flow,
// the share button and the exclamation mark, and what taps and keys do there.
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "game/app/GameConfig.h"
#include "game/app/HostCallbacks.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SceneTags.h"
#include "game/host/CrossPlat.h"
#include "game/roundend/GameOverScreen.h"
#include "tests/game/roundend/RoundEndFixture.h"

using namespace eng;

namespace {

using GO = GameOverScreen;

class GameOverScreenTest : public RoundEndTest {
  protected:
    // Compares the node's box in world coordinates with a playfield that starts at 0,0. Half a
    // point of slack on each side absorbs rounding.
    bool onScreen(const Node* n) const {
        const Rect box = ui::worldBox(n);
        const Size v = scene()->playfield.visibleSize;
        return box.getMinX() >= -0.5f && box.getMaxX() <= v.width + 0.5f &&
               box.getMinY() >= -0.5f && box.getMaxY() <= v.height + 0.5f;
    }
};

// Payment belongs to the first build of the screen. With no best stored, 250 points are a new
// best, and a signed-out player reads the sign-in offer in place of a rank.
TEST_F(GameOverScreenTest, TheScreenPaysTheRoundOnceAndShowsBestAndRank) {
    start(Videos::None);
    reachGameOver(250, 30);
    GameScene* s = scene();
    EXPECT_EQ(app.getCoinTotal(), 30);
    EXPECT_EQ(stored(SaveKeys::kRoundsAll), 1);
    EXPECT_EQ(stored(SaveKeys::kRoundsClassic), 1);
    EXPECT_EQ(labelsWith("New best: 250").size(), 1u);
    ASSERT_NE(s->ending.rankLabel, nullptr);
    EXPECT_EQ(s->ending.rankLabel->getString(), "Rank: Sign in");
    EXPECT_EQ(s->ending.rankLabel->getTag(), GO::kRankTag);
    // A second build, whoever asks for it, changes nothing.
    s->showGameoverStats(0);
    // Another way into the same build, taken when a video fails. The wallet must stay at 30 and
    // the round count at 1.
    s->videoDidntPlay();
    driver.advance(1.0f);
    EXPECT_EQ(app.getCoinTotal(), 30);
    EXPECT_EQ(stored(SaveKeys::kRoundsAll), 1);
    // The casts give the list one element type, which a braced list in a range-for needs when
    // buttons and a label are mixed.
    for (Node* b : {static_cast<Node*>(RoundEndScreens::of(*s).gameOverScreen.backButton),
                    static_cast<Node*>(RoundEndScreens::of(*s).gameOverScreen.playButton),
                    static_cast<Node*>(RoundEndScreens::of(*s).gameOverScreen.gachaButton),
                    static_cast<Node*>(s->ending.rankLabel)})
        EXPECT_TRUE(onScreen(b));
}

TEST_F(GameOverScreenTest, TouchWaitsForTheSlideInAndTapsDuringItDoNothing) {
    start(Videos::None);
    // A gift just claimed keeps this first round out of the guided flow, which would refuse the
    // play button later on.
    giftJustClaimed();
    loseRound(100);
    driver.advance(1.0f);
    GameScene* s = scene();
    ASSERT_EQ(s->round.phase, 3);
    EXPECT_FALSE(s->gameoverTouchEnabled());
    // The button is still on its way, so the taps aim at the place where it will come to rest.
    const Vec2 play =
        Vec2(s->lanes.homePosition[2].x, RoundEndScreens::of(*s).gameOverScreen.buttonsShownY);
    for (int i = 0; i < 20; ++i) {
        driver.tap(play);
        driver.key(KeyCode::BACK);
    }
    EXPECT_EQ(scene(), s);
    driver.advance(0.55f);
    EXPECT_TRUE(s->gameoverTouchEnabled());
    ASSERT_TRUE(tapTag(GO::kPlayTag));
    EXPECT_FALSE(s->gameoverTouchEnabled());
    // tapTag tells that the button was found and tapped, not that the screen acted on it. The play
    // tap has already switched touch off, and the round in mode 0 that follows shows that it won.
    EXPECT_TRUE(tapTag(GO::kBackTag));  // the second tap is not taken
    driver.advance(0.25f);
    ASSERT_NE(scene(), s);
    EXPECT_EQ(scene()->setup.mode, 0);
}

// Two bars share the strips, and which ones appear depends on the state saved before the round. A
// stored count of 4 becomes 5 when the round ends, which unlocks meteor mode; a count of 0 makes
// it the first round, which shows the gift alone. A ready gift also hides the earn-coins strip,
// although a video is available.
TEST_F(GameOverScreenTest, StripsFollowTheRoundCountTheGiftAndTheVideos) {
    struct Case {
        const char* name;
        int roundsBefore;
        bool giftReady;
        Videos videos;
        std::vector<int> tapTags;        // strip icons shown
        std::vector<std::string> texts;  // strip texts
    } cases[] = {
        {"first round ever", 0, true, Videos::Available, {GO::kGiftStripTag}, {"Free gift!"}},
        {"fifth round",
         4,
         false,
         Videos::Available,
         {GO::kMeteorStripTag},
         {"Meteor mode unlocked!", "Next gift in"}},
        {"gift ready beats earn-coins",
         2,
         true,
         Videos::Available,
         {GO::kGiftStripTag},
         {"Free gift!"}},
        {"no gift, a coins video",
         2,
         false,
         Videos::Available,
         {GO::kCoinsStripTag},
         {"Next gift in", "Free coins!"}},
        {"no gift, no video", 2, false, Videos::None, {}, {"Next gift in"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.videos);
        resetSave();
        app.store->setIntegerForKey(SaveKeys::kRoundsAll, c.roundsBefore);
        if (c.giftReady) {
            // The first round goes with no gift claimed yet; the later rows start with three
            // claims on record.
            app.store->setIntegerForKey(SaveKeys::kGiftClaims, c.roundsBefore == 0 ? 0 : 3);
            app.store->setStringForKey(SaveKeys::kGiftLastClaim, "n");
        } else {
            giftJustClaimed();
        }
        reachGameOver(100);
        GameScene* s = scene();
        // Going through all three tags also catches a strip that should be absent, not just one
        // that is missing.
        for (int tag : {GO::kMeteorStripTag, GO::kGiftStripTag, GO::kCoinsStripTag}) {
            bool expected = std::find(c.tapTags.begin(), c.tapTags.end(), tag) != c.tapTags.end();
            EXPECT_EQ(shownButton(tag) != nullptr, expected) << "strip icon " << tag;
        }
        for (const std::string& t : c.texts)
            EXPECT_EQ(labelsWith(t).size(), 1u) << t;
        // A bar without a strip waits off screen.
        if (c.texts.size() < 2) {
            // Two texts fill both bars. With one text the spare bar is parked more than a whole
            // screen width to the left, where this count finds it among the scene's direct
            // children.
            size_t offScreenBars = 0;
            for (Node* n : s->getChildren()) {
                auto* sp = dynamic_cast<Sprite*>(n);
                if (sp && sp->getPositionX() < -s->playfield.visibleSize.width) ++offScreenBars;
            }
            EXPECT_EQ(offScreenBars, 1u);
        }
        EXPECT_EQ(app.guideStage, c.roundsBefore == 0 ? 1 : 0);
        // The app object outlives the case, so the guided flow begun by a first round must end
        // here or it would refuse taps in the next one.
        app.guideStage = GuideStage::kNoGuide;
    }
}

TEST_F(GameOverScreenTest, TheMeteorStripStartsAMeteorRound) {
    start(Videos::None);
    giftJustClaimed();
    // Four rounds on record make this one the fifth, the round that brings the meteor strip.
    app.store->setIntegerForKey(SaveKeys::kRoundsAll, 4);
    reachGameOver();
    GameScene* s = scene();
    ASSERT_TRUE(tapTag(GO::kMeteorStripTag));
    // The mode is chosen in the tap itself; the new scene takes it over within the next quarter
    // second.
    EXPECT_EQ(app.selectedMode, 1);
    driver.advance(0.25f);
    ASSERT_NE(scene(), s);
    EXPECT_EQ(scene()->setup.mode, 1);
}

// While the seasonal counter reads 3 the notice (and its unlock write) used to come back at every
// game over in every mode.
TEST_F(GameOverScreenTest, TheSeasonalShipNoticeComesOnlyAfterASeasonalRound) {
    struct Case {
        int mode;
        bool notice;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // The mode has to be set before start, because the round takes its mode from the app when
        // its scene is built.
        app.selectedMode = c.mode;
        start(Videos::None);
        resetSave();
        giftJustClaimed();
        // The seasonal round about to end is the third; other modes leave the count at 3.
        app.store->setIntegerForKey(SaveKeys::kRoundsSeasonal, c.mode == 2 ? 2 : 3);
        // Zeroed so that a write by the game-over screen shows up: the unlock value must appear
        // for mode 2 and the 0 must survive in the other modes.
        app.store->setIntegerForKey(SaveKeys::kSpecialShip1010, 0);
        reachGameOver();
        EXPECT_EQ(labelsWith("New Year rocket unlocked!").size(), c.notice ? 1u : 0u);
        EXPECT_EQ(stored(SaveKeys::kSpecialShip1010),
                  c.notice ? GameConfig::kSpecialShip1010Unlock : 0);
    }
}

TEST_F(GameOverScreenTest, ANewBestGetsTheShareButtonAndALongLabelMovesLeftOfIt) {
    struct Case {
        const char* name;
        const char* newBestText;  // what the host says for "NEW_BEST"; null: its own text
        int best;                 // stored before the round
        int score;
        bool share;
        bool movedLeft;
    } cases[] = {
        {"below the best", nullptr, 500, 400, false, false},
        {"a tie is no new best", nullptr, 500, 500, false, false},
        {"a new best", nullptr, 0, 40, true, false},
        {"a long new-best text", "The best score you have ever made", 0, 98765, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(Videos::None);
        // This handler answers for the one key and passes the others on to the host's own texts,
        // so the rest of the screen reads as usual.
        if (c.newBestText) {
            host->add(CrossPlat::kActivityClass, "getLocalisedString",
                      "(Ljava/lang/String;)Ljava/lang/String;", [this, &c](std::string key) {
                          return key == "NEW_BEST" ? std::string(c.newBestText)
                                                   : host->localised(key);
                      });
        }
        resetSave();
        giftJustClaimed();
        // The best is stored multiplied by the score factor, so the plain number from the table
        // has to be scaled the same way. Otherwise the tie at 500 would not be a tie.
        app.store->setIntegerForKey(SaveKeys::kBestClassic, c.best * GameConfig::kScoreFactorD);
        reachGameOver(c.score);
        GameScene* s = scene();
        Node* share = shownButton(GO::kShareTag);
        EXPECT_EQ(share != nullptr, c.share);
        // Without a share button there is no label position to compare.
        if (!share) continue;
        const std::string text = c.newBestText ? c.newBestText : "New best";
        ASSERT_EQ(labelsWith(text).size(), 1u);
        Label* best = labelsWith(text)[0];
        const Rect label = ui::worldBox(best), button = ui::worldBox(share);
        // Whatever its length, the label must end before the button begins and must not run off
        // the left edge.
        EXPECT_LT(label.getMaxX(), button.getMinX());
        EXPECT_GE(label.getMinX(), 0);
        // A long text is anchored at its right end, so it grows away from the button, and is
        // scaled to three quarters of the screen width: 480 points on a width of 640, for example.
        EXPECT_EQ(best->getAnchorPoint() == Vec2::ANCHOR_MIDDLE_RIGHT, c.movedLeft);
        if (c.movedLeft) {
            EXPECT_NEAR(label.size.width, 0.75f * s->playfield.visibleSize.width, 1.0f);
        }
    }
}

// The round's coins count towards the price. 3990 + 5 = 3995 is too little, while 3990 + 10 = 4000
// is enough. After the first round even 6010 coins bring no mark.
TEST_F(GameOverScreenTest, OneExclamationOnceACapsuleIsAffordableButNotAfterTheFirstRound) {
    struct Case {
        int roundsBefore;
        int wallet;
        int roundCoins;
        bool mark;
    } cases[] = {{1, 3990, 5, false}, {1, 3990, 10, true}, {0, 6000, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.roundsBefore) + " rounds, " + std::to_string(c.wallet));
        start(Videos::None);
        resetSave();
        giftJustClaimed();
        app.store->setIntegerForKey(SaveKeys::kRoundsAll, c.roundsBefore);
        app.addToCoins(c.wallet);
        reachGameOver(100, c.roundCoins);
        GameScene* s = scene();
        // Counts the sprites directly under the capsule button, so a second mark laid exactly over
        // the first would still be noticed.
        auto marks = [&] {
            size_t n = 0;
            for (Node* child : RoundEndScreens::of(*s).gameOverScreen.gachaButton->getChildren())
                n += dynamic_cast<Sprite*>(child) != nullptr;
            return n;
        };
        EXPECT_EQ(RoundEndScreens::of(*s).gameOverScreen.gachaExclamation != nullptr, c.mark);
        EXPECT_EQ(marks(), c.mark ? 1u : 0u);
        // Coins paid later call for it again: still one, and never after the first round.
        s->addGachaExclamation();
        // These calls do not look at the wallet: the row with 3995 coins gets its mark here as
        // well. What they must respect is a mark already present and the first round.
        s->addGachaExclamation();
        EXPECT_EQ(marks(), c.roundsBefore == 0 ? 0u : 1u);
        app.guideStage = GuideStage::kNoGuide;
    }
}

TEST_F(GameOverScreenTest, TheGuidedFlowLetsOnlyTheGiftThenOnlyTheCapsuleButtonThrough) {
    start(Videos::None);
    // A first round on an empty save, with no gift claimed beforehand, is what starts the guided
    // flow at stage 1.
    reachGameOver();
    GameScene* s = scene();
    ASSERT_EQ(app.guideStage, 1);
    ASSERT_TRUE(tapTag(GO::kPlayTag));
    ASSERT_TRUE(tapTag(GO::kBackTag));
    driver.advance(0.5f);
    EXPECT_EQ(scene(), s);
    EXPECT_TRUE(s->gameoverTouchEnabled());  // refused taps leave touch on

    ASSERT_TRUE(tapTag(GO::kGiftStripTag));
    // The stage moves on with the tap, before the coins arrive; the payment and the claim count
    // are checked 0.6 s later, when the strip is gone too.
    EXPECT_EQ(app.guideStage, 2);
    driver.advance(0.6f);
    EXPECT_EQ(app.getCoinTotal(), GameConfig::kFirstGiftCoins);
    EXPECT_EQ(stored(SaveKeys::kGiftClaims), 1);
    EXPECT_EQ(RoundEndScreens::of(*s).gameOverScreen.giftStripBar, nullptr);
    // The gift's popup, then the question about alerts, bring the buttons back.
    ASSERT_TRUE(tapPopupTag(RoundEndPopups::kTickTag));
    driver.advance(0.3f);
    ASSERT_TRUE(RoundEndScreens::of(*s).roundEndPopups.isOpen(RoundEndPopups::Kind::Alerts));
    ASSERT_TRUE(tapPopupTag(RoundEndPopups::kNoTag));
    driver.advance(1.0f);
    EXPECT_TRUE(s->gameoverTouchEnabled());

    // Stage 2 still refuses the play button. The capsule button is the one way on, and it moves
    // the flow to stage 3.
    ASSERT_TRUE(tapTag(GO::kPlayTag));
    driver.advance(0.5f);
    EXPECT_EQ(scene(), s);
    ASSERT_TRUE(tapTag(GO::kCapsuleTag));
    EXPECT_EQ(app.guideStage, 3);
    driver.advance(0.5f);
    // The guided flow carries on in the capsule machine.
    EXPECT_NE(SceneFlow::runningScene(SceneTags::kCapsule), nullptr);
    EXPECT_EQ(app.guideStage, 3);
}

TEST_F(GameOverScreenTest, TheEarnCoinsStripPaysWhatTheHostDecidesOnce) {
    start(Videos::Available);
    giftJustClaimed();
    // Two rounds on record make this the third, clear of both the first-round gift and the meteor
    // strip of the fifth, so the coins strip gets its bar.
    app.store->setIntegerForKey(SaveKeys::kRoundsAll, 2);
    reachGameOver(100, 20);
    GameScene* s = scene();
    ASSERT_TRUE(tapTag(GO::kCoinsStripTag));
    driver.advance(0.3f);
    // The strip goes as soon as it is used, so the same offer cannot be tapped again while the
    // video runs under the hourglass.
    EXPECT_EQ(RoundEndScreens::of(*s).gameOverScreen.coinsStripBar, nullptr);
    EXPECT_TRUE(app.hasHourglass());
    driver.advance(desktop::DesktopVideos::kCountdownSeconds + 1.0f);
    EXPECT_FALSE(app.hasHourglass());
    // The 20 coins of the round were paid when the screen was built; the video adds its own amount
    // on top.
    EXPECT_EQ(app.getCoinTotal(), 20 + desktop::DesktopVideos::kCoinsPerVideo);
    ASSERT_TRUE(RoundEndScreens::of(*s).roundEndPopups.isOpen(RoundEndPopups::Kind::CoinsEarned));
    ASSERT_TRUE(tapPopupTag(RoundEndPopups::kTickTag));
    driver.advance(0.6f);
    EXPECT_TRUE(s->gameoverTouchEnabled());
    // Closing the popup must also bring the buttons back to their resting height, not just switch
    // touch on.
    EXPECT_NEAR(RoundEndScreens::of(*s).gameOverScreen.playButton->getPositionY(),
                RoundEndScreens::of(*s).gameOverScreen.buttonsShownY, 0.5f);
    // No coins video is pending any more, so a further reward of 500 must leave the total as it
    // was.
    HostCallbacks::rewardCoins(500);  // a duplicate
    driver.advance(1.0f);
    EXPECT_EQ(app.getCoinTotal(), 20 + desktop::DesktopVideos::kCoinsPerVideo);
}

TEST_F(GameOverScreenTest, TheRankLineSignsInOnlyWhileItOffersTo) {
    struct Case {
        bool signedIn;
        bool asksToSignIn;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signedIn ? "signed in" : "signed out");
        start(Videos::None, "en", c.signedIn);
        giftJustClaimed();
        reachGameOver();
        GameScene* s = scene();
        // Signed in, the fetch has long replaced "Loading…" by the rank.
        EXPECT_EQ(s->ending.rankLabel->getString(), c.signedIn ? "Rank: 1" : "Rank: Sign in");
        // Calls made while the screen was built are dropped, so the count below covers the tap
        // alone.
        host->clearCalls();
        ASSERT_TRUE(tapTag(GO::kRankTag));
        size_t signIns = 0;
        // A sign-in attempt ends in one of these two calls, depending on the network, so either
        // counts as one.
        for (const auto& call : host->calls())
            signIns += call.name == "beginManualSignIn" || call.name == "showOfflineToast";
        EXPECT_EQ(signIns, c.asksToSignIn ? 1u : 0u);
        // Signed in or not, the tap switches touch off for a moment and stays on this screen;
        // touch must be back within 0.1 s.
        EXPECT_FALSE(s->gameoverTouchEnabled());
        driver.advance(0.1f);
        EXPECT_TRUE(s->gameoverTouchEnabled());
        EXPECT_EQ(scene(), s);
    }
}

TEST_F(GameOverScreenTest, TheBackKeyQuitsOnlyOnceTouchIsOn) {
    start(Videos::None);
    giftJustClaimed();
    loseRound(100);
    // At 1.1 s the screen exists but is still sliding in, the window in which keys have to be
    // ignored.
    driver.advance(1.1f);
    GameScene* s = scene();
    ASSERT_EQ(s->round.phase, 3);
    driver.key(KeyCode::BACK);
    driver.key(KeyCode::MENU);
    driver.step();
    EXPECT_EQ(scene(), s);
    // The menu key must not open the pause panel over a round that has ended.
    EXPECT_FALSE(s->pauseScreen.paused);
    driver.advance(0.6f);
    // Touch is on by now, so a single press and one step are enough to leave.
    driver.key(KeyCode::BACK);
    driver.step();
    EXPECT_NE(scene(), s);
}

}  // namespace
