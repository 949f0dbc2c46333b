#include "game/roundend/ExtraLifeOffer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/flow/SceneFlow.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"
#include "game/roundend/GameOverScreen.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/GameSprites.h"
#include "game/ui/PopupFrame.h"

using namespace eng;

namespace {
// An offer needs at least this many points.
constexpr int kOfferScore = 300;
const TimerKey kShowVideoKey{"extraLife.showVideo"};
}  // namespace

void ExtraLifeOffer::checkExtraLife() {
    GameScene& s = _scene;
    if (s.round.resumedRound || s.round.score < kOfferScore ||
        !CrossPlat::hasRewardedVideoExtraLife()) {
        s.scheduleOnce(&GameScene::showGameoverStats, 1.0f);
        return;
    }
    s.round.phase = RoundPhase::kExtraLifeOffer;
    buildPanel();
}

void ExtraLifeOffer::buildPanel() {
    GameScene& s = _scene;
    _layer = ui::Layer::sharingLock("extraLife", _gameOverScreen.layer());
    // The back key closes the offer as the close button does, without its delays, once the
    // panel is up and while no press is under way.
    _layer->armWhen([this] { return _scene.round.phase == RoundPhase::kExtraLifeOffer; })
        .onBackPress(
            [this] {
                endOffer(0);
                _scene.showGameoverStats(0);
            },
            [this] { return _scene.ending.popupPanel != nullptr; });
    s.openLayer(*_layer);
    ui::PopupFrame popup = ui::PopupFrame::open(
        &s, s.playfield.visibleSize,
        {.panel = "extraLifePanel.png", .scaleInTime = 0, .layer = _layer.get()});
    Sprite* panel = popup.panel();
    s.ending.popupPanel = panel;
    const Size content = panel->getContentSize();

    Sprite* close = makeGameSprite("Xbutton.png");
    popup.addAt(close, {0.95f, 0.95f});
    close->scaleToWidth(0.2f * content.width);
    popup.buttons().add(close, kCloseTag);

    popup.addTitle(*s.app, CrossPlat::getLocalisedString("EXTRA_LIFE"), 0.125f, {0.5f, 0.8f},
                   ui::kTitleWidthBesideClose);

    SkeletonAnimation* digit = s.app->createSkeleton("scoreTab1.json");
    s.setSpineSkin(digit, "0");
    panel->addChild(digit);
    digit->scaleToHeight(0.5f * content.height);
    digit->update(0);
    s.setSpineSkin(digit, "5");
    // The digit's lower edge stands there, wherever its skeleton puts its origin.
    const float lowerEdge = 0.5f * content.height - 0.65f * digit->getBoundingBox().size.height;
    digit->setPosition(0.5f * content.width, lowerEdge);
    digit->setPositionY(2 * lowerEdge - digit->getBoundingBox().getMinY());

    popup.addHangingButton("RVbutton.png", 0.4f, 0.5f, kVideoTag);
    popup.buttons().onPress([this](int tag) { pressed(tag); });

    panel->setScale(0);
    auto skin = [this, digit](const char* name) {
        return CallFunc::create([this, digit, name] { _scene.setSpineSkin(digit, name); });
    };
    panel->runAction(Sequence::create(
        {ScaleTo::create(0.25f, popup.scale()), DelayTime::create(1), skin("4"),
         DelayTime::create(1), skin("3"), DelayTime::create(1), skin("2"), DelayTime::create(1),
         skin("1"), DelayTime::create(1), Hide::create(), CallFunc::create([this] {
             _scene.ending.popupPanel = nullptr;
             _scene.closeLayer(*_layer);
             _scene.showGameoverStats(0);
         })}));
}

void ExtraLifeOffer::pressed(int tag) {
    GameScene& s = _scene;
    if (tag == kCloseTag) {
        endOffer(0.25f);
        s.scheduleOnce(&GameScene::showGameoverStats, 0.2f);
    } else if (tag == kVideoTag) {
        endOffer(0.25f);
        s.scheduleOnce([](float) { CrossPlat::showRVExtraLife(); }, 0.2f, kShowVideoKey);
    }
}

void ExtraLifeOffer::endOffer(float delay) {
    GameScene& s = _scene;
    Node* panel = s.ending.popupPanel;
    s.ending.popupPanel = nullptr;
    s.closeLayer(*_layer);
    if (!panel) return;
    panel->stopAllActions();
    if (delay <= 0) {
        panel->removeFromParent();
    } else {
        panel->runAction(Sequence::create(DelayTime::create(delay), RemoveSelf::create()));
    }
}

void ExtraLifeOffer::watchedVideoExtraLife() {
    GameScene& s = _scene;
    if (s.round.phase != RoundPhase::kExtraLifeOffer) {
        log("extra life: a reward with no offer open (phase %d); ignored", s.round.phase);
        return;
    }
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "ExtraLife", 0);
    GameApp* app = s.app;
    app->carriedScore = s.round.score;
    app->carriedCoins = s.round.roundCoins;
    app->carriedLaneColours = s.lanes.laneColour;
    SceneFlow::goToGame();
}

void ExtraLifeOffer::videoDidntPlay() {
    GameScene& s = _scene;
    if (s.round.phase == RoundPhase::kExtraLifeOffer) {
        s.showGameoverStats(0);
    } else if (s.round.phase == RoundPhase::kGameOverScreen) {
        // A popup that is up brings the buttons back itself when it closes; under it they
        // would take taps meant for nothing on screen.
        if (s.ending.popupPanel) {
            log("video: a failure while a popup is up; the popup goes on");
            return;
        }
        s.enableGameoverTouch(0);
        s.showGameoverButtons(0);
    }
}
