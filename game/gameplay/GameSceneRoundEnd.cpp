// The round end (blast and hand-over), the screen shake, pausing, quitting and restarting, and
// the back and menu keys.
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Touch.h"
#include "game/app/GameApp.h"
#include "game/flow/SceneFlow.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/gameplay/HSRocket.h"
#include "game/host/CrossPlat.h"
#include "game/host/HostCallbacks.h"
#include "game/ui/GameSprites.h"

using namespace eng;

namespace {
void stopTrail(Node* rocket, int tag) {
    if (auto* trail = dynamic_cast<ParticleSystem*>(rocket->getChildByTag(tag)))
        trail->stopSystem();
}
float radiusOf(const Node* n) {
    return n->getBoundingBox().size.width / 2;
}
}  // namespace

void GameScene::gameoverFromWrongMatch(HSRocket* rocket, HSAsteroid* asteroid) {
    if (roundOver) return;  // one round end per round
    roundOver = true;
    touchEnabled = false;
    heldRocket = nullptr;
    resetAllBottomRockets();
    unscheduleAllCallbacks();
    schedule(&GameScene::bgasteroidUpdate, 0);
    checkFinalScore();
    failBarrierTop->stopSystem();
    failBarrierBottom->stopSystem();
    pauseButton->setVisible(false);
    // Coins still flying keep their sound: the timer that would have cleared this is gone.
    coinSfxPlaying = false;

    culpritRocket = rocket;
    culpritAsteroid = asteroid;
    if (rocket) rocket->setLocalZOrder(rocketZ + 50);
    asteroid->setLocalZOrder(rocketZ + 100);
    if (asteroid->partner && asteroid->partner->getParent() == this) {
        asteroid->partner->setLocalZOrder(rocketZ + 99);
    }
    for (HSAsteroid* a : asteroids) {
        a->stopAllActions();
        a->clearTracks();
    }
    for (HSRocket* r : flyingRockets) {
        r->stopAllActions();
        r->clearTracks();
        stopTrail(r, kTrailTag);
        stopTrail(r, kSecondTrailTag);
    }
    finalMatchAsteroidPulse();
}

void GameScene::gameoverFromAsteroidReachingBottom(HSAsteroid* asteroid) {
    gameoverFromWrongMatch(nullptr, asteroid);
}

void GameScene::finalMatchAsteroidPulse() {
    auto pulse = [](Node* n) {
        float s = n->getScaleX();
        n->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.15f, 1.75f * s),
                             EaseOut::create(ScaleTo::create(0.3f, 1.3f * s), 1.5f))));
    };
    pulse(culpritAsteroid);
    auto* asteroid = static_cast<HSAsteroid*>(culpritAsteroid);
    if (asteroid->partner && asteroid->partner->getParent() == this) pulse(asteroid->partner);
    scheduleOnce(&GameScene::gameoverExplode, 1.05f);
}

void GameScene::gameoverExplode(float) {
    Vec2 origin = culpritAsteroid->getPosition();
    if (auto* rocket = dynamic_cast<HSRocket*>(culpritRocket)) {
        playRocketParticle(rocket);
        rocket->setVisible(false);
        origin = rocket->getBoneWorldPosition("contact");
    }
    playAsteroidParticle(culpritAsteroid);
    culpritAsteroid->setVisible(false);
    schedule(&GameScene::gameoverScreenExplode, 0.05f);

    explosionCircle = makeGameSprite("circle.png");
    explosionCircleWidth = explosionCircle->getContentSize().width;
    explosionCircle->setScale(0);
    explosionCircle->setPosition(origin);
    addChild(explosionCircle, 5000);
    float target = explosionCircleWidth > 0 ? visibleSize.width * 6 / explosionCircleWidth : 0;
    explosionCircle->runAction(Sequence::create(
        DelayTime::create(0.05f), ScaleTo::create(1.0f, target), FadeOut::create(0.05f)));
    beginScreenShake(60);
    app->playSfx("gameoverExplode");
}

bool GameScene::checkcirclecollide(double x1, double y1, float r1, double x2, double y2, float r2) {
    double rr = static_cast<double>(r1) + r2;
    return rr * rr > (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

void GameScene::gameoverScreenExplode(float) {
    const Vec2 c = explosionCircle->getPosition();
    const float blast = radiusOf(explosionCircle);
    auto touches = [&](const Node* n) {
        Vec2 p = n->getPosition();
        return checkcirclecollide(c.x, c.y, blast, p.x, p.y, radiusOf(n));
    };
    bool examined = false;
    for (HSAsteroid* a : asteroids) {
        if (a->getTag() == kDestroyedTag || a == culpritAsteroid) continue;
        examined = true;
        if (!touches(a)) continue;
        playAsteroidParticle(a);
        a->setVisible(false);
        a->setTag(kDestroyedTag);
        playRocketExplodeSfx();
    }
    for (HSRocket* r : flyingRockets) {
        if (r->getTag() == kDestroyedTag || r == culpritRocket) continue;
        examined = true;
        if (!touches(r)) continue;
        playRocketParticle(r);
        r->setVisible(false);
        r->setTag(kDestroyedTag);
    }
    for (size_t i = 0; i < 3; ++i) {
        SkeletonAnimation* r = bottomRocket[i];
        if (r->getTag() == kDestroyedTag) continue;
        examined = true;
        if (!touches(r)) continue;
        playRocketParticle(r);
        r->setVisible(false);
        r->setTag(kDestroyedTag);
        rocketPad[i]->runAction(FadeOut::create(0.25f));
    }
    if (rainbow->getTag() != kDestroyedTag) {
        examined = true;
        if (explosionCircle->getBoundingBox().intersectsRect(rainbow->getBoundingBox())) {
            bottomBackdrop->runAction(FadeOut::create(0.5f));
            rainbow->setAnimation(0, "destroy", false);
            rainbow->setTag(kDestroyedTag);
        }
    }
    if (examined) return;
    unschedule(&GameScene::gameoverScreenExplode);
    checkExtraLife();
}

void GameScene::checkExtraLife() {
    // The extra-life offer and the game-over screen take over from here once they exist;
    // until then a lost round starts a fresh one.
    scheduleOnce(&GameScene::resetScene, 1.0f);
}

void GameScene::beginScreenShake(float frames) {
    shakeFramesLeft = frames;
    schedule(&GameScene::shakeScreen, 0);
}

void GameScene::shakeScreen(float) {
    float a = 0.015f * visibleSize.width;
    setPosition(randomReal(-a, a), randomReal(-a, a));
    shakeFramesLeft -= 1;
    if (shakeFramesLeft <= 0) {
        setPosition(0, 0);
        unschedule(&GameScene::shakeScreen);
    }
}

// ---- Pause ----------------------------------------------------------------------------------

void GameScene::buildPausePanel() {
    const float W = visibleSize.width, H = visibleSize.height;
    pausePanel = Node::create();
    pausePanel->setVisible(false);
    addChild(pausePanel, 8000);

    Sprite* bar1 = makeGameSprite("TITLEworldRankBar.png");
    bar1->scaleToWidth(W);
    bar1->setScaleY(bar1->getScaleX() * 1.75f);
    float rainbowHeight = rainbow->getBoundingBox().size.height;
    bar1->setPosition(0.5f * W, rainbow->getPositionY() + 1.5f * rainbowHeight);
    Sprite* bar2 = makeGameSprite("TITLEworldRankBar.png");
    bar2->setScale(bar1->getScaleX(), bar1->getScaleY());
    bar2->setPosition(0.5f * W, H - bar1->getPositionY());
    pausePanel->addChild(bar1);
    pausePanel->addChild(bar2);

    float gap = std::fabs(bar2->getPositionY() - bar1->getPositionY());
    LayerColor* white = LayerColor::create(Color4B::WHITE, W, gap);
    white->setIgnoreAnchorPointForPosition(false);
    white->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    white->setPosition(0.5f * W, 0.5f * H);
    pausePanel->addChild(white, 1);

    restartButton = makeGameSprite("PAUSErestart.png");
    restartButton->scaleToHeight(H * (app->isXAspect()      ? 0.12f
                                      : app->isiPadAspect() ? 0.15f
                                                            : 0.135f));
    Size rb = restartButton->getBoundingBox().size;
    restartButton->setPosition(0.5f * W, 0.5f * H - rb.height / 2);
    pausePanel->addChild(restartButton, 2);

    resumeButton = makeGameSprite("PAUSEresume.png");
    resumeButton->setScale(restartButton->getScaleX());
    resumeButton->setPosition(
        restartButton->getPositionX() -
            (app->isiPadAspect() ? 1.5f : 1.35f) * resumeButton->getBoundingBox().size.width,
        restartButton->getPositionY());
    pausePanel->addChild(resumeButton, 2);

    quitButton = makeGameSprite("PAUSEquit.png");
    quitButton->setScale(restartButton->getScaleX());
    quitButton->setPosition(W - resumeButton->getPositionX(), restartButton->getPositionY());
    pausePanel->addChild(quitButton, 2);

    Label* title = app->createTextLabel(CrossPlat::getLocalisedString("PAUSED"));
    title->setColor(Color3B::BLACK);
    title->scaleToHeight(0.1f * H);
    title->setPosition(0.5f * W, restartButton->getPositionY() + 1.25f * rb.height);
    pausePanel->addChild(title, 2);

    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch* t, Event*) {
        if (!pausePanel->isVisible()) return false;
        pauseTouchCheck(t->getLocation());
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        l, pausePanel);
}

void GameScene::pauseGame() {
    // A decided round is never paused: its blast and screens must run on.
    if (paused || phase > 2 || roundOver) return;
    paused = true;
    for (HSRocket* r : flyingRockets)
        r->pause();
    for (HSAsteroid* a : asteroids)
        a->pause();
    pauseButton->setVisible(false);
    pausePanel->setVisible(true);
    Director::getInstance()->getScheduler()->pauseTarget(this);
}

void GameScene::resumeGame(float) {
    if (!paused) return;
    paused = false;
    for (HSRocket* r : flyingRockets)
        r->resume();
    for (HSAsteroid* a : asteroids)
        a->resume();
    pauseButton->setVisible(true);
    pausePanel->setVisible(false);
    Director::getInstance()->getScheduler()->resumeTarget(this);
}

void GameScene::pauseTouchCheck(const Vec2& p) {
    struct Choice {
        Sprite* button;
        void (GameScene::*then)(float);
    };
    const Choice choices[3] = {{resumeButton, &GameScene::resumeGame},
                               {restartButton, &GameScene::resetScene},
                               {quitButton, &GameScene::quitScene}};
    for (const Choice& c : choices) {
        Rect box = c.button->getBoundingBox();
        box.origin = pausePanel->convertToWorldSpace(box.origin);
        if (!box.containsPoint(p)) continue;
        Director::getInstance()->getScheduler()->resumeTarget(this);
        app->buttonPressInOut(c.button);
        scheduleOnce(c.then, 0.21f);
        return;
    }
}

void GameScene::quitScene(float) {
    SceneFlow::goToTitle();
}

void GameScene::resetScene(float) {
    SceneFlow::goToGame();
}

// ---- Keys -----------------------------------------------------------------------------------

void GameScene::addBackButtonListener() {
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        l, overlayRoot);
}

void GameScene::onKeyReleased(KeyCode key, Event*) {
    if (app->hasHourglass() || phase == 0 || app->guideStage >= 1) return;
    if (key == KeyCode::MENU) {
        if (phase != 1) return;
        if (paused) {
            resumeGame(0);
        } else {
            pauseGame();
        }
        return;
    }
    if (key != KeyCode::BACK) return;
    if (phase == 1) {
        if (paused) {
            quitScene(0);
        } else {
            pauseGame();
        }
    } else if (phase == 2) {
        if (gameoverTouchEnabled && popupPanel) {
            gameoverTouchEnabled = false;
            popupPanel->runAction(Sequence::create(
                CallFunc::create([this] { showGameoverStats(0); }), RemoveSelf::create()));
        }
    } else if (phase == 3) {
        if (popupBackAction) {
            if (popupPanel) popupPanel->runAction(popupBackAction);
            releaseGameoverCallback();
        } else if (gameoverTouchEnabled) {
            quitScene(0);
        }
    }
}
