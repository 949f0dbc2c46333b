// What the game scene does when the host reports a rewarded video watched or failed.
#include "game/app/GameApp.h"
#include "game/flow/SceneFlow.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"

void GameScene::watchedVideoExtraLife() {
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "ExtraLife", 0);
    app->carriedScore = score;
    app->carriedCoins = roundCoins;
    app->carriedLaneColours = laneColour;
    SceneFlow::goToGame();
}

void GameScene::watchedVideoGift() {
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "DoubleGift", 0);
    app->addToCoins(app->lastGiftAmount);
    addToCoins(app->lastGiftAmount);
    gameoverTouchEnabled = true;
    app->resumeBGM();
}

void GameScene::watchedVideoCoins(int amount) {
    // The host decides the amount; nothing it reports at or below zero is a reward.
    if (amount <= 0) return;
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "EarnCoins", 0);
    app->addToCoins(amount);
    addToCoins(amount);
    app->resumeBGM();
}

void GameScene::videoDidntPlay() {
    if (phase == 2) {
        showGameoverStats(0);
    } else if (phase == 3) {
        enableGameoverTouch();
        showGameoverButtons();
    }
}
