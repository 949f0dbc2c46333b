// One frame update (no drawing) of a heavy classic round: bracket 7, 24 asteroids with covered
// pairs and mines, 6 rockets with trails in flight, a coin cluster flying, the 20 background
// sprites. Falls and flights are slowed to a crawl and a new coin cluster starts every 120
// frames (untimed), so the round stays in this state. Also: a whole autoplay-free round simulated
// as fast as it goes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/gameplay/HSRocket.h"

using namespace eng;

namespace {

struct Round {
    Round() : driver({1080, 1920}) {
        setLogSink([](const std::string&) {});
        FileUtils::getInstance()->setResourceRoots({HS_ASSETS_DIR});
        sharedRandom().setSeed(3);
        UserStore::openShared("");
        SimpleAudioEngine::setInstance(std::make_unique<RecordingAudioEngine>());
        driver.launch(app);
        driver.advance(4.0f);
        scene = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
        if (!scene || scene->phase != 1) std::abort();
    }
    ~Round() {
        UserStore::destroyInstance();
        setLogSink({});
    }
    FrameDriver driver;
    GameApp app;
    GameScene* scene = nullptr;
};

void BM_HeavyRoundFrame(benchmark::State& state) {
    Round r;
    GameScene* s = r.scene;
    const float H = s->visibleSize.height;
    s->unschedule(&GameScene::asteroidSpawner);
    s->unschedule(&GameScene::coinAsteroidScheduler);
    s->unschedule(&GameScene::coinAsteroidReady);
    s->bracket = 7;
    s->populateWaveValues();
    // Rockets fly above everything, so the collision pass tests but never hits.
    for (int lane = 0; lane < 3; ++lane) {
        for (int k = 0; k < 2; ++k) {
            r.driver.tap(s->homePosition[static_cast<size_t>(lane)]);
            if (s->flyingRockets.empty()) {
                state.SkipWithError("no rocket launched");
                return;
            }
            HSRocket* rocket = s->flyingRockets.back();
            rocket->setPositionY((0.93f + 0.04f * static_cast<float>(k)) * H);
        }
    }
    for (int lane = 1; lane <= 3; ++lane) {
        s->mineInLane[static_cast<size_t>(lane - 1)] = 0;
        s->wave.chanceOfMine = lane == 2 ? 100 : 0;
        s->spawnRandomAsteroidWithDoubleChance(lane, 100, lane == 1 ? 1 : 100);  // multi pair
        s->wave.chanceOfMine = 0;
        s->wave.chanceOfLarge = 100;
        s->spawnRandomAsteroidWithDoubleChance(lane, 0, 100);  // large pair
        for (int k = 0; k < 4; ++k)
            s->spawnRandomAsteroid(lane, false, false, false);
    }
    for (size_t i = 0; i < s->asteroids.size(); ++i) {
        s->asteroids[i]->setPositionY((0.45f + 0.018f * static_cast<float>(i)) * H);
    }
    // Falls and flights that never end, so the state holds for as long as the benchmark runs.
    for (HSAsteroid* a : s->asteroids) {
        a->stopAllActions();
        a->runAction(MoveBy::create(1e6f, {0, -1}));
    }
    for (HSRocket* rk : s->flyingRockets) {
        rk->stopAllActions();
        rk->runAction(MoveBy::create(1e6f, {0, 1}));
    }
    s->spawnCoinCluster({0.5f * s->visibleSize.width, 0.5f * H});
    r.driver.step(30);  // trails and animations reach their working sizes

    size_t allocations = 0, frames = 0;
    int sinceReset = 0;
    for (auto _ : state) {
        if (s->roundOver) {
            state.SkipWithError("the round ended during the benchmark");
            break;
        }
        if (++sinceReset == 120) {
            state.PauseTiming();
            if (s->roundCoins > 2000) s->roundCoins = 0;
            s->spawnCoinCluster({0.5f * s->visibleSize.width, 0.5f * H});
            sinceReset = 0;
            state.ResumeTiming();
            continue;
        }
        size_t before = bench::allocationCount();
        r.driver.step();
        allocations += bench::allocationCount() - before;
        ++frames;
    }
    state.counters["asteroids"] = static_cast<double>(s->asteroids.size());
    state.counters["rockets"] = static_cast<double>(s->flyingRockets.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_HeavyRoundFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A round left to itself until its game-over screen is up: simulated seconds per wall second.
void BM_WholeRoundSimulated(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<Round>();
        GameScene* first = r->scene;
        double t0 = Director::getInstance()->getTotalTime();
        state.ResumeTiming();
        while (first->phase != 3 && Director::getInstance()->getTotalTime() < 300) {
            r->driver.step();
        }
        simulated += Director::getInstance()->getTotalTime() - t0;
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
    }
    state.counters["sim_seconds_per_wall_second"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRoundSimulated)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
