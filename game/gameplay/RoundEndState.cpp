#include "game/gameplay/RoundEndState.h"

#include "engine/scene/Action.h"
#include "engine/scene/Label.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"
#include "game/ui/FittedText.h"

void RoundEndState::checkFinalScore() {
    GameApp* app = _scene.app;
    const RoundSetup& setup = _scene.setup;
    const RoundState& round = _scene.round;
    app->lastFinalScore = round.score;
    int best = app->storedBest(setup.bestScoreKey);
    if (best < round.score && round.score <= GameConfig::kMaxScore) {
        app->store->setIntegerForKey(setup.bestScoreKey, round.score * GameConfig::kScoreFactorD);
        app->flushSaveAndBackup();
        newBest = true;
    }
    app->gamesService->postScore(setup.leaderboardId, round.score);
    CrossPlat::sendAnalyticsEvent("Gameplay", setup.scoreEventName, "Score", round.score);
    rankLabel = nullptr;
    _scene.scheduleOnce(&GameScene::rankPreReady, 5.0f);
}

void RoundEndState::rankPreReady() {
    GameApp* app = _scene.app;
    app->gamesService->clearCurrentRankData();
    app->gamesService->getRankForLeaderboard(_scene.setup.leaderboardId);
    _scene.scheduleOnce(&GameScene::rankIsReady, 5.0f);
}

void RoundEndState::rankIsReady() {
    rankPollCount = 0;
    _scene.schedule(&GameScene::checkRank, 0.5f);
}

void RoundEndState::checkRank() {
    if (!rankLabel) return;
    GameApp* app = _scene.app;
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
        if (++rankPollCount > 20) _scene.unschedule(&GameScene::checkRank);
    }
    setRankLine(value);
}

void RoundEndState::setRankLine(const std::string& value) {
    if (!rankLabel) return;
    if (rankLineHeight <= 0) {
        rankLabel->setString(CrossPlat::getLocalisedString("RANK") + ": " + value);
        return;
    }
    ui::refitText(rankLabel, CrossPlat::getLocalisedString("RANK") + ": " + value, rankLineHeight,
                  0.9f * _scene.playfield.visibleSize.width);
}

void RoundEndState::lateCheckRank() {
    setRankLine(CrossPlat::getLocalisedString("LOADING"));
    _scene.unschedule(&GameScene::rankPreReady);
    _scene.unschedule(&GameScene::rankIsReady);
    _scene.unschedule(&GameScene::checkRank);
    _scene.app->gamesService->postScore(_scene.setup.leaderboardId, _scene.round.score);
    _scene.scheduleOnce(&GameScene::rankPreReady, 5.0f);
}

void RoundEndState::achievementCheck(int best) {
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
    for (const Threshold& t : kAchievements) {
        if (t.mode == _scene.setup.mode && best >= t.score)
            _scene.app->gamesService->postAchievement(t.id, 100);
    }
}

void RoundEndState::releaseGameoverCallback() {
    if (popupBackAction) popupBackAction->release();
    popupBackAction = nullptr;
}
