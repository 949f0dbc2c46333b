// The random-input soak as `hueshot --headless --soak N` runs it, from the splash and from the
// developer scenes: no fault, every scene left to the title within the bound, the store whole.
// The store checks are tried on hand-damaged stores, so a soak cannot pass by checking nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "desktop/automation/StoreInvariants.h"
#include "desktop/run/SceneSoak.h"
#include "engine/store/UserStore.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneFlow.h"
#include "tests/desktop/automation/GameRunFixture.h"

namespace {

class SceneSoakTest : public hs_test::GameRunFixture {
  protected:
    desktop::SoakReport soak(int64_t events, uint64_t seed) {
        desktop::SoakOptions o;
        o.events = events;
        o.seed = seed;
        o.eventsPerEscape = 150;
        return desktop::runSceneSoak(game->frontEnd(), game->host(),
                                     desktop::ExportedCallbacks::shared(), o);
    }
};

// The tutorial round ignores the back key, as the game intends; the soak counted it as stuck
// (a fresh store's soak lands there: --soak 1300 --seed 14 --size tablet-hd). It plays the
// tutorial to its end instead, and leaves the round after it.
TEST_F(SceneSoakTest, AnEscapeFromTheTutorialPlaysItToItsEnd) {
    options.mode = 0;
    start();
    game->app().tutorialActive = true;
    ASSERT_TRUE(SceneFlow::goToGame());
    game->frontEnd().step();
    ASSERT_TRUE(game->app().tutorialActive);
    desktop::SoakOptions o;
    o.events = 1;
    o.seed = 3;
    desktop::SoakReport r = desktop::runSceneSoak(game->frontEnd(), game->host(),
                                                  desktop::ExportedCallbacks::shared(), o);
    EXPECT_TRUE(r.faults.empty()) << r.describe();
    EXPECT_FALSE(game->app().tutorialActive) << "the tutorial was finished";
    EXPECT_GT(r.visits["tutorial round"], 0) << r.describe();
    EXPECT_GT(r.visits["title"], 0) << r.describe();
}

struct SoakStart {
    const char* name;
    int mode;
    const char* scene;
    std::vector<std::string> mustVisit;
};

TEST_F(SceneSoakTest, EveryStartReachesTheTitleAgainWithoutAFault) {
    const std::vector<SoakStart> starts{
        {"splash", -1, "", {"title", "round"}},
        {"capsule", -1, "capsule", {"capsule", "title"}},
        {"debug", -1, "debug", {"debug", "title"}},
        {"round", 0, "", {"round", "title"}},
    };
    // A random path from the title may wander among its menus for a whole run, so each start
    // runs a few seeds: every run must be clean, and together they must reach the scenes named.
    for (const SoakStart& start : starts) {
        SCOPED_TRACE(start.name);
        std::map<std::string, int64_t> visits;
        std::string reports;
        for (uint64_t seed : {3, 5, 8}) {
            SCOPED_TRACE(seed);
            options.mode = start.mode;
            options.scene = start.scene;
            options.seed = seed;
            this->start();
            desktop::SoakReport r = soak(500, seed);
            EXPECT_TRUE(r.faults.empty()) << r.describe();
            EXPECT_EQ(r.events, 500);
            EXPECT_GE(r.escapes, 4);
            for (const auto& [scene, steps] : r.escapeSteps)
                EXPECT_LE(steps, desktop::SoakOptions{}.maxEscapeSteps) << scene;
            for (const auto& [scene, count] : r.visits)
                visits[scene] += count;
            reports += r.describe() + "\n";
            game.reset();
        }
        for (const std::string& scene : start.mustVisit)
            EXPECT_GT(visits[scene], 0) << scene << " never visited\n" << reports;
    }
}

TEST_F(SceneSoakTest, TheSameSeedRunsTheSameSoak) {
    options.mode = -1;
    start();
    const std::string first = soak(300, 5).describe();
    game.reset();
    std::filesystem::remove(options.storePath);
    start();
    EXPECT_EQ(soak(300, 5).describe(), first);
}

// Each store a hand edit or a half-written save could leave, and what the check says about it.
TEST(StoreInvariants, NameEveryBrokenRule) {
    using namespace GameConfig;
    const int shipOne = kShipKeyValues[0];
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> keys;
        const char* expected;  // part of the one problem reported; null: none
    };
    const std::vector<Case> cases{
        {"fresh", {}, nullptr},
        {"a valid wallet and ship",
         {{SaveKeys::kCoinsFirst, 7 * 40},
          {SaveKeys::kCoinsSecond, kCoinFactorB * 40},
          {SaveKeys::kShipPrefix + std::string("1"), shipOne},
          {SaveKeys::kEquippedShip, 1 * kShipFactorE}},
         nullptr},
        {"random ship each round", {{SaveKeys::kEquippedShip, -kShipFactorE}}, nullptr},
        {"an unlocked seasonal ship",
         {{SaveKeys::kSpecialShip1010, kSpecialShip1010Unlock},
          {SaveKeys::kEquippedShip, 1010 * kShipFactorE}},
         nullptr},
        {"a seasonal ship never unlocked",
         {{SaveKeys::kEquippedShip, 1000 * kShipFactorE}},
         "not a ship the player has"},
        {"a ship not drawn yet",
         {{SaveKeys::kEquippedShip, 4 * kShipFactorE}},
         "not a ship the player has"},
        {"a damaged seasonal unlock", {{SaveKeys::kSpecialShip1000, 5}}, "plmzkX01 holds"},
        {"half a pair", {{SaveKeys::kCoinsFirst, 7}}, "missing"},
        {"a pair that disagrees",
         {{SaveKeys::kCoinsFirst, 8}, {SaveKeys::kCoinsSecond, kCoinFactorB}},
         "does not agree"},
        {"negative coins",
         {{SaveKeys::kCoinsFirst, -7}, {SaveKeys::kCoinsSecond, -kCoinFactorB}},
         "negative coin"},
        {"a ship key of another ship",
         {{SaveKeys::kShipPrefix + std::string("2"), shipOne}},
         "kSaveShip2 holds"},
        {"an equipped ship past the last",
         {{SaveKeys::kEquippedShip, 20 * kShipFactorE}},
         "equipped"},
        {"an equipped value off the factor", {{SaveKeys::kEquippedShip, 5}}, "equipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = eng::UserStore::create("");
        for (const auto& [key, value] : c.keys)
            store->setIntegerForKey(key, value);
        desktop::StoreInvariants check;
        std::vector<std::string> problems = check.check(*store);
        if (!c.expected) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[1]);
            EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
        }
    }
}

TEST(StoreInvariants, CountersMayOnlyGrow) {
    auto store = eng::UserStore::create("");
    desktop::StoreInvariants check;
    store->setIntegerForKey(SaveKeys::kRoundsAll, 4);
    EXPECT_TRUE(check.check(*store).empty());
    store->setIntegerForKey(SaveKeys::kRoundsAll, 5);
    EXPECT_TRUE(check.check(*store).empty());
    store->setIntegerForKey(SaveKeys::kRoundsAll, 3);
    std::vector<std::string> problems = check.check(*store);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("went down from 5 to 3"), std::string::npos) << problems[0];
}

}  // namespace
