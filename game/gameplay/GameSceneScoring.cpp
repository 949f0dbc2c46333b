// Collisions, scoring, the coin clusters, mines and the explosion effects.
#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/gameplay/HSRocket.h"
#include "game/ui/DigitTabs.h"
#include "game/ui/GameSprites.h"

using namespace eng;

void GameScene::checkCollisions(float) {
    std::array<bool, 3> done{};
    for (size_t i = 0; i < 3; ++i)
        done[i] = lanes.asteroidsInLane[i] < 1 || lanes.rocketsInLane[i] < 1;
    auto allDone = [&] { return done[0] && done[1] && done[2]; };
    const float H = playfield.visibleSize.height;
    for (HSRocket* rocket : lanes.flyingRockets) {
        if (allDone()) return;
        if (rocket->lane < 1 || rocket->lane > 3) continue;
        size_t lane = static_cast<size_t>(rocket->lane - 1);
        if (done[lane]) continue;
        for (HSAsteroid* asteroid : lanes.asteroids) {
            if (allDone()) return;
            if (asteroid->lane != rocket->lane) continue;
            done[lane] = true;
            Vec2 a = asteroid->getBoneWorldPosition("contact");
            Vec2 r = rocket->getBoneWorldPosition("contact");
            Rect asteroidBox(a.x - 20, a.y, 40, 0.1f * H);
            Rect rocketBox(r.x, r.y, 1, 1);
            if (!asteroidBox.intersectsRect(rocketBox)) break;
            if (rocket->getTag() != asteroid->getTag()) {
                gameoverFromWrongMatch(rocket, asteroid);
                return;
            }
            playRocketParticle(rocket);
            removeRocket(rocket);
            calculateScore(asteroid);
            playAsteroidParticle(asteroid);
            removeAsteroid(asteroid);
            return;  // the lists changed; one hit a frame
        }
    }
}

void GameScene::checkRainbowCollisions(float) {
    for (int lane = 1; lane <= 3; ++lane) {
        for (HSAsteroid* asteroid : lanes.asteroids) {
            if (asteroid->lane != lane) continue;
            float y = asteroid->getBoneWorldPosition("contact").y;
            if (y <= (lane == 2 ? playfield.failLineMiddle : playfield.failLineSides)) {
                gameoverFromAsteroidReachingBottom(asteroid);
                return;
            }
            break;
        }
    }
}

void GameScene::calculateScore(HSAsteroid* asteroid) {
    int v = asteroid->value;
    if (v == 30) {
        if (asteroid->lane >= 1 && asteroid->lane <= 3)
            lanes.mineInLane[static_cast<size_t>(asteroid->lane - 1)] = 0;
        if (!round.mineChainActive) mineDetonate(asteroid);
        v = 20;
    }
    if (v == 40) {
        spawnCoinCluster(asteroid->getPosition());
        v = 10;
    }
    if (v <= 0) return;
    addToScore(v);
    playScoreTag("+" + std::to_string(v), asteroid->getPosition());
}

std::string GameScene::getStringForIntIndex(int value, int index) {
    return ui::digitAt(value, index);
}

void GameScene::spawnCoinCluster(const Vec2& p) {
    const float W = playfield.visibleSize.width;
    Vec2 target = hud.coinIcon->getParent()->convertToWorldSpace(hud.coinIcon->getPosition());
    for (int k = 0; k < 10; ++k) {
        Sprite* coin = makeGameSprite("coin.png");
        coin->scaleToWidth(W * 0.17f * 0.33f);
        coin->setPosition(p);
        addChild(coin, 999);
        float a = degreesToRadians(static_cast<float>(k) * 36.0f);
        float b = 3 * coin->getBoundingBox().size.height;
        Vec2 dir(std::sin(a), std::cos(a));
        BezierConfig path{p + dir * b, p + dir * (2 * b), target};
        float duration = 0.75f + randomReal(0, 0.35f);
        coin->runAction(Sequence::create(
            EaseBezier::create(BezierTo::create(duration, path), 0, 0.7f, 0.75f, 1.0f),
            CallFunc::create([this] { coinHit(); }), RemoveSelf::create()));
    }
}

void GameScene::mineDetonate(HSAsteroid* mine) {
    round.mineChainActive = true;
    app->playSfx("mineExplode");
    const float W = playfield.visibleSize.width;
    const float mx = mine->getPositionX();
    int n = 1;
    std::vector<HSAsteroid*> caught;
    for (HSAsteroid* a : lanes.asteroids)
        if (a != mine && std::fabs(a->getPositionX() - mx) < 0.1f * W) caught.push_back(a);
    for (HSAsteroid* a : caught) {
        lanes.forgetAsteroid(a);
        a->runAction(Sequence::create(DelayTime::create(static_cast<float>(n) * 0.1f),
                                      CallFunc::create([this, a] { delayedMineExplode(a); })));
        ++n;
    }
    beginScreenShake(static_cast<float>((n + 1) * 6));
    std::vector<HSRocket*> burnt;
    for (HSRocket* r : lanes.flyingRockets)
        if (std::fabs(r->getPositionX() - mx) < 0.1f * W) burnt.push_back(r);
    for (HSRocket* r : burnt) {
        playRocketParticle(r);
        removeRocket(r);
    }
    round.mineChainActive = false;
}

void GameScene::delayedMineExplode(HSAsteroid* asteroid) {
    RefPtr<HSAsteroid> keep(asteroid);  // calculateScore may start a chain that touches it
    calculateScore(asteroid);
    playAsteroidParticle(asteroid);
    asteroid->removeFromParent();
    playRocketExplodeSfx();
}

namespace {
// Scales a one-shot particle system so its texture is `width` wide, and lets it clean up.
void placeBurst(ParticleSystem* p, const Vec2& at, float width) {
    p->setPosition(at);
    if (Texture2D* t = p->getTexture()) {
        if (t->getPixelsWide() > 0) p->setScale(width / static_cast<float>(t->getPixelsWide()));
    }
    p->setAutoRemoveOnFinish(true);
}
}  // namespace

void GameScene::playAsteroidParticle(Node* asteroid) {
    const char* prefix = setup.mode == GameMode::kMeteorMode     ? "meteorExplode"
                         : setup.mode == GameMode::kSeasonalMode ? "rocket10Explode"
                                                                 : "asteroidExplode";
    ParticleSystem* p = ParticleSystem::create(
        std::string(prefix) + getColourStringForInt(asteroid->getTag(), true) + ".plist");
    float k = setup.mode == GameMode::kMeteorMode     ? 0.25f
              : setup.mode == GameMode::kSeasonalMode ? 0.3f
                                                      : 0.2f;
    placeBurst(p, asteroid->getPosition(), k * asteroid->getBoundingBox().size.width);
    addChild(p, 3000);
}

void GameScene::playRocketParticle(SkeletonAnimation* rocket) {
    bool big = setup.shipIndex == 10 || setup.shipIndex == 1010;
    ParticleSystem* p =
        ParticleSystem::create(std::string("rocket") + (big ? "10" : "") + "Explode" +
                               getColourStringForInt(rocket->getTag(), true) + ".plist");
    placeBurst(
        p, rocket->getBoneWorldPosition("contact"),
        (big ? 0.75f : 0.5f) * 1.2f * playfield.referenceRocket->getBoundingBox().size.width);
    addChild(p, 3000);
    playRocketExplodeSfx();
}

void GameScene::playRocketExplodeSfx() {
    app->playSfx("rocketExplode" + std::to_string(randomInt(1, 3)));
}
