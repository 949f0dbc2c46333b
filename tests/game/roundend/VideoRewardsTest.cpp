// A reward counts only for a video the game asked for and that has neither paid nor failed:
// rewards nobody asked for, duplicates and rewards after a failure change nothing.
#include <gtest/gtest.h>

#include <functional>

#include "game/app/HostCallbacks.h"
#include "game/host/CrossPlat.h"
#include "tests/game/roundend/RoundEndFixture.h"

using namespace eng;

namespace {

class VideoRewardsTest : public RoundEndTest {};

// Nine passes, three kinds by three moments. Each pass is set up so that exactly one reward must
// be refused: the only one when nothing was asked for, the one after a failure, or the second of
// two.
TEST_F(VideoRewardsTest, RewardsNobodyAskedForChangeNothing) {
    using Kind = GameApp::VideoKind;
    struct KindCase {
        const char* name;
        Kind kind;
        std::function<void()> ask;
        std::function<void()> reward;
    } kinds[] = {
        {"extra-life", Kind::ExtraLife, [] { CrossPlat::showRVExtraLife(); },
         [] { HostCallbacks::rewardExtraLife(); }},
        {"gift-doubling", Kind::Gift, [] { CrossPlat::showRVGift(); },
         [] { HostCallbacks::rewardGift(); }},
        {"earn-coins", Kind::Coins, [] { CrossPlat::showRVCoins(); },
         [] { HostCallbacks::rewardCoins(300); }},
    };
    enum class When { Unasked, AfterFailure, Twice };
    for (const KindCase& k : kinds) {
        for (When when : {When::Unasked, When::AfterFailure, When::Twice}) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(static_cast<int>(when)));
            start(Videos::None);  // the host plays nothing by itself
            resetSave();
            // The amount a doubled gift pays: a reward counted once leaves a total of 2000, one
            // counted twice would leave 4000.
            app.gift.lastGiftAmount = 2000;
            GameScene* s = scene();
            s->round.score = 900;
            s->round.roundCoins = 15;
            // Only lines logged from this index on are counted, so refusals logged in earlier
            // passes can't be mistaken for this one's.
            const size_t before = logLines.size();
            if (when == When::AfterFailure) {
                k.ask();
                HostCallbacks::videoFailed();
                HostCallbacks::removeHourglass();
            } else if (when == When::Twice) {
                k.ask();
                k.reward();  // the one that counts
            }
            // In all three cases this is the reward that must be refused.
            k.reward();
            driver.advance(1.0f);
            EXPECT_EQ(scene(), s) << "a round in play was replaced";
            EXPECT_EQ(app.carriedScore, 0);
            EXPECT_EQ(s->round.score, 900);
            if (when == When::Twice && k.kind == Kind::Gift) {
                EXPECT_EQ(app.getCoinTotal(), 2000);  // paid once
            } else if (when == When::Twice && k.kind == Kind::Coins) {
                EXPECT_EQ(app.getCoinTotal(), 300);
            } else {
                // An extra life rewarded twice lands here too: even the reward that counts pays no
                // coins, and with a round still in play it leaves the scene and the carried score
                // alone.
                EXPECT_EQ(app.getCoinTotal(), 0);
            }
            EXPECT_FALSE(app.hasHourglass());
            size_t refused = 0;
            for (size_t i = before; i < logLines.size(); ++i)
                refused += logLines[i].find("no such video was asked for") != std::string::npos;
            EXPECT_EQ(refused, 1u);
        }
    }
}

TEST_F(VideoRewardsTest, AFailureNobodyAskedForDoesNotEndTheOffer) {
    start(Videos::Available);
    loseRound(500);
    GameScene* s = scene();
    // Stops the test here if the offer isn't up, since the later check of phase 2 would then prove
    // nothing.
    ASSERT_EQ(s->round.phase, 2);
    HostCallbacks::videoFailed();
    driver.step();
    EXPECT_EQ(s->round.phase, 2);
    EXPECT_EQ(logsContaining("a failure arrived but no video was asked for"), 1u);
}

}  // namespace

namespace {

// An extra-life reward nobody asked for, before, during and after the offer: the round is never
// replaced by a carried-over one and the offer carries on.
TEST_F(VideoRewardsTest, AnUnaskedExtraLifeRewardAtAnyMomentOfTheRoundEnd) {
    enum class When { Playing, OfferUp, GameOver };
    for (When when : {When::Playing, When::OfferUp, When::GameOver}) {
        SCOPED_TRACE(static_cast<int>(when));
        start(Videos::Available);
        resetSave();
        giftJustClaimed();
        GameScene* s = scene();
        if (when != When::Playing) loseRound(600, 9);
        if (when == When::GameOver) driver.advance(8.0f);
        const int phase = s->round.phase;
        HostCallbacks::rewardExtraLife();
        // Sent twice so that a first refusal can't leave the game ready to accept the next reward.
        HostCallbacks::rewardExtraLife();
        // The duplicate-reward test below sees its continued round after this same wait, so a
        // wrongly accepted reward would show by now.
        driver.advance(0.7f);
        EXPECT_EQ(scene(), s);
        EXPECT_EQ(app.carriedScore, 0);
        if (when == When::OfferUp) {
            EXPECT_EQ(s->round.phase, 2);  // still counting down
            // With the 0.7 s above, this is long enough for the countdown to run out by itself and
            // reach phase 3.
            driver.advance(6.0f);
        }
        EXPECT_EQ(s->round.phase == 3, when != When::Playing);
        EXPECT_LE(phase, s->round.phase);
        // The lost round's 9 coins are banked once at game over; the refused rewards neither add
        // to them nor drop them.
        EXPECT_EQ(app.getCoinTotal(), when == When::Playing ? 0 : 9);
    }
}

// The host rewards one watched video twice: one continued round, not two.
TEST_F(VideoRewardsTest, ADuplicateExtraLifeRewardContinuesTheRoundOnce) {
    start(Videos::Available);
    giftJustClaimed();
    loseRound(600, 9);
    driver.advance(0.5f);
    CrossPlat::showRVExtraLife();
    HostCallbacks::rewardExtraLife();
    HostCallbacks::rewardExtraLife();
    driver.advance(0.7f);
    // Taken only after the wait, because the accepted reward replaces the scene.
    GameScene* next = scene();
    ASSERT_TRUE(next->round.resumedRound);
    driver.advance(1.0f);
    // A second continuation would have put another scene in place of this one.
    EXPECT_EQ(scene(), next);
    EXPECT_EQ(next->round.score, 600);
    // The lost round's 9 coins stay out of the total, because the continued round isn't over yet.
    EXPECT_EQ(app.getCoinTotal(), 0);
}

}  // namespace
