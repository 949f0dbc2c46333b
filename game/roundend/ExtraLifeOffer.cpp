#include "game/roundend/ExtraLifeOffer.h"

#include "game/app/GameApp.h"
#include "game/flow/SceneFlow.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"

void ExtraLifeOffer::checkExtraLife() {
    _scene.scheduleOnce(&GameScene::resetScene, 1.0f);
}

void ExtraLifeOffer::watchedVideoExtraLife() {
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "ExtraLife", 0);
    GameApp* app = _scene.app;
    app->carriedScore = _scene.score;
    app->carriedCoins = _scene.roundCoins;
    app->carriedLaneColours = _scene.laneColour;
    SceneFlow::goToGame();
}

void ExtraLifeOffer::videoDidntPlay() {
    if (_scene.phase == 2) {
        _scene.showGameoverStats(0);
    } else if (_scene.phase == 3) {
        _scene.enableGameoverTouch();
        _scene.showGameoverButtons();
    }
}
