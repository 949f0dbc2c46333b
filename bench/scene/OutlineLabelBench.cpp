// Outline-font labels drawn scaled up on screen, as the game's TTF texts are, with a press
// bounce running on each, plain (0) and with a dark outline (1): once their text images exist,
// a frame allocates nothing.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/assets/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

using namespace eng;

static void BM_ScaledOutlineLabels(benchmark::State& state) {
    FrameDriver driver({320, 480});
    FileUtils::getInstance()->setResourceRoots({HS_ASSETS_DIR});
    FileUtils::getInstance()->setSearchPaths({"fonts"});
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createHeadless(320, 480);
    renderer->setFrameDrawingEnabled(true);
    Director::getInstance()->setRenderer(renderer.get());
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 20; ++i) {
        Label* l = Label::createWithTTF("一時停止 " + std::to_string(i), "MTLmr3m.ttf", 11.5f);
        l->setPosition(160, 20 + 22 * static_cast<float>(i));
        l->setScale(2.5f);
        if (state.range(0) != 0) l->enableOutline(Color3B(38, 46, 69), 0.7f);
        scene->addChild(l);
        l->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(0.1f, 2.3f), ScaleTo::create(0.1f, 2.5f))));
    }
    driver.step(30);  // the text images are made at the size they show
    size_t before = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        driver.step();
        renderer->endFrame();
        ++frames;
    }
    size_t allocations = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_ScaledOutlineLabels)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
