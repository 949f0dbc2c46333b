// The world-rank label: the sign-in poll, the rank poll, their ten tries, the late check after a
// sign-in, the label kept to the screen, and a host answering at any moment with anything.
#include <climits>
#include <string>

#include "game/app/GameConfig.h"
#include "game/app/HostCallbacks.h"
#include "game/host/GameCenterKelvane.h"
#include "game/ui/FittedText.h"
#include "tests/game/title/TitleFixture.h"

using namespace eng;

namespace {

class TitleRankTest : public TitleTest {
  protected:
    TitleRankTest() {
        texts = {{"WORLD_RANK", "World rank"},
                 {"LOADING", "Loading"},
                 {"NA", "N/A"},
                 {"SIGN_IN", "Sign in"}};
        host.add(CrossPlat::kActivityClass, "getSignedIn", "()Z", [this] { return signedIn; });
        host.add(CrossPlat::kActivityClass, "getLoadedRank", "()I",
                 [this] { return int32_t(loadedRank); });
        // A host that writes its own status into the facade stands for a failed or pending
        // query: the facade reads its status from the leaderboard id it keeps.
        host.add(CrossPlat::kActivityClass, "loadPlayerRank", "(Ljava/lang/String;Z)V",
                 [this](std::string, bool) {
                     if (!status.empty()) app.gamesService->rankLeaderboardId = status;
                 });
    }
    void setClassicBest(int score) {
        UserStore::getInstance()->setIntegerForKey(SaveKeys::kBestClassic,
                                                   score * GameConfig::kScoreFactorD);
    }
    std::string label() const { return title()->rank.rankLabel->getString(); }
    static std::string text(const std::string& ending) { return "World rank: " + ending; }
    bool polling() const {
        return title()->isScheduled(&TitleScene::checkSignedIn) ||
               title()->isScheduled(&TitleScene::checkRank);
    }

    bool signedIn = false;
    int loadedRank = -1;
    std::string status;  // empty: the facade's own
};

TEST_F(TitleRankTest, EachAnswerOfTheGamesServiceEndsOnItsText) {
    struct Case {
        const char* name;
        bool signedIn;
        int best;
        int rank;
        const char* status;
        float after;  // seconds after the title opened
        const char* ending;
        size_t queries;
    };
    const Case cases[] = {
        {"signed in, no classic best", true, 0, 12, "", 0.5f, "N/A", 0},
        {"a hand-edited negative best", true, -4, 12, "", 0.5f, "N/A", 0},
        {"rank 0 is a rank", true, 50, 0, "", 1.0f, "0", 1},
        {"a rank", true, 50, 4321, "", 1.0f, "4321", 1},
        {"the largest rank", true, 50, INT_MAX, "", 1.0f, "2147483647", 1},
        {"a failed query at once", true, 50, 7, "ERROR: timed out", 1.0f, "N/A", 1},
        {"no answer, ten polls", true, 50, 7, "null", 5.5f, "N/A", 1},
        {"no rank loaded, ten polls", true, 50, -1, "", 5.5f, "N/A", 1},
        {"a negative rank, ten polls", true, 50, INT_MIN, "", 5.5f, "N/A", 1},
        {"signed out, ten polls", false, 50, 7, "", 5.0f, "Sign in", 0},
    };
    launchToTitle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signedIn = c.signedIn;
        loadedRank = c.rank;
        status = c.status;
        setClassicBest(c.best);
        host.clearCalls();
        newTitle();
        EXPECT_EQ(label(), text("Loading"));
        driver.advance(c.after);
        EXPECT_EQ(label(), text(c.ending));
        EXPECT_EQ(hostCalls("loadPlayerRank"), c.queries);
        EXPECT_FALSE(polling());
        EXPECT_LE(ui::worldBox(title()->rank.rankLabel).size.width,
                  0.9f * title()->visibleSize.width + 0.5f);
        EXPECT_EQ(title()->rank.rankShown, std::string(c.ending) != "N/A" && c.signedIn);
    }
}

TEST_F(TitleRankTest, TheLabelWaitsOnLoadingForNinePollsAndGivesUpOnTheTenth) {
    signedIn = false;
    launchToTitle();
    driver.advance(4.6f);  // nine polls
    EXPECT_EQ(label(), text("Loading"));
    EXPECT_TRUE(polling());
    driver.advance(0.5f);
    EXPECT_EQ(label(), text("Sign in"));

    // Signing in from the label: the host's callback starts the cycle again.
    signedIn = true;
    loadedRank = 33;
    setClassicBest(10);
    HostCallbacks::signInSucceeded();
    driver.advance(0.5f);  // the callback's own wait
    EXPECT_EQ(label(), text("Loading"));
    driver.advance(1.0f);
    EXPECT_EQ(label(), text("33"));
    EXPECT_TRUE(title()->rank.rankShown);
}

TEST_F(TitleRankTest, ASignInAfterARankWasShownLeavesItAndCallbacksAtAnyMomentAreHarmless) {
    signedIn = true;
    loadedRank = 5;
    setClassicBest(80);
    launchToTitle();
    driver.advance(1.0f);
    ASSERT_EQ(label(), text("5"));
    loadedRank = 6;
    for (int i = 0; i < 2; ++i) {
        HostCallbacks::signInSucceeded();  // twice
        title()->lateCheckRank();
    }
    driver.advance(3.0f);
    EXPECT_EQ(label(), text("5"));
    EXPECT_FALSE(polling());

    // Mid-poll, then after the title was left for a round: nothing breaks.
    newTitle();
    driver.advance(0.7f);
    HostCallbacks::signInSucceeded();
    title()->lateCheckRank();
    EXPECT_EQ(label(), text("Loading"));
    openModeMenu();
    tapButton(TitleScene::kClassicTag);
    HostCallbacks::signInSucceeded();
    driver.advance(0.3f);
    ASSERT_NE(scene(), nullptr);
    HostCallbacks::signInSucceeded();
    driver.advance(1.0f);
    EXPECT_NE(scene(), nullptr);
}

TEST_F(TitleRankTest, StatusesOfAnyLengthAndContentAreReadSafely) {
    signedIn = true;
    loadedRank = 9;
    setClassicBest(80);
    launchToTitle();
    struct Case {
        std::string status;
        const char* ending;
    };
    const Case cases[] = {
        {std::string(200000, 'x'), "9"},
        {std::string(100000, 'x') + "ERROR" + std::string(100000, 'y'), "N/A"},
        {std::string("a\0b", 3), "9"},
        {"\xff\xfe\xfd", "9"},
        {"nullnull", "N/A"},  // never an answer: ten polls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.size());
        status = c.status;
        newTitle();
        driver.advance(5.5f);
        EXPECT_EQ(label(), text(c.ending));
    }
}

// The bar's line is already at the text floor on this screen: a text too long for nine tenths
// of the screen takes more lines at the floor instead of shrinking, and a short one goes back
// to the shared size on one line. The hint follows the same rule.
TEST_F(TitleRankTest, AVeryLongWorldRankTextIsKeptToNineTenthsOfTheScreen) {
    texts["WORLD_RANK"] = std::string(40, 'W') + " " + std::string(40, 'R');
    launchToTitle();
    TitleScene* t = title();
    const float W = t->visibleSize.width;
    const float floor = ui::minTextLineHeight();
    for (Label* label : {t->rank.rankLabel, t->rank.hintLabel}) {
        label->setString(std::string(40, 'W') + " " + std::string(40, 'R'));
        if (label == t->rank.rankLabel) {
            t->rank.clampWorldRankLabel();
        } else {
            t->rank.clampMeteorLabel();
        }
        const int lines = label->getStringNumLines();
        EXPECT_LE(ui::worldBox(label).size.width, 0.9f * W + 0.5f);
        EXPECT_GE(lines, 2);
        EXPECT_NEAR(ui::worldBox(label).size.height, static_cast<float>(lines) * floor, 0.5f);
        label->setString("W");
        if (label == t->rank.rankLabel) {
            t->rank.clampWorldRankLabel();
        } else {
            t->rank.clampMeteorLabel();
        }
        EXPECT_EQ(label->getStringNumLines(), 1);
        EXPECT_FLOAT_EQ(label->getScaleX(), t->rank.labelScale);
    }
}

TEST_F(TitleRankTest, TenPairsOfParticlesLieAlongTheBarBehindIt) {
    launchToTitle();
    TitleScene* t = title();
    const float W = t->visibleSize.width;
    int found = 0;
    float lastX = -1;
    for (const Node* child : t->getChildren()) {
        if (std::string(child->getDescription()).find("Particle") == std::string::npos) continue;
        ++found;
        EXPECT_LT(child->getLocalZOrder(), t->rank.rankBar->getLocalZOrder());
        EXPECT_GE(child->getPositionX(), lastX);
        lastX = child->getPositionX();
        EXPECT_FLOAT_EQ(child->getScaleX(), W / 1536);
    }
    EXPECT_EQ(found, 20);
    EXPECT_NEAR(lastX, W - W / 15, 0.01f);
}

}  // namespace
