// A reward counts only for a video the game asked for and that has neither paid nor failed:
// rewards nobody asked for, duplicates and rewards after a failure change nothing.
#include <gtest/gtest.h>

#include <functional>

#include "game/host/CrossPlat.h"
#include "game/host/HostCallbacks.h"
#include "tests/game/roundend/RoundEndFixture.h"

using namespace eng;

namespace {

class VideoRewardsTest : public RoundEndTest {};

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
            app.lastGiftAmount = 2000;
            GameScene* s = scene();
            s->score = 900;
            s->roundCoins = 15;
            const size_t before = logLines.size();
            if (when == When::AfterFailure) {
                k.ask();
                HostCallbacks::videoFailed();
                HostCallbacks::removeHourglass();
            } else if (when == When::Twice) {
                k.ask();
                k.reward();  // the one that counts
            }
            k.reward();
            driver.advance(1.0f);
            EXPECT_EQ(scene(), s) << "a round in play was replaced";
            EXPECT_EQ(app.carriedScore, 0);
            EXPECT_EQ(s->score, 900);
            if (when == When::Twice && k.kind == Kind::Gift) {
                EXPECT_EQ(app.getCoinTotal(), 2000);  // paid once
            } else if (when == When::Twice && k.kind == Kind::Coins) {
                EXPECT_EQ(app.getCoinTotal(), 300);
            } else {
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
    ASSERT_EQ(s->phase, 2);
    HostCallbacks::videoFailed();
    driver.step();
    EXPECT_EQ(s->phase, 2);
    EXPECT_EQ(logsContaining("a failure arrived but no video was asked for"), 1u);
}

}  // namespace
