#include "desktop/host/DesktopGamesService.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "game/host/GameCenterKelvane.h"
#include "tests/desktop/host/DesktopHostFixture.h"

namespace {

using desktop::DesktopGamesService;
using desktop::HostConfig;
using Ids = GameCenterKelvane::Ids;

constexpr float kDelay = DesktopGamesService::kRankDelaySeconds;

HostConfig signedIn(int rank = 0) {
    HostConfig c;
    c.signedIn = true;
    c.rank = rank;
    return c;
}

class DesktopGamesServiceTest : public hs_test::DesktopHostFixture {
  protected:
    DesktopGamesService& games() { return host->gamesService(); }
    // Starts the store over on the same file, as the next launch does.
    void relaunch(const HostConfig& config) {
        eng::setHost(nullptr);
        host.reset();
        eng::UserStore::openShared(storePath);
        makeHost(config);
    }
    GameCenterKelvane facade;
};

TEST_F(DesktopGamesServiceTest, RankIsMinusOneUntilTheDelayThenOnePlusTheBetterPlayers) {
    makeHost(signedIn());
    facade.postScore(Ids::kClassicLeaderboard, 300);
    facade.postScore(Ids::kClassicLeaderboard, 120);  // not the best: the 300 still counts
    games().addRivalScore(Ids::kClassicLeaderboard, "ann", 500);
    games().addRivalScore(Ids::kClassicLeaderboard, "ann", 900);  // one player, counted once
    games().addRivalScore(Ids::kClassicLeaderboard, "bob", 301);
    games().addRivalScore(Ids::kClassicLeaderboard, "cid", 300);  // a tie is not better
    games().addRivalScore(Ids::kClassicLeaderboard, "dee", 50);
    games().addRivalScore(Ids::kMeteorLeaderboard, "eve", 5000);  // another board

    facade.clearCurrentRankData();
    EXPECT_EQ(facade.getRankForLeaderboard(Ids::kClassicLeaderboard), "");
    EXPECT_EQ(facade.getCurrentRankData().first, -1);
    driver->advance(kDelay - 0.1f);
    EXPECT_EQ(facade.getCurrentRankData().first, -1);
    driver->advance(0.2f);
    auto [rank, status] = facade.getCurrentRankData();
    EXPECT_EQ(rank, 3);
    EXPECT_EQ(status, Ids::kClassicLeaderboard);
}

TEST_F(DesktopGamesServiceTest, RanksOfTheLocalTable) {
    struct Case {
        std::vector<int> mine;
        std::vector<std::pair<const char*, int>> rivals;
        int configRank;
        int want;
    };
    const Case cases[] = {
        {{10}, {}, 0, 1},
        {{}, {{"ann", 10}}, 0, -1},  // nothing of ours to rank
        {{10, 40}, {{"ann", 20}, {"bob", 30}}, 0, 1},
        {{10}, {{"ann", 20}, {"bob", 30}}, 0, 3},
        {{10}, {{"ann", 20}}, 12, 13},  // the configured world rank sits above the local table
        {{0}, {}, 1, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        makeHost(signedIn(c.configRank));
        std::string board = "board" + std::to_string(n++);
        for (int s : c.mine)
            games().reportScore(board, s);
        for (auto [who, s] : c.rivals)
            games().addRivalScore(board, who, s);
        EXPECT_EQ(games().rankNow(board), c.want) << board;
        games().loadPlayerRank(board);
        driver->advance(kDelay + 0.05f);
        EXPECT_EQ(games().loadedRank(), c.want) << board;
    }
}

TEST_F(DesktopGamesServiceTest, ANewRequestHidesTheOldAnswerUntilItIsReady) {
    makeHost(signedIn());
    games().reportScore("a", 10);
    games().reportScore("b", 10);
    games().addRivalScore("b", "ann", 99);
    games().loadPlayerRank("a");
    driver->advance(kDelay + 0.05f);
    ASSERT_EQ(games().loadedRank(), 1);
    games().loadPlayerRank("b");
    EXPECT_EQ(games().loadedRank(), -1);
    driver->advance(kDelay / 2);
    games().loadPlayerRank("b");  // asked again: the wait starts over
    driver->advance(kDelay - 0.1f);
    EXPECT_EQ(games().loadedRank(), -1);
    driver->advance(0.2f);
    EXPECT_EQ(games().loadedRank(), 2);
}

// Every answer the title's rank label can meet, reached from the configuration alone.
TEST_F(DesktopGamesServiceTest, TheConfigurationReachesEveryOutcome) {
    struct Case {
        const char* name;
        HostConfig config;
        float signedInBy;  // < 0: never
        float rankBy;      // seconds after the request; < 0: never
        int rank;
    };
    HostConfig signingIn;
    signingIn.signInAfter = 2.0f;
    signingIn.scores = {{Ids::kClassicLeaderboard, 90}};
    HostConfig quick = signedIn(40);
    quick.rankDelay = 0.25f;
    quick.scores = {{Ids::kClassicLeaderboard, 90}};
    HostConfig failing = quick;
    failing.rankQueryFails = true;
    HostConfig noScore = signedIn(40);
    const Case cases[] = {{"signed out", HostConfig{}, -1, -1, -1},
                          {"signing in", signingIn, 2.0f, 1.5f, 1},
                          {"rank after a delay", quick, 0, 0.25f, 40},
                          {"a failed query", failing, 0, -1, -1},
                          {"no best score", noScore, 0, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch(c.config);
        calls.clear();
        record(hs_test::kSignInCb);
        if (c.signedInBy > 0) {
            driver->advance(c.signedInBy - 0.1f);
            EXPECT_FALSE(facade.isLoggedIn());
            driver->advance(0.2f);
            EXPECT_EQ(calls, std::vector<std::string>{hs_test::kSignInCb});
        }
        EXPECT_EQ(facade.isLoggedIn(), c.signedInBy >= 0);
        facade.clearCurrentRankData();
        facade.getRankForLeaderboard(Ids::kClassicLeaderboard);
        if (c.rankBy > 0) {
            driver->advance(c.rankBy - 0.1f);
            EXPECT_EQ(facade.getCurrentRankData().first, -1);
        }
        driver->advance(c.rankBy > 0 ? 0.2f : 5.0f);
        EXPECT_EQ(facade.getCurrentRankData().first, c.rank);
        // Signed in for good: the next launch keeps it.
        eng::setHost(nullptr);
        host.reset();
        std::filesystem::remove(storePath);
        eng::UserStore::openShared(storePath);
    }
}

TEST_F(DesktopGamesServiceTest, SignedOutThereIsNoRank) {
    makeHost();
    facade.postScore(Ids::kClassicLeaderboard, 100);
    EXPECT_FALSE(facade.isLoggedIn());
    facade.getRankForLeaderboard(Ids::kClassicLeaderboard);
    driver->advance(kDelay * 2);
    EXPECT_EQ(games().loadedRank(), -1);
    EXPECT_EQ(facade.getCurrentRankData(), std::make_pair(-1, std::string("SIGNIN")));
}

TEST_F(DesktopGamesServiceTest, SignInFromTheDashboardTellsTheGameAndIsKept) {
    makeHost();
    record(hs_test::kSignInCb);
    facade.showDashboard();
    EXPECT_TRUE(facade.isLoggedIn());
    EXPECT_EQ(calls, std::vector<std::string>{hs_test::kSignInCb});
    facade.showDashboard();  // already signed in: nothing more
    EXPECT_EQ(calls.size(), 1u);
    relaunch(HostConfig{});
    EXPECT_TRUE(facade.isLoggedIn());
}

TEST_F(DesktopGamesServiceTest, ScoresAndAchievementsSurviveARelaunch) {
    makeHost(signedIn());
    facade.postScore(Ids::kMeteorLeaderboard, 250);
    facade.postScore(Ids::kMeteorLeaderboard, 610);
    facade.postAchievement(Ids::kMeteor600, 100);
    facade.postAchievement(Ids::kMeteor300, 40);
    facade.postAchievement(Ids::kMeteor300, 20);  // progress never shrinks
    facade.postAchievement(Ids::kMeteor1200, 250);
    eng::UserStore::getInstance()->setIntegerForKey("plmzkBS2", 610);
    relaunch(signedIn());
    EXPECT_EQ(games().databasePath(), "");  // opened on first use
    EXPECT_EQ(games().bestScore(Ids::kMeteorLeaderboard), 610);
    EXPECT_EQ(games().databasePath(), storePath);
    EXPECT_EQ(games().achievementPercent(Ids::kMeteor600), 100);
    EXPECT_EQ(games().achievementPercent(Ids::kMeteor300), 40);
    EXPECT_EQ(games().achievementPercent(Ids::kMeteor1200), 100);
    EXPECT_EQ(games().achievementPercent(Ids::kClassic500), 0);
    EXPECT_EQ(games().bestScore(Ids::kClassicLeaderboard), std::nullopt);
    // The store beside our tables still opens as the store, values intact.
    eng::UserStore* store = eng::UserStore::getInstance();
    EXPECT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->movedAsidePath().empty());
    EXPECT_EQ(store->getIntegerForKey("plmzkBS2"), 610);
}

TEST_F(DesktopGamesServiceTest, OurTablesLiveInTheStoreFile) {
    makeHost(signedIn());
    games().reportScore("x", 7);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(storePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT score FROM gs_scores WHERE leaderboard = 'x'", -1, &q,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 7);
    sqlite3_finalize(q);
    sqlite3_close(db);
}

TEST_F(DesktopGamesServiceTest, AMemoryOnlyStoreKeepsTheServiceInMemory) {
    eng::UserStore::openShared("");
    makeHost(signedIn());
    games().reportScore("x", 7);
    EXPECT_EQ(games().databasePath(), ":memory:");
    EXPECT_EQ(games().bestScore("x"), 7);
    games().loadPlayerRank("x");
    driver->advance(kDelay + 0.05f);
    EXPECT_EQ(games().loadedRank(), 1);
}

TEST_F(DesktopGamesServiceTest, TheServiceScreensListWhatIsKept) {
    makeHost(signedIn());
    std::vector<std::string> lines;
    auto old = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    facade.showScores();
    facade.showAchievements();
    facade.postScore("lb", 42);
    facade.postAchievement("ach", 100);
    facade.showScores();
    facade.showAchievements();
    eng::setLogSink(old);
    std::vector<std::string> want = {
        "games service: no scores yet", "games service: no achievements yet",
        "games service: lb: best 42, rank 1", "games service: achievement ach 100%"};
    EXPECT_EQ(lines, want);
}

}  // namespace
