// One frame of a scene with 2,000 nodes, each running a move/scale/fade sequence and a
// repeating timer. Reports allocations per frame once the scene is in its steady state.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Scene.h"

using namespace eng;

static void BM_FrameUpdate2000Nodes(benchmark::State& state) {
    FrameDriver driver({1080, 1920});
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    int ticks = 0;
    for (int i = 0; i < 2000; ++i) {
        Node* n = Node::create();
        n->setContentSize({10, 10});
        n->setPosition(static_cast<float>(i % 100) * 10, static_cast<float>(i / 100) * 10);
        scene->addChild(n, i % 7);
        auto* seq = Sequence::create(MoveBy::create(0.5f, {20, 0}), ScaleTo::create(0.3f, 1.5f),
                                     FadeTo::create(0.4f, 100), MoveBy::create(0.5f, {-20, 0}),
                                     ScaleTo::create(0.3f, 1.0f), FadeTo::create(0.4f, 255));
        n->runAction(RepeatForever::create(seq));
        n->schedule([&ticks](float) { ++ticks; }, 0.1f + 0.001f * static_cast<float>(i % 50),
                    "tick");
    }
    driver.step(120);  // past start-up: every list has reached its size
    size_t before = bench::allocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        driver.step();
        ++frames;
    }
    size_t allocations = bench::allocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameUpdate2000Nodes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
