#include "AppFixture.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"

TEST_F(AppTest, FirstGiftIsReadyAtOnceAndPaysMore) {
    launch();
    EXPECT_TRUE(app.hasFreeGift());
    EXPECT_EQ(app.gift.secondsToFreeGift, -1);
    app.claimFreeGift();
    EXPECT_EQ(app.gift.lastGiftAmount, 4000);
    EXPECT_EQ(app.getCoinTotal(), 4000);
    EXPECT_EQ(app.getWaitTimeFreeGift(), 180);
    app.claimFreeGift();
    EXPECT_EQ(app.gift.lastGiftAmount, 2000);
    EXPECT_EQ(app.getCoinTotal(), 6000);
}

TEST_F(AppTest, WaitClimbsTheLadderAndStaysAtEightHours) {
    launch();
    const int expected[] = {180, 360, 1800, 3600, 7200, 14400, 28800, 28800, 28800};
    for (int wait : expected) {
        app.claimFreeGift();
        EXPECT_EQ(app.getWaitTimeFreeGift(), wait);
    }
}

TEST_F(AppTest, RemainingTimeCountsFromTheClaimAndSurvivesARestart) {
    launch();
    app.claimFreeGift();  // 180
    app.claimFreeGift();  // 360, claimed at second 1000
    clockSeconds = 1300;
    EXPECT_FALSE(app.hasFreeGift());
    EXPECT_EQ(app.gift.secondsToFreeGift, 60);
    EXPECT_EQ(logLines.back(), "Time until free gift: 60");
    clockSeconds = 1360;
    EXPECT_TRUE(app.hasFreeGift());
    // The device restarted: 50 s since boot count as waited.
    clockSeconds = 50;
    EXPECT_FALSE(app.hasFreeGift());
    EXPECT_EQ(app.gift.secondsToFreeGift, 310);
}

TEST_F(AppTest, DamagedGiftKeysReadSafely) {
    launch();
    app.claimFreeGift();
    app.store->setIntegerForKey(SaveKeys::kGiftWait, 5);  // outside the ladder
    EXPECT_EQ(app.getWaitTimeFreeGift(), 28800);
    app.store->setStringForKey(SaveKeys::kGiftLastClaim, "12abc");
    EXPECT_FALSE(app.hasFreeGift());
    EXPECT_EQ(app.gift.secondsToFreeGift, 28800);
}

TEST_F(AppTest, TimeLeftTextRoundsUp) {
    host.add(CrossPlat::kActivityClass, "getLocalisedString",
             "(Ljava/lang/String;)Ljava/lang/String;",
             [](std::string key) { return std::string(key == "MIN_ABBREV" ? "m" : "h"); });
    launch();
    const std::pair<int, const char*> cases[] = {{-1, "1m"},   {0, "1m"},    {59, "1m"},
                                                 {60, "1m"},   {61, "2m"},   {3599, "60m"},
                                                 {3600, "1h"}, {3601, "2h"}, {28800, "8h"}};
    for (auto [seconds, text] : cases) {
        app.gift.secondsToFreeGift = seconds;
        EXPECT_EQ(app.getFreeGiftTimeString(), text) << seconds;
    }
}

// A gift claimed at the wallet's cap used to count as claimed, restart its timer and pay 0.
// It pays what the wallet has room for; with no room it stays unclaimed and its timer stands.
TEST_F(AppTest, AGiftAtTheWalletsCapPaysWhatFitsOrStaysUnclaimed) {
    struct Case {
        int wallet;
        int credited;
    };
    const Case cases[] = {{GameConfig::kMaxCoins - 1000, 1000},
                          {GameConfig::kMaxCoins, 0},
                          {GameConfig::kMaxCoins - 2000, 2000}};
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallet);
        for (const char* key :
             {SaveKeys::kGiftClaims, SaveKeys::kGiftLastClaim, SaveKeys::kGiftWait})
            app.store->deleteValueForKey(key);
        app.addToCoins(-app.getCoinTotal());
        app.claimFreeGift();  // the first gift: a claim on the ladder, the wait is 180 s
        app.addToCoins(c.wallet - app.getCoinTotal());
        ASSERT_EQ(app.getCoinTotal(), c.wallet);
        clockSeconds += 200;
        ASSERT_TRUE(app.hasFreeGift());
        const std::string claimedAt = app.store->getStringForKey(SaveKeys::kGiftLastClaim);
        app.claimFreeGift();
        EXPECT_EQ(app.gift.lastGiftCredited, c.credited);
        EXPECT_EQ(app.getCoinTotal(), c.wallet + c.credited);
        EXPECT_EQ(app.store->getIntegerForKey(SaveKeys::kGiftClaims), c.credited > 0 ? 2 : 1);
        EXPECT_EQ(app.hasFreeGift(), c.credited == 0) << "a gift that paid nothing stays";
        if (c.credited == 0) {
            EXPECT_EQ(app.store->getStringForKey(SaveKeys::kGiftLastClaim), claimedAt);
        }
    }
}

// Every reward goes through one credit: as far as the cap, never beyond, never negative.
TEST_F(AppTest, RewardsAreCreditedUpToTheCap) {
    launch();
    struct Case {
        int wallet, reward, credited;
    };
    const Case cases[] = {{0, 250, 250},
                          {GameConfig::kMaxCoins - 100, 250, 100},
                          {GameConfig::kMaxCoins, 250, 0},
                          {0, 2147483647, GameConfig::kMaxCoins},
                          {500, 0, 0},
                          {500, -40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wallet) + " + " + std::to_string(c.reward));
        app.addToCoins(c.wallet - app.getCoinTotal());
        ASSERT_EQ(app.getCoinTotal(), c.wallet);
        EXPECT_EQ(app.creditCoins(c.reward), c.credited);
        EXPECT_EQ(app.getCoinTotal(), c.wallet + c.credited);
    }
}
