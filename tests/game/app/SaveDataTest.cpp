#include "AppFixture.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"

using namespace GameConfig;

TEST_F(AppTest, WalletStartsEmptyAndKeepsBothCopies) {
    launch();
    EXPECT_EQ(app.getCoinTotal(), 0);
    app.addToCoins(4000);
    EXPECT_EQ(app.store->getIntegerForKey(SaveKeys::kCoinsFirst), 4000 * kCoinFactorA);
    EXPECT_EQ(app.store->getIntegerForKey(SaveKeys::kCoinsSecond), 4000 * kCoinFactorB);
    EXPECT_EQ(app.getCoinTotal(), 4000);
    app.addToCoins(-4000);
    EXPECT_EQ(app.getCoinTotal(), 0);
    EXPECT_EQ(app.store->getIntegerForKey(SaveKeys::kCoinsFirst), 0);
}

TEST_F(AppTest, WalletRefusesBrokenPairsOverflowAndNegativeTotals) {
    launch();
    app.addToCoins(100);
    struct Case {
        const char* name;
        int delta;
        int expectedTotal;
    };
    const Case cases[] = {
        {"spend more than held", -101, 100}, {"beyond the maximum", kMaxCoins, 100},
        {"largest int", 2147483647, 100},    {"smallest int", -2147483647 - 1, 100},
        {"ordinary gain", 50, 150},
    };
    for (const Case& c : cases) {
        app.addToCoins(c.delta);
        EXPECT_EQ(app.getCoinTotal(), c.expectedTotal) << c.name;
    }
    // A hand-edited second copy breaks the pair: the total reads 0 and nothing is added.
    app.store->setIntegerForKey(SaveKeys::kCoinsSecond, 999 * kCoinFactorB);
    EXPECT_EQ(app.getCoinTotal(), 0);
    app.addToCoins(10);
    EXPECT_EQ(app.store->getIntegerForKey(SaveKeys::kCoinsSecond), 999 * kCoinFactorB);
    EXPECT_EQ(app.store->getIntegerForKey(SaveKeys::kCoinsFirst), 150 * kCoinFactorA);
}

TEST_F(AppTest, EveryFlushAsksForABackupOnTheGoogleHostOnly) {
    hostAnswers("en", false);
    launch();
    app.addToCoins(10);
    EXPECT_EQ(callsNamed("requestBackup"), 0u);
    host.add(CrossPlat::kActivityClass, "isGoogle", "()Z", [] { return true; });
    host.add(CrossPlat::kActivityClass, "requestBackup", "()V", [] {});
    app.addToCoins(10);
    EXPECT_EQ(callsNamed("requestBackup"), 1u);
}

TEST_F(AppTest, ShipRegistryCountsOnlyExactKeyValues) {
    launch();
    app.store->setIntegerForKey("kSaveShip3", app.retrieveShipKey(2));
    app.store->setIntegerForKey("kSaveShip4", app.retrieveShipKey(3) + 1);
    app.checkUnlockedShips();
    std::vector<bool> expected(19, false);
    expected[2] = true;
    EXPECT_EQ(app.shipUnlocked, expected);
    EXPECT_FALSE(app.allShipsUnlocked);
    for (int n = 1; n <= 19; ++n)
        app.store->setIntegerForKey("kSaveShip" + std::to_string(n), app.retrieveShipKey(n - 1));
    app.checkUnlockedShips();
    EXPECT_TRUE(app.allShipsUnlocked);
    EXPECT_EQ(app.shipUnlocked.size(), 19u);
}
