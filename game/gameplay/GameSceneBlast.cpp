// The round end: the two triggers, the culprit's pulse, the blast that destroys everything it
// reaches, and the screen shake.
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/gameplay/HSRocket.h"
#include "game/ui/GameSprites.h"

using namespace eng;

namespace {
// Ends the round and plays its blast. A wrong match and an asteroid that lands share one trigger,
// which stops the timers, reports the score, freezes what moves and remembers the culprits. The
// culprit asteroid pulses for about a second, then bursts, and a circle grows from that point. A
// repeating pass tests the circle against what remains, tags what it destroys so that later passes
// skip it, and moves on to the extra-life check once nothing is left to test.
void stopTrail(Node* rocket, int tag) {
    if (auto* trail = dynamic_cast<ParticleSystem*>(rocket->getChildByTag(tag)))
        trail->stopSystem();
}
float radiusOf(const Node* n) {
    return n->getBoundingBox().size.width / 2;
}
}  // namespace

void GameScene::gameoverFromWrongMatch(HSRocket* rocket, HSAsteroid* asteroid) {
    if (round.roundOver) return;  // one round end per round
    round.roundOver = true;
    lanes.heldRocket = nullptr;
    lanes.resetAllBottomRockets();
    // This must come before anything the round end schedules: the backdrop update, the rank timer
    // started in checkFinalScore and the blast's own timer would otherwise be cancelled too.
    unscheduleAllCallbacks();
    schedule(&GameScene::bgasteroidUpdate, 0);
    checkFinalScore();
    playfield.failBarrierTop->stopSystem();
    playfield.failBarrierBottom->stopSystem();
    hud.pauseButton->setVisible(false);
    if (app->tutorialActive) _roundEnd->tutorialRoundEnded();
    // Coins still flying keep their sound: the timer that would have cleared this is gone.
    hud.coinSfxPlaying = false;

    round.culpritRocket = rocket;
    round.culpritAsteroid = asteroid;
    if (rocket) rocket->setLocalZOrder(lanes.rocketZ + 50);
    asteroid->setLocalZOrder(lanes.rocketZ + 100);
    // The partner counts only while it is still a child of the scene; it may have been removed
    // before the asteroid it is linked to.
    if (asteroid->partner && asteroid->partner->getParent() == this) {
        asteroid->partner->setLocalZOrder(lanes.rocketZ + 99);
    }
    // Stopping the actions also drops the pending landing callbacks. It has to precede the pulse,
    // which is itself an action and would be stopped with them.
    for (HSAsteroid* a : lanes.asteroids) {
        a->stopAllActions();
        a->clearTracks();
    }
    for (HSRocket* r : lanes.flyingRockets) {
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
    // Scales are relative to the node's current one: from 0.5 it swells to 0.875 and settles at
    // 0.65. A cycle lasts 0.45 seconds, so the explosion at 1.05 falls on the peak of the third
    // swell.
    auto pulse = [](Node* n) {
        float s = n->getScaleX();
        n->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.15f, 1.75f * s),
                             EaseOut::create(ScaleTo::create(0.3f, 1.3f * s), 1.5f))));
    };
    pulse(round.culpritAsteroid);
    auto* asteroid = static_cast<HSAsteroid*>(round.culpritAsteroid);
    if (asteroid->partner && asteroid->partner->getParent() == this) pulse(asteroid->partner);
    scheduleOnce(&GameScene::gameoverExplode, 1.05f);
}

void GameScene::gameoverExplode(float) {
    Vec2 origin = round.culpritAsteroid->getPosition();
    // There is no culprit rocket when an asteroid landed; the blast then starts from the
    // asteroid's own position.
    if (auto* rocket = dynamic_cast<HSRocket*>(round.culpritRocket)) {
        playRocketParticle(rocket);
        rocket->setVisible(false);
        origin = rocket->getBoneWorldPosition("contact");
    }
    playAsteroidParticle(round.culpritAsteroid);
    round.culpritAsteroid->setVisible(false);
    schedule(&GameScene::gameoverScreenExplode, 0.05f);

    round.explosionCircle = makeGameSprite("circle.png");
    round.explosionCircleWidth = round.explosionCircle->getContentSize().width;
    round.explosionCircle->setScale(0);
    round.explosionCircle->setPosition(origin);
    addChild(round.explosionCircle, 5000);
    // The circle ends up six screen widths across: for a 100 wide image on a 600 wide screen the
    // scale is 36. An image without width keeps scale 0 rather than dividing by zero.
    float target = round.explosionCircleWidth > 0
                       ? playfield.visibleSize.width * 6 / round.explosionCircleWidth
                       : 0;
    round.explosionCircle->runAction(Sequence::create(
        DelayTime::create(0.05f), ScaleTo::create(1.0f, target), FadeOut::create(0.05f)));
    beginScreenShake(60);
    app->playSfx("gameoverExplode");
}

// Compares squared distances, so no root is needed. Circles that just touch do not collide: radii
// 3 and 2 miss at distance 5 (25 against 25) and hit at 4 (25 against 16).
bool GameScene::checkcirclecollide(double x1, double y1, float r1, double x2, double y2, float r2) {
    double rr = static_cast<double>(r1) + r2;
    return rr * rr > (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

void GameScene::gameoverScreenExplode(float) {
    const Vec2 c = round.explosionCircle->getPosition();
    const float blast = radiusOf(round.explosionCircle);
    auto touches = [&](const Node* n) {
        Vec2 p = n->getPosition();
        return checkcirclecollide(c.x, c.y, blast, p.x, p.y, radiusOf(n));
    };
    // Set for anything not yet destroyed, hit or not. The pass that destroys the last target
    // therefore still counts as busy, and the next one ends the blast.
    bool examined = false;
    for (HSAsteroid* a : lanes.asteroids) {
        if (a->getTag() == kDestroyedTag || a == round.culpritAsteroid) continue;
        examined = true;
        if (!touches(a)) continue;
        playAsteroidParticle(a);
        a->setVisible(false);
        a->setTag(kDestroyedTag);
        playRocketExplodeSfx();
    }
    for (HSRocket* r : lanes.flyingRockets) {
        if (r->getTag() == kDestroyedTag || r == round.culpritRocket) continue;
        examined = true;
        if (!touches(r)) continue;
        playRocketParticle(r);
        r->setVisible(false);
        r->setTag(kDestroyedTag);
    }
    for (size_t i = 0; i < 3; ++i) {
        SkeletonAnimation* r = lanes.bottomRocket[i];
        if (r->getTag() == kDestroyedTag) continue;
        examined = true;
        if (!touches(r)) continue;
        playRocketParticle(r);
        r->setVisible(false);
        r->setTag(kDestroyedTag);
        lanes.rocketPad[i]->runAction(FadeOut::create(0.25f));
    }
    // The rainbow is tested by bounding boxes instead of circles, and plays its own destroy
    // animation rather than being hidden.
    if (playfield.rainbow->getTag() != kDestroyedTag) {
        examined = true;
        if (round.explosionCircle->getBoundingBox().intersectsRect(
                playfield.rainbow->getBoundingBox())) {
            playfield.bottomBackdrop->runAction(FadeOut::create(0.5f));
            playfield.rainbow->setAnimation(0, "destroy", false);
            playfield.rainbow->setTag(kDestroyedTag);
        }
    }
    if (examined) return;
    unschedule(&GameScene::gameoverScreenExplode);
    checkExtraLife();
}

void GameScene::beginScreenShake(float frames) {
    round.shakeFramesLeft = frames;
    schedule(&GameScene::shakeScreen, 0);
}

// Runs once per frame, so the length is counted in frames, not seconds. On a 600 wide screen the
// offset stays within 9 each way, and the last frame puts the scene back at 0, 0.
void GameScene::shakeScreen(float) {
    float a = kShakeFraction * playfield.visibleSize.width;
    setPosition(randomReal(-a, a), randomReal(-a, a));
    round.shakeFramesLeft -= 1;
    if (round.shakeFramesLeft <= 0) {
        setPosition(0, 0);
        unschedule(&GameScene::shakeScreen);
    }
}
