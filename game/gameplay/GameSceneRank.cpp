// Score reporting at the round end: best score, leaderboard, analytics, the rank fetch and
// the achievements.
#include "engine/scene/Label.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"
#include "game/ui/FittedText.h"

// Reports the finished round's score and then keeps the rank line up to date. The best score is
// saved first, then the score goes to the leaderboard and analytics. The rank follows through a
// chain of timers: a wait, a request, a second wait, then a repeating poll that writes to the
// label. Signing in late restarts that chain from the score post.
void GameScene::checkFinalScore() {
    app->lastFinalScore = round.score;
    int best = app->storedBest(setup.bestScoreKey);
    // Equalling the best is not a new best, and a score above kMaxScore is not saved, though it is
    // still posted below.
    if (best < round.score && round.score <= GameConfig::kMaxScore) {
        app->store->setIntegerForKey(setup.bestScoreKey, round.score * GameConfig::kScoreFactorD);
        app->flushSaveAndBackup();
        ending.newBest = true;
    }
    app->gamesService->postScore(setup.leaderboardId, round.score);
    CrossPlat::sendAnalyticsEvent("Gameplay", setup.scoreEventName, "Score", round.score);
    ending.rankLabel = nullptr;
    scheduleOnce(&GameScene::rankPreReady, 5.0f);
}

// The old rank data is cleared before the request, so the poll cannot show an earlier answer as
// this round's.
void GameScene::rankPreReady(float) {
    app->gamesService->clearCurrentRankData();
    app->gamesService->getRankForLeaderboard(setup.leaderboardId);
    scheduleOnce(&GameScene::rankIsReady, 5.0f);
}

void GameScene::rankIsReady(float) {
    ending.rankPollCount = 0;
    schedule(&GameScene::checkRank, 0.5f);
}

void GameScene::checkRank(float) {
    // Polls without a label do nothing and do not use up the retry count.
    if (!ending.rankLabel) return;
    auto [rank, status] = app->gamesService->getCurrentRankData();
    std::string value;
    if (status.find("ERROR") != std::string::npos) {
        value = CrossPlat::getLocalisedString(app->gamesService->isLoggedIn() ? "NA" : "SIGN_IN");
    } else if (status == "SIGNIN") {
        // Signed out: keep the tap-to-sign-in line rather than letting the poll give up on it.
        value = CrossPlat::getLocalisedString("SIGN_IN");
    } else if (status.find("null") == std::string::npos && rank >= 0) {
        value = std::to_string(rank);
    } else {
        value = CrossPlat::getLocalisedString("NA");
        // Only answers without a rank count towards giving up: the 21st stops the poll, after
        // roughly ten seconds at two polls a second.
        if (++ending.rankPollCount > 20) unschedule(&GameScene::checkRank);
    }
    setRankLine(value);
}

// The line keeps its height and never grows past the screen's width, whatever the text.
void GameScene::setRankLine(const std::string& value) {
    if (!ending.rankLabel) return;
    if (ending.rankLineHeight <= 0) {
        ending.rankLabel->setString(CrossPlat::getLocalisedString("RANK") + ": " + value);
        return;
    }
    ui::refitText(ending.rankLabel, CrossPlat::getLocalisedString("RANK") + ": " + value,
                  ending.rankLineHeight, 0.9f * playfield.visibleSize.width);
}

// All three steps of the chain are cancelled first, whichever was waiting, so that two chains
// never run side by side.
void GameScene::lateCheckRank() {
    setRankLine(CrossPlat::getLocalisedString("LOADING"));
    unschedule(&GameScene::rankPreReady);
    unschedule(&GameScene::rankIsReady);
    unschedule(&GameScene::checkRank);
    app->gamesService->postScore(setup.leaderboardId, round.score);
    scheduleOnce(&GameScene::rankPreReady, 5.0f);
}

void GameScene::achievementCheck(int best) {
    struct Threshold {
        int mode;
        int score;
        const char* id;
    };
    static const Threshold kAchievements[] = {
        {0, 500, GameCenterKelvane::Ids::kClassic500},
        {0, 1000, GameCenterKelvane::Ids::kClassic1000},
        {0, 3000, GameCenterKelvane::Ids::kClassic3000},
        {1, 300, GameCenterKelvane::Ids::kMeteor300},
        {1, 600, GameCenterKelvane::Ids::kMeteor600},
        {1, 1200, GameCenterKelvane::Ids::kMeteor1200},
    };
    // Every threshold reached in the current mode is posted, not just the highest: in mode 0 a
    // best of 1200 posts both the 500 and the 1000 entry.
    for (const Threshold& t : kAchievements) {
        if (t.mode == setup.mode && best >= t.score) app->gamesService->postAchievement(t.id, 100);
    }
}
