#include "AppFixture.h"
#include "game/app/GameConfig.h"
#include "game/app/Saturating.h"
#include "game/app/SaveKeys.h"

#include <limits>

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
        int credited;  // what addToCoins answers: the coins a round may show
    };
    const Case cases[] = {
        {"spend more than held", -101, 100, 0},
        {"beyond the maximum", kMaxCoins, 100, 0},
        {"largest int", 2147483647, 100, 0},
        {"smallest int", -2147483647 - 1, 100, 0},
        {"ordinary gain", 50, 150, 50},
        {"ordinary spend", -20, 130, -20},
        {"up to the maximum", kMaxCoins - 130, kMaxCoins, kMaxCoins - 130},
        {"one past the maximum", 1, kMaxCoins, 0},
        {"back down", -(kMaxCoins - 150), 150, -(kMaxCoins - 150)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app.addToCoins(c.delta), c.credited) << c.name;
        EXPECT_EQ(app.getCoinTotal(), c.expectedTotal) << c.name;
    }
    // A hand-edited second copy breaks the pair: the total reads 0 and nothing is added.
    app.store->setIntegerForKey(SaveKeys::kCoinsSecond, 999 * kCoinFactorB);
    EXPECT_EQ(app.getCoinTotal(), 0);
    EXPECT_EQ(app.addToCoins(10), 0);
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
    EXPECT_EQ(app.ships.shipUnlocked, expected);
    EXPECT_FALSE(app.ships.allShipsUnlocked);
    for (int n = 1; n <= 19; ++n)
        app.store->setIntegerForKey("kSaveShip" + std::to_string(n), app.retrieveShipKey(n - 1));
    app.checkUnlockedShips();
    EXPECT_TRUE(app.ships.allShipsUnlocked);
    EXPECT_EQ(app.ships.shipUnlocked.size(), 19u);
}

// A save of several keys is one flush and one backup request, however many writes it holds.
TEST_F(AppTest, ASaveOfSeveralKeysAsksForOneBackup) {
    hostAnswers("en", true);
    host.add(CrossPlat::kActivityClass, "requestBackup", "()V", [] {});
    launch();
    size_t before = callsNamed("requestBackup");
    app.claimFreeGift();
    EXPECT_EQ(callsNamed("requestBackup"), before + 1);
    app.saveTogether([&] {
        app.addToCoins(5);
        app.addToCoins(-3);
        app.store->setIntegerForKey(SaveKeys::kDuplicateDraws, 1);
        app.flushSaveAndBackup();
    });
    EXPECT_EQ(callsNamed("requestBackup"), before + 2);
    EXPECT_EQ(app.getCoinTotal(), 4002);
}

TEST(Saturating, SumsStopAtTheEndsOfInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        int a, b, sum;
    } cases[] = {
        {2, 3, 5},        {kMax, 1, kMax}, {kMax - 5, 2147483647, kMax}, {kMin, -1, kMin},
        {kMin, kMax, -1}, {-5, 5, 0},      {1000, 2147483000, kMax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

// A hand-edited store may hold anything: bests and counters are read within their range.
TEST_F(AppTest, StoredBestsAndCountersAreReadWithinTheirRange) {
    launch();
    struct Case {
        int stored, best, count;
    };
    const Case cases[] = {{-13, 0, 0},
                          {-2147483647 - 1, 0, 0},
                          {5, 0, 5},
                          {7 * kScoreFactorD, 7, 7 * kScoreFactorD},
                          {2147483647, kMaxScore, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        app.store->setIntegerForKey(SaveKeys::kBestClassic, c.stored);
        app.store->setIntegerForKey(SaveKeys::kRoundsAll, c.stored);
        EXPECT_EQ(app.storedBest(SaveKeys::kBestClassic), c.best);
        EXPECT_EQ(app.storedCount(SaveKeys::kRoundsAll), c.count);
        EXPECT_EQ(app.getTotalRoundsPlayed(), c.count);
    }
}
