#include "HeavyRound.h"

#include <cstdlib>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/store/UserStore.h"
#include "game/app/SaveKeys.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/gameplay/HSRocket.h"
#include "game/root/GameRoot.h"

using namespace eng;

namespace bench {

Round::Round(bool colourMarks) : driver({1080, 1920}) {
    setLogSink([](const std::string&) {});
    FileUtils::getInstance()->setResourceRoots({HS_ASSETS_DIR});
    sharedRandom().setSeed(3);
    UserStore::openShared("");
    UserStore::getInstance()->setBoolForKey(SaveKeys::kColourSymbols, colourMarks);
    SimpleAudioEngine::setInstance(std::make_unique<RecordingAudioEngine>());
    app.startupMode = 0;  // straight into a classic round
    GameRoot::installScenes();
    driver.launch(app);
    driver.advance(4.0f);
    scene = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
    if (!scene || scene->round.phase != 1) std::abort();
}

Round::~Round() {
    UserStore::destroyInstance();
    setLogSink({});
}

bool HeavyRound::setUp(std::string& error) {
    GameScene* s = scene;
    const float H = s->playfield.visibleSize.height;
    s->unschedule(&GameScene::asteroidSpawner);
    s->unschedule(&GameScene::coinAsteroidScheduler);
    s->unschedule(&GameScene::coinAsteroidReady);
    s->round.bracket = 7;
    s->populateWaveValues();
    // Rockets fly above everything, so the collision pass tests but never hits.
    for (int lane = 0; lane < 3; ++lane) {
        for (int k = 0; k < 2; ++k) {
            driver.tap(s->lanes.homePosition[static_cast<size_t>(lane)]);
            if (s->lanes.flyingRockets.empty()) {
                error = "no rocket launched";
                return false;
            }
            HSRocket* rocket = s->lanes.flyingRockets.back();
            rocket->setPositionY((0.93f + 0.04f * static_cast<float>(k)) * H);
        }
    }
    for (int lane = 1; lane <= 3; ++lane) {
        s->lanes.mineInLane[static_cast<size_t>(lane - 1)] = 0;
        s->round.wave.chanceOfMine = lane == 2 ? 100 : 0;
        s->spawnRandomAsteroidWithDoubleChance(lane, 100, lane == 1 ? 1 : 100);  // multi pair
        s->round.wave.chanceOfMine = 0;
        s->round.wave.chanceOfLarge = 100;
        s->spawnRandomAsteroidWithDoubleChance(lane, 0, 100);  // large pair
        for (int k = 0; k < 4; ++k)
            s->spawnRandomAsteroid(lane, false, false, false);
    }
    for (size_t i = 0; i < s->lanes.asteroids.size(); ++i) {
        s->lanes.asteroids[i]->setPositionY((0.45f + 0.018f * static_cast<float>(i)) * H);
    }
    // Falls and flights that never end, so the state holds for as long as the benchmark runs.
    for (HSAsteroid* a : s->lanes.asteroids) {
        a->stopAllActions();
        a->runAction(MoveBy::create(1e6f, {0, -1}));
    }
    for (HSRocket* rk : s->lanes.flyingRockets) {
        rk->stopAllActions();
        rk->runAction(MoveBy::create(1e6f, {0, 1}));
    }
    s->spawnCoinCluster({0.5f * s->playfield.visibleSize.width, 0.5f * H});
    driver.step(30);  // trails and animations reach their working sizes
    return true;
}

void HeavyRound::restartCoins() {
    if (scene->round.roundCoins > 2000) scene->round.roundCoins = 0;
    scene->spawnCoinCluster(
        {0.5f * scene->playfield.visibleSize.width, 0.5f * scene->playfield.visibleSize.height});
    _sinceReset = 0;
}

}  // namespace bench
