// Launch to the first title frame, headless at 1080x1920, GL ES and software side by side: the
// renderer's start, launch and the splash's first drawn frame, the splash's preload of the 23
// common skeletons, the title's set-up and its first drawn frame (the splash's 1.5 s are
// simulated, not waited, and the frames between are not drawn, so only the work counts).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/RendererFactory.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/root/GameRoot.h"
#include "game/title/SplashScene.h"
#include "game/title/TitleScene.h"

using namespace eng;

namespace {

void BM_LaunchToFirstTitleFrame(benchmark::State& state, bool software) {
    setLogSink([](const std::string&) {});
    FileUtils::getInstance()->setResourceRoots({HS_ASSETS_DIR});
    for (auto _ : state) {
        state.PauseTiming();
        // Every launch starts cold: nothing parsed, no sheet or texture loaded.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        UserStore::openShared("");
        SimpleAudioEngine::setInstance(std::make_unique<RecordingAudioEngine>());
        GameRoot::installScenes();
        state.ResumeTiming();

        std::unique_ptr<FrameRenderer> renderer =
            createHeadlessRenderer(1080, 1920, RendererChoice{software});
        if (!renderer) {
            state.SkipWithError("no renderer");
            break;
        }
        auto driver = std::make_unique<FrameDriver>(Size(1080, 1920));
        Director::getInstance()->setRenderer(renderer.get());
        auto app = std::make_unique<GameApp>();
        driver->launch(*app);
        driver->step();
        renderer->finish();
        renderer->setFrameDrawingEnabled(false);
        driver->advance(SplashScene::kChangeSceneAt - FrameDriver::kFrameTime);
        renderer->setFrameDrawingEnabled(true);
        driver->step();
        renderer->finish();

        state.PauseTiming();
        if (!dynamic_cast<TitleScene*>(Director::getInstance()->getRunningScene())) {
            state.SkipWithError("no title after the splash");
            break;
        }
        app.reset();
        driver.reset();
        Director::getInstance()->setRenderer(nullptr);
        renderer.reset();
        UserStore::destroyInstance();
        state.ResumeTiming();
    }
    Director::getInstance()->setRenderer(nullptr);
    setLogSink({});
}
BENCHMARK_CAPTURE(BM_LaunchToFirstTitleFrame, gles, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_LaunchToFirstTitleFrame, software, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
