// Game scene set-up, the three modes, the countdown and the start of play.
#include "game/gameplay/GameScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/host/CrossPlat.h"

using namespace eng;

Scene* GameScene::createScene() {
    return GameScene::create();
}

GameScene* GameScene::create() {
    return createAutoreleased<GameScene>();
}

GameScene::~GameScene() {
    releaseGameoverCallback();
    if (hud.coinPulse) hud.coinPulse->release();
}

// The bottom of the stack: the playfield and its rockets. The back key passes through it to the
// scene's rule (pause while playing); in the tutorial round it does nothing at all. The rockets
// are the player's from the countdown's end until the round ends; in the tutorial its steps
// hand them over, and none after the round ends.
void GameScene::buildRoundLayer() {
    if (app->tutorialActive) {
        roundLayer = ui::Layer::create("tutorial");
        roundLayer->onBack([] { return ui::BackAnswer::Ignored; });
        roundLayer->armWhen(
            [this] { return !round.roundOver && _roundEnd->tutorialHandsRocketsOver(); });
    } else {
        roundLayer->armWhen(
            [this] { return round.phase == RoundPhase::kPlaying && !round.roundOver; });
    }
    layers.push(roundLayer.get());
}

void GameScene::setSpineSkin(SkeletonAnimation* node, const std::string& name) {
    node->setSkin(name);
    node->setSlotsToSetupPose();
    node->update(0);
}

bool GameScene::init() {
    if (!Scene::init()) return false;
    if (!_roundEnd) {
        log("game scene: no round-end screens installed; the round does not start");
        return false;
    }
    // 1
    app = GameApp::getInstance();
    if (!app) return false;
    app->synchSound();
    setup.largeAsteroidFraction = 0.22f;
    setup.smallAsteroidFraction = 0.17f;
    round.coinValue = 2;
    buildRoundLayer();
    // 2
    playfield.overlayRoot = Node::create();
    addChild(playfield.overlayRoot);
    addBackButtonListener();
    // 3
    setTag(kSceneTag);
    playfield.buildScreenBackdrop();
    // 4
    setup.chooseMode();
    // 5, 6, 7, 8
    setup.chooseShip();
    playfield.buildReferenceRocket();
    lanes.chooseLaneColours();
    lanes.build();
    // 9, 10, 11
    playfield.buildRainbowAndBarriers();
    // 12
    playfield.buildBackground();
    // 13
    playfield.addTouchArea();
    // 14
    hud.build();
    // 15
    playfield.dragThreshold = playfield.referenceRocket->getBoundingBox().size.width * 25;
    round.bracket = 0;
    lanes.asteroidsInLane = {0, 0, 0};
    lanes.rocketsInLane = {0, 0, 0};
    round.roundOver = false;
    round.score = app->carriedScore;
    round.roundCoins = app->carriedCoins;
    app->carriedScore = 0;
    app->carriedCoins = 0;
    lanes.mineInLane = {0, 0, 0};
    round.resumedRound = round.score > 0;
    hud.coinSfxPlaying = false;
    addToCoins(0);
    lanes.pendingCoinAsteroids = 0;
    round.mineChainActive = false;
    // 16
    populateWaveValues();
    while (round.score >= round.wave.scoreBracket) {
        ++round.bracket;
        populateWaveValues();
        if (round.bracket > 100) break;  // the last row never ends
    }
    round.redrawScore();
    // 17
    hud.buildScoreTags();
    // 18
    if (app->tutorialActive) {
        CrossPlat::logFIRtutorialBegin();
        CrossPlat::setFirebaseUserProperty("TappedRocketDestroy", "NO");
        _roundEnd->startTutorial();
    } else {
        if (app->storedCount(SaveKeys::kRoundsClassic) > 0) app->playBGM(0, true);
        lanes.waitForCountdown();
        scheduleOnce(&GameScene::intro1, 0.5f);
    }
    // 19
    pauseScreen.buildPausePanel();
    playfield.rainbow->update(0);
    return true;
}

// ---- Countdown ---------------------------------------------------------------------------

void GameScene::introStep(int lane, const char* digitFile, float moveTime) {
    const size_t j = static_cast<size_t>(lane);
    hud.showCountdownDigit(digitFile, lanes.laneColour[j]);
    lanes.bringIn(j, moveTime);
    runAction(Sequence::create(DelayTime::create(0.45f),
                               CallFunc::create([this] { app->playSfx("counterBeep"); })));
}

void GameScene::intro1(float) {
    introStep(0, "countdown3.json", 0.4f);
    scheduleOnce(&GameScene::intro2, 1.0f);
}

void GameScene::intro2(float) {
    introStep(1, "countdown2.json", 0.5f);
    scheduleOnce(&GameScene::intro3, 1.0f);
}

void GameScene::intro3(float) {
    introStep(2, "countdown1.json", 0.4f);
    scheduleOnce(&GameScene::beginMusic, 1.0f);
    scheduleOnce(&GameScene::startGameplay, 1.25f);
    schedule(&GameScene::asteroidSpawner, round.wave.asteroidSpawnTime);
}

void GameScene::beginMusic(float) {
    int classicRounds = app->storedCount(SaveKeys::kRoundsClassic);
    app->playBGM(app->chooseRoundMusic(setup.mode, classicRounds), true);
}

void GameScene::startGameplay(float) {
    schedule(&GameScene::checkCollisions, 0);
    schedule(&GameScene::checkRainbowCollisions, 0);
    coinAsteroidScheduler(0);
    playfield.failBarrierTop->resetSystem();
    playfield.failBarrierBottom->resetSystem();
    app->synchSound();
    hud.pauseButton->setVisible(true);
    round.phase = RoundPhase::kPlaying;
}
