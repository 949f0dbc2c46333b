// What the scene graph costs as it grows: setting up and tearing down N sprites (plain, with one
// action each, with one timer each, with one touch listener each) and one frame of N sprites
// with actions. Each engine
// operation should cost the same per sprite at 1,000 as at 100,000; compare a row with the
// plain set-up of the same N in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace eng;

namespace {

enum class Extra { None, Action, Timer, Listener };

void tick(float) {}

void addSprites(Scene* scene, int64_t count, Extra extra) {
    for (int64_t i = 0; i < count; ++i) {
        Sprite* s = Sprite::create();
        s->setContentSize({8, 8});
        s->setPosition(static_cast<float>(i % 100) * 8, static_cast<float>(i / 100 % 200) * 8);
        scene->addChild(s);
        if (extra == Extra::Action) {
            s->runAction(MoveBy::create(1000.0f, {16, 0}));
        } else if (extra == Extra::Timer) {
            s->schedule(tick, 0.25f, "tick");
        } else if (extra == Extra::Listener) {
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
                EventListenerTouchOneByOne::create(), s);
        }
    }
}

// A fresh director per iteration; only the part named by `timeTearDown` is timed.
void runSetUpOrTearDown(benchmark::State& state, Extra extra, bool timeTearDown) {
    const int64_t count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        {
            FrameDriver driver({1080, 1920});
            Scene* scene = Scene::create();
            Director::getInstance()->runWithScene(scene);
            driver.step();
            if (!timeTearDown) state.ResumeTiming();
            addSprites(scene, count, extra);
            if (!timeTearDown) state.PauseTiming();
            driver.step();  // the autorelease pool lets go: the scene alone owns the sprites
            if (timeTearDown) state.ResumeTiming();
            scene->removeAllChildren();
            if (timeTearDown) state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SetUpSprites(benchmark::State& state) {
    runSetUpOrTearDown(state, Extra::None, false);
}
void BM_SetUpSpritesWithActions(benchmark::State& state) {
    runSetUpOrTearDown(state, Extra::Action, false);
}
void BM_SetUpSpritesWithTimers(benchmark::State& state) {
    runSetUpOrTearDown(state, Extra::Timer, false);
}
void BM_TearDownSprites(benchmark::State& state) {
    runSetUpOrTearDown(state, Extra::None, true);
}
void BM_TearDownSpritesWithActions(benchmark::State& state) {
    runSetUpOrTearDown(state, Extra::Action, true);
}
void BM_TearDownSpritesWithTimers(benchmark::State& state) {
    runSetUpOrTearDown(state, Extra::Timer, true);
}

void BM_SetUpSpritesWithListeners(benchmark::State& state) {
    runSetUpOrTearDown(state, Extra::Listener, false);
}
void BM_TearDownSpritesWithListeners(benchmark::State& state) {
    runSetUpOrTearDown(state, Extra::Listener, true);
}

void BM_FrameSpritesWithActions(benchmark::State& state) {
    const int64_t count = state.range(0);
    FrameDriver driver({1080, 1920});
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    driver.step();
    addSprites(scene, count, Extra::Action);
    driver.step(2);
    for (auto _ : state)
        driver.step();
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

}  // namespace

#define HS_SCENE_COST(fn) \
    BENCHMARK(fn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)

HS_SCENE_COST(BM_SetUpSprites);
HS_SCENE_COST(BM_SetUpSpritesWithActions);
HS_SCENE_COST(BM_SetUpSpritesWithTimers);
HS_SCENE_COST(BM_TearDownSprites);
HS_SCENE_COST(BM_TearDownSpritesWithActions);
HS_SCENE_COST(BM_TearDownSpritesWithTimers);
HS_SCENE_COST(BM_FrameSpritesWithActions)->Complexity(benchmark::oN);
HS_SCENE_COST(BM_SetUpSpritesWithListeners);
HS_SCENE_COST(BM_TearDownSpritesWithListeners);
