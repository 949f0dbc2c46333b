// Game scene set-up, the three modes, the countdown and the start of play.
#include "game/gameplay/GameScene.h"

#include <algorithm>
#include <utility>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/gameplay/ColourSymbolSlot.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/gameplay/HSRocket.h"
#include "game/host/CrossPlat.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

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

SkeletonAnimation* GameScene::makeSkeleton(const std::string& file) {
    return app->createSkeleton(file);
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
    playfield.visibleSize = Director::getInstance()->getVisibleSize();
    // The white ground reaches past the screen edges by as far as the screen shakes, so a
    // shaking screen never shows what lies beyond it.
    const float reach = kShakeFraction * playfield.visibleSize.width;
    playfield.screenBackdrop =
        LayerColor::create(Color4B::WHITE, playfield.visibleSize.width + 2 * reach,
                           playfield.visibleSize.height + 2 * reach);
    playfield.screenBackdrop->setPosition(-reach, -reach);
    addChild(playfield.screenBackdrop, -4000);
    // 4
    setup.chooseMode();
    // 5, 6, 7, 8
    setup.chooseShip();
    buildReferenceRocket();
    lanes.chooseLaneColours();
    buildLanes();
    // 9, 10, 11
    buildRainbowAndBarriers();
    // 12
    buildBackground();
    // 13
    playfield.addTouchArea();
    // 14
    buildHud();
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
    hud.scoreTagIndex = 0;
    for (int i = 0; i < 12; ++i)
        createScoreTag();
    for (const Animation& a : hud.scoreTags[0]->getSkeletonData()->animations)
        scoreTagReach(a.name);
    hud.pauseButton->setVisible(false);
    // 18
    if (app->tutorialActive) {
        CrossPlat::logFIRtutorialBegin();
        CrossPlat::setFirebaseUserProperty("TappedRocketDestroy", "NO");
        _roundEnd->startTutorial();
    } else {
        if (app->storedCount(SaveKeys::kRoundsClassic) > 0) app->playBGM(0, true);
        // Grey and unmarked until the countdown gives each pad its colour.
        for (size_t j = 0; j < lanes.rocketPads.size(); ++j) {
            lanes.tintPad(j, -1);
            lanes.rocketPads[j]->setColor({225, 225, 225});
        }
        for (SkeletonAnimation* r : lanes.bottomRockets) {
            r->setPositionY(-2 * r->getBoundingBox().size.height);
        }
        scheduleOnce(&GameScene::intro1, 0.5f);
    }
    // 19
    pauseScreen.buildPausePanel();
    playfield.rainbow->update(0);
    return true;
}

void GameScene::buildReferenceRocket() {
    playfield.referenceRocket = makeSkeleton("defaultRocket.json");
    playfield.referenceRocket->setToSetupPose();
    playfield.referenceRocket->setSkin("yellow");
    playfield.referenceRocket->update(0);
    playfield.referenceRocket->scaleToWidth(playfield.visibleSize.width *
                                            ui::ByAspect(0.15f).iPad(0.12f).pick(*app));
    playfield.referenceRocket->setVisible(false);
    addChild(playfield.referenceRocket, -10000);
    setup.rocketScale = playfield.referenceRocket->getScaleX();
}

void GameScene::buildLanes() {
    const float refHeight = playfield.referenceRocket->getBoundingBox().size.height;
    const float refWidth = playfield.referenceRocket->getBoundingBox().size.width;
    // The lanes the player touches stand inside the safe area: as far above a home bar as
    // above the screen's edge on a phone without one, clear of side cutouts.
    const Rect safe = ui::safeArea();
    const float W = safe.size.width;
    const float laneX[3] = {safe.getMinX() + W * 0.33f * 0.5f, safe.getMidX(),
                            safe.getMaxX() - W * 0.33f * 0.5f};
    const float aspectLift = ui::ByAspect(0.0f).x(0.26f).pick(*app) * refHeight;
    const float xLift = std::max(aspectLift, safe.getMinY());
    for (size_t j = 0; j < 3; ++j) {
        Sprite* panel = makeGameSprite("HelloWorld.png");
        float panelWidth = panel->getContentSize().width;
        if (panelWidth > 0)
            panel->setScaleX(W * ui::ByAspect(0.33f).iPad(0.275f).pick(*app) / panelWidth);
        panel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        panel->setPositionY(safe.getMinY());

        SkeletonAnimation* rocket = makeSkeleton(setup.shipFile);
        rocket->setToSetupPose();
        rocket->setSkin("yellow");
        rocket->update(0);
        rocket->setScale(setup.rocketScale);
        float rocketHeight = rocket->getBoundingBox().size.height;
        rocket->setPosition(laneX[j], rocketHeight / 4 + xLift);

        Sprite* pad = makeGameSprite("rocketPad.png");
        pad->scaleToWidth(1.5f * refWidth);
        pad->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);

        lanes.homePosition[j] = rocket->getPosition();
        lanes.setRocketType(rocket, lanes.laneColour[j], "");
        showColourSymbol(*rocket, app->colourSymbolsOn());

        panel->setPositionX(rocket->getPositionX());
        float panelHeight = panel->getContentSize().height;
        // Its top as high above the rocket as without a home bar.
        const float panelTop = 1.5f * rocketHeight + xLift - aspectLift;
        if (panelHeight > 0) panel->setScaleY((panelTop - safe.getMinY()) / panelHeight);
        pad->setPosition(rocket->getPositionX(), pad->getBoundingBox().size.height / 2 + xLift);

        addChild(panel, 0);
        addChild(rocket, lanes.rocketZ);
        addChild(pad, 0);
        lanes.colourPanel[j] = panel;
        lanes.bottomRocket[j] = rocket;
        lanes.rocketPad[j] = pad;
        lanes.colourPanels.push_back(panel);
        lanes.bottomRockets.push_back(rocket);
        lanes.rocketPads.push_back(pad);
        lanes.tintPad(j, lanes.laneColour[j]);
        panel->setVisible(false);
        lanes.panelTop = panel->getPositionY() + panel->getBoundingBox().size.height;
    }
}

void GameScene::buildRainbowAndBarriers() {
    const float W = playfield.visibleSize.width;
    playfield.rainbow = makeSkeleton("rainbow.json");
    playfield.rainbow->update(0);
    playfield.rainbow->scaleToWidth(W);
    playfield.rainbow->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    SkeletonAnimation* lane0 = lanes.bottomRocket[0];
    float rocketFactor = setup.shipFile == "xmasRocket.json" ? 0.8f : 0.9f;
    playfield.rainbow->setPosition(
        0.5f * W, lane0->getPositionY() + lane0->getBoundingBox().size.height * rocketFactor);
    playfield.rainbowHeight = playfield.rainbow->getBoundingBox().size.height;
    playfield.failLineSides = playfield.rainbow->getPositionY() + playfield.rainbowHeight * 0.935f;
    playfield.failLineMiddle = playfield.rainbow->getPositionY() + playfield.rainbowHeight * 1.035f;
    playfield.rainbow->setAnimation(0, "entry", false);
    addChild(playfield.rainbow, -10);

    playfield.bottomBackdrop = LayerColor::create(
        Color4B::WHITE, W, playfield.rainbow->getPositionY() + playfield.rainbowHeight / 2);
    addChild(playfield.bottomBackdrop, -3998);

    auto barrier = [&](const char* file, float heightFactor) {
        ParticleSystem* p = ParticleSystem::create(file);
        p->setPosition(0.5f * W,
                       playfield.rainbow->getPositionY() + heightFactor * playfield.rainbowHeight);
        float spread = 2 * p->getPosVar().x;
        if (spread > 0) p->setScale(0.5f * W / spread);
        p->stopSystem();
        addChild(p, -11);
        return p;
    };
    playfield.failBarrierTop = barrier("failBarrierTop.plist", 0.95f);
    playfield.failBarrierBottom = barrier("failBarrierBottom.plist", 0.15f);
}

void GameScene::buildBackground() {
    const float W = playfield.visibleSize.width, H = playfield.visibleSize.height;
    const char* frame = setup.mode == GameMode::kMeteorMode     ? "bgMeteor.png"
                        : setup.mode == GameMode::kSeasonalMode ? "bgLantern.png"
                                                                : "bgAsteroid.png";
    const float columnX[5] = {0.15f, 0.5f, 0.85f, 0.33f, 0.66f};
    const float n = setup.mode == GameMode::kMeteorMode ? 0.8f : 1.0f;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            Sprite* s = makeGameSprite(frame);
            float width =
                W * randomReal(n * setup.smallAsteroidFraction, n * setup.largeAsteroidFraction);
            width *= ui::ByAspect(1.0f).iPad(0.8f).pick(*app);
            s->scaleToWidth(width);
            float y = static_cast<float>(r) * 0.275f * H + (c >= 3 ? 0.15f * H : 0) +
                      randomReal(0, 0.9f) * s->getBoundingBox().size.height;
            s->setPosition(columnX[c] * W, y);
            s->setOpacity(100);
            if (setup.mode == GameMode::kClassicMode) {
                s->setRotation(randomReal(0, 360));
                s->runAction(RepeatForever::create(RotateBy::create(25, 360)));
            } else if (setup.mode == GameMode::kSeasonalMode) {
                s->setAnchorPoint({0.5f, 0.75f});
                s->runAction(RepeatForever::create(Sequence::create(
                    RotateTo::create(0.6666667f, 15), RotateTo::create(1.3333334f, -15),
                    RotateTo::create(0.6666667f, 0))));
            }
            addChild(s, -3999);
            playfield.bgAsteroids.push_back(s);
        }
    }
    schedule(&GameScene::bgasteroidUpdate, 0);
}

void GameScene::buildHud() {
    const float W = playfield.visibleSize.width, H = playfield.visibleSize.height;
    hud.scoreLabel = Label::createWithBMFont("score.fnt", "0");
    hud.scoreLabel->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    hud.scoreLabel->scaleToHeight(0.05f * H);
    Size labelSize = hud.scoreLabel->getBoundingBox().size;
    hud.scoreLabel->setPosition(labelSize.width / 2, H - labelSize.height / 2);
    hud.scoreLabel->setVisible(false);
    addChild(hud.scoreLabel, 1000);

    hud.pauseButton = makeGameSprite("pauseButton.png");
    hud.pauseButton->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    hud.pauseButton->scaleToWidth(W * ui::ByAspect(0.125f).trueiPad(0.11f).pick(*app));
    Size pb = hud.pauseButton->getBoundingBox().size;
    hud.pauseButton->setPosition(W - 0.65f * pb.width,
                                 hud.scoreLabel->getPositionY() - 0.85f * pb.height);
    addChild(hud.pauseButton, 1000);

    hud.scoreTabRoot = Node::create();
    addChild(hud.scoreTabRoot, 1001);
    const char* tabFiles[5] = {"scoreTab1.json", "scoreTab10.json", "scoreTab100.json",
                               "scoreTab1000.json", "scoreTab1.json"};
    float G = 0;
    for (int i = 0; i < 5; ++i) {
        SkeletonAnimation* tab = makeSkeleton(tabFiles[i]);
        tab->setSkin("0");
        tab->update(0);
        tab->scaleToHeight(0.8f * pb.height);
        Size ts = tab->getBoundingBox().size;
        if (i == 0) G = ts.width;
        float y = hud.pauseButton->getPositionY() + pb.height - 1.05f * ts.height;
        y -= ui::ByAspect(0.0f).x(0.525f).pick(*app) * ts.height;
        tab->setPosition(4.75f * G - static_cast<float>(i) * G, y);
        hud.scoreTabRoot->addChild(tab);
        hud.scoreTabs.push_back(tab);
    }
    if (!hud.scoreTabs.empty()) {
        hud.pauseButton->setPositionY(hud.pauseButton->getPositionY() -
                                      ui::ByAspect(0.0f).x(0.525f).pick(*app) *
                                          hud.scoreTabs[0]->getBoundingBox().size.height);
    }

    // The pause button toggles at once, without the press feedback of other buttons.
    hud.hudButtons = ui::ButtonSet::create(this, 1000);
    hud.hudButtons->add(hud.pauseButton, kPauseTag)
        .withFeedback(ui::Feedback::None)
        .onPress([this](int) {
            if (pauseScreen.paused) {
                resumeGame(0);
            } else {
                pauseGame();
            }
        });

    hud.coinLabel = Label::createWithBMFont("score.fnt", "0");
    hud.coinLabel->setAnchorPoint(Vec2::ANCHOR_TOP_LEFT);
    hud.coinLabel->setPosition(0.5f * W, hud.scoreLabel->getPositionY());
    hud.coinLabel->setScale(hud.scoreLabel->getScaleX());
    hud.coinLabel->setVisible(false);
    addChild(hud.coinLabel, 1000);

    SkeletonAnimation* lastScoreTab = hud.scoreTabs.back();
    hud.coinIcon = makeGameSprite("coinUI.png");
    hud.coinIcon->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    hud.coinIcon->setPositionX(lastScoreTab->getPositionX() +
                               0.1f * lastScoreTab->getBoundingBox().size.width);
    hud.scoreTabRoot->addChild(hud.coinIcon, 1000);
    for (int j = 0; j < 4; ++j) {
        SkeletonAnimation* tab = makeSkeleton("coinTab.json");
        tab->setSkin("0");
        tab->update(0);
        tab->scaleToWidth(0.05f * W);
        float tw = tab->getBoundingBox().size.width;
        tab->setPosition(hud.coinIcon->getPositionX() + 4.55f * tw - static_cast<float>(j) * tw,
                         hud.scoreTabs[0]->getPositionY() -
                             0.85f * hud.scoreTabs[0]->getBoundingBox().size.height);
        hud.scoreTabRoot->addChild(tab);
        hud.coinTabs.push_back(tab);
    }
    SkeletonAnimation* lastCoinTab = hud.coinTabs.back();
    float coinTabHeight = lastCoinTab->getBoundingBox().size.height;
    hud.coinIcon->setPositionY(lastCoinTab->getPositionY() + coinTabHeight / 2);
    hud.coinIcon->scaleToHeight(coinTabHeight * ui::ByAspect(1.5f).trueiPad(1.05f).pick(*app));
    hud.coinIconScale = hud.coinIcon->getScaleX();
    lowerCoinRowUnderScore();
    hud.keepInside(ui::safeArea());
}

// The coin icon is taller than the coin digits beside it and would cover the lower part of the
// first score digit: the coin row moves down until the icon clears the score digits.
void GameScene::lowerCoinRowUnderScore() {
    const Rect icon = hud.coinIcon->getBoundingBox();
    float overlap = 0;
    for (SkeletonAnimation* tab : hud.scoreTabs) {
        const Rect digit = tab->getBoundingBox();
        if (digit.intersectsRect(icon))
            overlap = std::max(overlap, icon.getMaxY() - digit.getMinY());
    }
    if (overlap <= 0) return;
    overlap += 0.05f * icon.size.height;
    hud.coinIcon->setPositionY(hud.coinIcon->getPositionY() - overlap);
    for (SkeletonAnimation* tab : hud.coinTabs)
        tab->setPositionY(tab->getPositionY() - overlap);
}

// ---- Countdown ---------------------------------------------------------------------------

void GameScene::introStep(int lane, const char* digitFile, float moveTime) {
    const size_t j = static_cast<size_t>(lane);
    SkeletonAnimation* digit = makeSkeleton(digitFile);
    digit->setSkin(getColourStringForInt(lanes.laneColour[j], false));
    digit->update(0);
    float measured = digit->getBoundingBox().size.height;
    float target = measured > 0 ? 3 * hud.scoreLabel->getBoundingBox().size.height / measured : 1;
    digit->setPosition(playfield.visibleSize.width / 2, playfield.visibleSize.height / 2);
    digit->setScale(0);
    addChild(digit, 1000);
    digit->runAction(Sequence::create(DelayTime::create(0.4f), ScaleTo::create(0.1f, target),
                                      DelayTime::create(0.4f), FadeOut::create(0.5f),
                                      RemoveSelf::create()));
    lanes.rocketPad[j]->runAction(Sequence::create(
        DelayTime::create(0.4f), TintTo::create(0.2f, color3BForGameColour(lanes.laneColour[j])),
        CallFunc::create([this, j] { lanes.tintPad(j, lanes.laneColour[j]); })));
    lanes.bottomRocket[j]->runAction(MoveTo::create(moveTime, lanes.homePosition[j]));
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
