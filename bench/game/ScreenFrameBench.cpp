// A steady frame of each screen the title and heavy-round benchmarks do not cover, counting heap
// allocations per frame (goal: none). Each screen is reached the way a player reaches it and
// left to settle first; its animations (pulsing buttons, idle skeletons, particles) keep running
// while it is measured. The screen must still be up at the end, or the run reports an error.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SceneTags.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"

using namespace eng;

namespace {

struct Game {
    Game() : driver({1080, 1920}) {
        setLogSink([](const std::string&) {});
        FileUtils::getInstance()->setResourceRoots({HS_ASSETS_DIR});
        writable = std::filesystem::temp_directory_path() /
                   ("hs_bench_screens_" + std::to_string(::getpid()));
        FileUtils::getInstance()->setWritablePath(writable.string() + "/");
        sharedRandom().setSeed(3);
        UserStore::openShared("");
        SimpleAudioEngine::setInstance(std::make_unique<RecordingAudioEngine>());
    }
    ~Game() {
        UserStore::destroyInstance();
        setLogSink({});
        std::filesystem::remove_all(writable);
    }
    void launchIntoRound() {
        app.startupMode = 0;  // straight into a classic round
        driver.launch(app);
        // Not the first round: no tutorial.
        app.store->setIntegerForKey(SaveKeys::kRoundsAll, 6);
        driver.advance(4.0f);
    }
    GameScene* round() const {
        return dynamic_cast<GameScene*>(SceneFlow::runningScene(SceneTags::kGame));
    }
    FrameDriver driver;
    GameApp app;
    std::filesystem::path writable;
};

// Brings the game to a screen; false when it could not.
using Reach = std::function<bool(Game&)>;

bool pausedRound(Game& g) {
    g.launchIntoRound();
    GameScene* s = g.round();
    if (!s || s->round.phase != 1) return false;
    s->pauseGame();
    g.driver.advance(1.0f);
    return true;
}

bool gameOverAtRest(Game& g) {
    g.launchIntoRound();
    g.app.store->setIntegerForKey(SaveKeys::kGiftClaims, 2);
    g.app.store->setStringForKey(SaveKeys::kGiftLastClaim, "0");
    GameScene* s = g.round();
    if (!s || s->round.phase != 1) return false;
    s->unschedule(&GameScene::asteroidSpawner);
    s->unschedule(&GameScene::coinAsteroidScheduler);
    s->round.score = 1500;
    HSAsteroid* a = s->spawnRandomAsteroid(1, false, false, false);
    s->gameoverFromAsteroidReachingBottom(a);
    for (int i = 0; i < 600 && s->round.phase != 3; ++i)
        g.driver.step();
    g.driver.advance(3.0f);  // the slide-in and the counts have finished
    return s->round.phase == 3;
}

bool capsuleMachine(Game& g) {
    g.driver.launch(g.app);
    if (!SceneFlow::goToCapsule()) return false;
    g.driver.advance(2.0f);
    return true;
}

bool debugScene(Game& g) {
    g.driver.launch(g.app);
    if (!SceneFlow::goToDebug()) return false;
    g.driver.advance(1.0f);
    return true;
}

void BM_ScreenFrame(benchmark::State& state, const Reach& reach, int tag) {
    Game g;
    if (!reach(g) || !SceneFlow::runningScene(tag)) {
        state.SkipWithError("the screen did not come up");
        return;
    }
    g.driver.step(60);  // a second more: anything the screen makes once is made
    size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const size_t before = bench::allocationCount();
        g.driver.step();
        allocations += bench::allocationCount() - before;
        ++frames;
    }
    if (!SceneFlow::runningScene(tag)) state.SkipWithError("the screen went away while measured");
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}

#define HS_SCREEN(name, reach, tag)                            \
    BENCHMARK_CAPTURE(BM_ScreenFrame, name, Reach(reach), tag) \
        ->Unit(benchmark::kMicrosecond)                        \
        ->Iterations(600)

HS_SCREEN(pausedRound, pausedRound, SceneTags::kGame);
HS_SCREEN(gameOverAtRest, gameOverAtRest, SceneTags::kGame);
HS_SCREEN(capsuleMachine, capsuleMachine, SceneTags::kCapsule);
HS_SCREEN(debugScene, debugScene, SceneTags::kDebug);

}  // namespace
