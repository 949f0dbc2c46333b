#include "game/roundend/RoundEndPopups.h"

#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"

void RoundEndPopups::watchedVideoGift() {
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "DoubleGift", 0);
    GameApp* app = _scene.app;
    app->addToCoins(app->lastGiftAmount);
    _scene.addToCoins(app->lastGiftAmount);
    _scene.gameoverTouchEnabled = true;
    app->resumeBGM();
}

void RoundEndPopups::watchedVideoCoins(int amount) {
    // The host decides the amount; nothing it reports at or below zero is a reward.
    if (amount <= 0) return;
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "EarnCoins", 0);
    GameApp* app = _scene.app;
    app->addToCoins(amount);
    _scene.addToCoins(amount);
    app->resumeBGM();
}
