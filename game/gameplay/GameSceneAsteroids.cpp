// Asteroids: the five kinds, the spawn timer, covered pairs, the coin-asteroid timer, falls.
#include <algorithm>

#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/ui/Layout.h"

using namespace eng;

// Turns timer ticks into falling asteroids. A spawn pass picks one to three lanes, then decides
// per lane between a waiting coin asteroid, a mine and a plain asteroid that may get a cover; one
// shared builder sets the colour, file, size and fall. Coin asteroids come from two timers that
// re-arm each other and merely raise a pending count, which the next spawns use up before anything
// else. A fall that runs to its end finishes the round.
void GameScene::asteroidSpawner(float) {
    int r = randomInt(1, 100);
    auto spawnLane = [this](int lane) {
        spawnRandomAsteroidWithDoubleChance(lane, round.wave.chanceOfMulti, randomInt(1, 100));
    };
    // Lane 0 is out of range and works only because a coin is pending: the callee then replaces it
    // with lanes.redLane before it is used.
    if (setup.mode == GameMode::kSeasonalMode && lanes.pendingCoinAsteroids > 0) {
        spawnLane(0);  // becomes the red lane
        return;
    }
    // One roll is tested against cumulative limits, so chanceOfTwo includes chanceOfThree. With
    // limits 10 and 30, rolls 1 to 10 fill three lanes, 11 to 30 fill two and the rest fill one.
    if (r <= round.wave.chanceOfThree) {
        for (int lane = 1; lane <= 3; ++lane)
            spawnLane(lane);
    } else if (r <= round.wave.chanceOfTwo) {
        int first = randomInt(1, 3);
        spawnLane(first);
        int second;
        do {
            second = randomInt(1, 3);
        } while (second == first);
        spawnLane(second);
    } else {
        spawnLane(randomInt(1, 3));
    }
}

void GameScene::spawnRandomAsteroidWithDoubleChance(int lane, int multiChance, int roll) {
    if (lanes.pendingCoinAsteroids > 0) {
        if (setup.mode == GameMode::kSeasonalMode) lane = lanes.redLane;
        // The flag makes the builder force red in seasonal mode, so it is up just for this call.
        // The pending count drops afterwards, because the builder reads it to choose the coin file
        // and kind.
        lanes.spawningCoinAsteroid = true;
        HSAsteroid* coin = spawnRandomAsteroid(lane, false, false, false);
        lanes.spawningCoinAsteroid = false;
        coin->value = 40;
        --lanes.pendingCoinAsteroids;
        return;
    }
    int m = randomInt(1, 100);
    size_t laneIndex = static_cast<size_t>(std::clamp(lane, 1, 3) - 1);
    // A lane already marked as holding a mine gets a plain asteroid instead, even when the roll
    // allows a mine.
    if (m <= round.wave.chanceOfMine && lanes.mineInLane[laneIndex] == 0) {
        lanes.mineInLane[laneIndex] = 1;
        spawnRandomAsteroid(lane, false, false, true)->value = 30;
        return;
    }
    // The plain asteroid must be built before its cover: the builder leaves its colour pick in
    // lastColourPick, which a multi cover has to avoid and a large cover repeats.
    HSAsteroid* plain = spawnRandomAsteroid(lane, false, false, false);
    if (roll <= multiChance) {
        HSAsteroid* cover = spawnRandomAsteroid(lane, true, false, false);
        cover->partner = plain;
        plain->value = 50;
        cover->value = 0;
    } else if (randomInt(1, 100) <= round.wave.chanceOfLarge) {
        HSAsteroid* cover = spawnRandomAsteroid(lane, false, true, false);
        plain->value = 20;
        cover->value = 0;
    } else {
        plain->value = 10;
        return;
    }
    // The cover comes first in the list, so it is hit (and tested) before what it covers.
    std::iter_swap(lanes.asteroids.end() - 1, lanes.asteroids.end() - 2);
}

HSAsteroid* GameScene::spawnRandomAsteroid(int lane, bool multi, bool sameColour, bool mine) {
    const float W = playfield.visibleSize.width, H = playfield.visibleSize.height;
    int p = randomInt(1, 3);
    if (multi) {
        while (p == lanes.lastColourPick)
            p = randomInt(1, 3);
    } else if (sameColour) {
        p = lanes.lastColourPick;
    }
    lanes.lastColourPick = p;

    // A lane outside 1 to 3 falls back to the first lane's position and the third lane's colours,
    // and is left out of the asteroidsInLane count.
    bool validLane = lane >= 1 && lane <= 3;
    float x = lanes.homePosition[validLane ? static_cast<size_t>(lane - 1) : 0].x;
    int colourSet = lanes.laneColour[validLane ? static_cast<size_t>(lane - 1) : 2];
    int colour = laneColourForPick(colourSet, p);
    if (setup.mode == GameMode::kSeasonalMode && lanes.spawningCoinAsteroid) colour = red;

    std::string file = "asteroid.json";
    if (multi) {
        file = "multi.json";
    } else if (mine) {
        file = "mine.json";
    } else if (lanes.pendingCoinAsteroids > 0) {
        file = setup.mode == GameMode::kMeteorMode     ? "coinMeteor.json"
               : setup.mode == GameMode::kSeasonalMode ? "redEnvelope.json"
                                                       : "coinAsteroid.json";
    }
    if (file == "asteroid.json") {
        if (setup.mode == GameMode::kMeteorMode) file = "meteor.json";
        if (setup.mode == GameMode::kSeasonalMode) file = "lantern.json";
    }

    HSAsteroid* a = HSAsteroid::createWithData(app->getSkeletonData(file, "spine.atlas"), false);
    a->setSkin("red");
    a->update(0);
    a->kind = multi                            ? HSAsteroid::kMulti
              : sameColour                     ? HSAsteroid::kLarge
              : mine                           ? HSAsteroid::kMine
              : lanes.pendingCoinAsteroids > 0 ? HSAsteroid::kCoin
                                               : HSAsteroid::kPlain;
    // Every kind is first measured at the large size, so all start at the same centre height just
    // above the screen. Plain and coin asteroids are shrunk afterwards, without moving that
    // centre.
    a->scaleToWidth(W * setup.largeAsteroidFraction);
    a->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    float largeHeight = a->getBoundingBox().size.height;
    float spawnY = H + largeHeight / 2;
    a->setPosition(x, spawnY);
    if (a->kind == HSAsteroid::kPlain || a->kind == HSAsteroid::kCoin) {
        a->setScale(1);
        a->scaleToWidth(W * setup.smallAsteroidFraction);
    }

    lanes.asteroids.push_back(a);
    a->setSkin(getColourStringForInt(colour, false));
    a->lane = lane;
    // The node's tag carries its colour until the round-end blast overwrites it with
    // kDestroyedTag.
    addChild(a, 5, colour);

    float fallTime = setup.mode == GameMode::kClassicMode ? 16.0f : 4.0f;
    if (multi) {
        // A multi's fall is shortened by the ratio of two distances. With H 1000, largeHeight 200
        // and a small size half the large one, spawnY is 1100, travel is 1000 and the other
        // distance 950, so 4 seconds become 3.8.
        float travel = (spawnY - 0.2f * H) + largeHeight / 2;
        if (travel > 0) {
            fallTime *= ((spawnY - 0.2f * H) + largeHeight / 2 * setup.smallAsteroidFraction /
                                                   setup.largeAsteroidFraction) /
                        travel;
        }
    }
    a->setAnimation(0, mine ? "idle" : "rotate", true);
    float f = ui::ByAspect(0.2f).x(0.15f).pick(*app);
    // Half the height is added because the position is the asteroid's middle: its lower edge, not
    // its centre, stops at the line.
    Vec2 target(x, f * H + a->getBoundingBox().size.height / 2);
    a->runAction(Sequence::create(MoveTo::create(fallTime, target), CallFunc::create([this, a] {
                                      gameoverFromAsteroidReachingBottom(a);
                                  })));
    if (validLane) ++lanes.asteroidsInLane[static_cast<size_t>(lane - 1)];
    return a;
}

void GameScene::coinAsteroidScheduler(float) {
    scheduleOnce(&GameScene::coinAsteroidReady, randomReal(3.0f, 10.0f - setup.coinDelayReduction));
}

void GameScene::coinAsteroidReady(float) {
    int c = randomInt(1, 100);
    if (setup.mode == GameMode::kSeasonalMode) {
        if (lanes.pendingCoinAsteroids == 0) lanes.pendingCoinAsteroids = 1;
    } else {
        // Rolls 1 to 10 queue three coins, 11 to 15 queue two and the other 85 queue one, on top
        // of those still waiting. Seasonal mode never queues a second while one waits.
        lanes.pendingCoinAsteroids += c <= 10 ? 3 : c <= 15 ? 2 : 1;
    }
    scheduleOnce(&GameScene::coinAsteroidScheduler, 0.1f);
}

// Null is ignored. The x position is read first, since the asteroid may no longer exist once it
// has left its parent, and the tutorial's count still needs it.
void GameScene::removeAsteroid(HSAsteroid* asteroid) {
    if (!asteroid) return;
    float x = asteroid->getPositionX();
    lanes.forgetAsteroid(asteroid);
    asteroid->removeFromParent();
    if (app->tutorialActive) _roundEnd->tutorialCountRemoval(x);
}
