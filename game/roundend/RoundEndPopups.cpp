#include "game/roundend/RoundEndPopups.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"

using namespace eng;

namespace {
constexpr int kCapsulePrice = 4000;
}

void RoundEndPopups::claimGift() {
    _scene.removeFreeGiftExtras(0);
    // The app counts and pays the gift, then tells the scene (claimedFreeGift).
    _scene.app->claimFreeGift();
}

void RoundEndPopups::claimedFreeGift(int amount) {
    paidOverScreen(amount);
}

void RoundEndPopups::watchedVideoGift() {
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "DoubleGift", 0);
    GameApp* app = _scene.app;
    // The screen shows only what the wallet took.
    paidOverScreen(app->addToCoins(app->lastGiftAmount));
    app->resumeBGM();
}

void RoundEndPopups::watchedVideoCoins(int amount) {
    // The host decides the amount; nothing it reports at or below zero is a reward.
    if (amount <= 0) return;
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "EarnCoins", 0);
    paidOverScreen(_scene.app->addToCoins(amount));
    _scene.app->resumeBGM();
}

void RoundEndPopups::paidOverScreen(int amount) {
    _scene.addToCoins(amount);
    if (_scene.app->getCoinTotal() >= kCapsulePrice) _scene.addGachaExclamation();
    if (_scene.phase == 3) {
        _scene.showGameoverButtons(0);
        _scene.enableGameoverTouch(0);
    }
}

void RoundEndPopups::tuteHandOnFreeGift(Sprite* icon) {
    if (!icon) return;
    const float rest = icon->getScaleX();
    Action* pulse = RepeatForever::create(
        Sequence::create(ScaleTo::create(0.3f, 1.2f * rest), ScaleTo::create(0.3f, rest)));
    pulse->setTag(GameOverScreen::kGuideActionTag);
    icon->runAction(pulse);
}

void RoundEndPopups::removeTempTuteHand() {
    // The pulse is stopped with the other pointing actions of the tapped node.
}
