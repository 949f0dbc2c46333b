// The title's speed (launch to its first frame is in bench/app): building one more title with
// everything loaded, and one frame update (no drawing) of the idle title: the breathing logo,
// the rank bar's 20 particle systems and the tiled background.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "AllocationCounter.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/title/SplashScene.h"
#include "game/title/TitleScene.h"

using namespace eng;

namespace {

void quietAssets() {
    setLogSink([](const std::string&) {});
    FileUtils::getInstance()->setResourceRoots({HS_ASSETS_DIR});
}

// The launched app on its first title, everything loaded.
struct OnTitle {
    OnTitle() : driver({1080, 1920}) {
        quietAssets();
        sharedRandom().setSeed(3);
        UserStore::openShared("");
        SimpleAudioEngine::setInstance(std::make_unique<RecordingAudioEngine>());
        driver.launch(app);
        driver.advance(SplashScene::kChangeSceneAt);
        driver.step();
        title = dynamic_cast<TitleScene*>(Director::getInstance()->getRunningScene());
        if (!title) std::abort();
    }
    ~OnTitle() {
        UserStore::destroyInstance();
        setLogSink({});
    }
    FrameDriver driver;
    GameApp app;
    TitleScene* title = nullptr;
};

void BM_BuildTitleScene(benchmark::State& state) {
    OnTitle t;
    for (auto _ : state) {
        RefPtr<TitleScene> built(TitleScene::create());
        state.PauseTiming();
        if (!built) {
            state.SkipWithError("the title failed to build");
            break;
        }
        built = nullptr;
        t.driver.step();  // lets the frame's pool drop what the set-up made
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTitleScene)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_IdleTitleFrame(benchmark::State& state) {
    OnTitle t;
    t.driver.advance(2.0f);  // the particles have filled in
    size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        size_t before = bench::allocationCount();
        t.driver.step();
        allocations += bench::allocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_IdleTitleFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
