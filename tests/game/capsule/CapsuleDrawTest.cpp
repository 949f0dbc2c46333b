// The draw's rule, its save, and the odds it gives a whole collection.
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>

#include "game/capsule/CapsuleDraw.h"
#include "tests/game/capsule/CapsuleFixture.h"

using CapsuleDraw::Draw;

namespace {

std::vector<bool> registry(std::initializer_list<int> lockedShips) {
    std::vector<bool> owned(19, true);
    for (int n : lockedShips)
        owned[static_cast<size_t>(n - 1)] = false;
    return owned;
}

TEST(CapsuleRule, StreakAndForcedNewShip) {
    struct Case {
        const char* what;
        std::vector<bool> owned;
        int streak;
        bool isNew;
        int streakAfter;
        int forcedShip;  // 0: any
    };
    const std::vector<bool> none(19, false);
    const Case cases[] = {
        {"nothing owned: always new", none, 0, true, 0, 0},
        {"a negative streak counts as none", none, -7, true, 0, 0},
        {"all owned, streak 0: duplicate", registry({}), 0, false, 1, 0},
        {"all owned, streak 1: duplicate", registry({}), 1, false, 2, 0},
        {"all owned, streak 2: nothing to force, the streak ends", registry({}), 2, false, 0, 0},
        {"all owned, any larger streak ends too", registry({}), INT_MAX, false, 0, 0},
        {"streak 2 forces the one locked ship", registry({7}), 2, true, 0, 7},
        {"a hand-edited huge streak forces as well", registry({19}), 1000000, true, 0, 19},
        {"streak 1 is not forced yet", registry({}), 1, false, 2, 0},
    };
    eng::sharedRandom().setSeed(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> owned = c.owned;
        const Draw d = CapsuleDraw::decide(owned, c.streak);
        EXPECT_GE(d.ship, 1);
        EXPECT_LE(d.ship, 19);
        EXPECT_EQ(d.isNew, c.isNew);
        EXPECT_EQ(d.streakAfter, c.streakAfter);
        EXPECT_EQ(d.refund, c.isNew ? 0 : 400);
        if (c.forcedShip) {
            EXPECT_EQ(d.ship, c.forcedShip);
        }
        EXPECT_TRUE(owned[static_cast<size_t>(d.ship - 1)]) << "a drawn ship is owned after";
        EXPECT_EQ(owned.size(), 19u);
    }
}

TEST(CapsuleRule, AForcedDrawPicksEveryLockedShipAlike) {
    eng::sharedRandom().setSeed(9);
    std::map<int, int> seen;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        std::vector<bool> owned = registry({3, 9, 15});
        const Draw d = CapsuleDraw::decide(owned, 2);
        ASSERT_TRUE(d.isNew);
        ++seen[d.ship];
    }
    ASSERT_EQ(seen.size(), 3u);
    for (int ship : {3, 9, 15}) {
        SCOPED_TRACE(ship);
        // 1000 expected; five standard deviations (about 26 each) either way.
        EXPECT_NEAR(seen[ship], kDraws / 3, 130);
    }
}

// The mean number of uses that completes a collection from (owned, streak), worked out
// exactly: a use with streak 2 is a new ship; otherwise it is a duplicate with chance
// owned / 19 (the streak grows) and a new ship else (the streak resets).
double exactExpectedUses() {
    std::array<std::array<double, 3>, 20> e{};  // e[owned][streak]
    for (int k = 18; k >= 0; --k) {
        const double dup = k / 19.0, fresh = 1 - dup;
        e[k][2] = 1 + e[k + 1][0];
        e[k][1] = 1 + dup * e[k][2] + fresh * e[k + 1][0];
        e[k][0] = 1 + dup * e[k][1] + fresh * e[k + 1][0];
    }
    return e[0][0];
}

class CapsuleOdds : public CapsuleTest {};

TEST_F(CapsuleOdds, SimulatedMeanAgreesWithTheExactExpectation) {
    logLines.clear();
    const CapsuleDraw::Odds odds = GachaScene::oddsSimulation();
    const double exact = exactExpectedUses();
    RecordProperty("exactMean", std::to_string(exact));
    // The spread of one collection is about 12 uses, so the mean of 10000 is within 0.15 of
    // the truth nearly always; 0.6 fails only a broken rule.
    EXPECT_NEAR(odds.meanUses, exact, 0.6);
    EXPECT_GE(odds.lowestUses, 19);
    EXPECT_GT(odds.highestUses, odds.lowestUses);
    // Every collection ends: at most three uses per ship.
    EXPECT_LE(odds.highestUses, 3 * 19);

    char mean[128], range[128];
    std::snprintf(mean, sizeof mean,
                  "average number of gacha uses for full unlock over %i tests: %.2f", 10000,
                  odds.meanUses);
    std::snprintf(range, sizeof range, "highest uses: %i, lowest uses: %i", odds.highestUses,
                  odds.lowestUses);
    EXPECT_TRUE(contains(logLines, mean)) << mean;
    EXPECT_TRUE(contains(logLines, range)) << range;
}

}  // namespace
