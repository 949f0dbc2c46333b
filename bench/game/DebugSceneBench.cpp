// The developer tuning scene at the 1080x1920 profile: building it (its rows, labels and edit
// boxes) for the default three waves and for the largest list (twenty waves), and rebuilding
// the rows after a wave-count change.
#include <benchmark/benchmark.h>

#include "HeavyRound.h"
#include "engine/scene/Director.h"
#include "engine/store/UserStore.h"
#include "game/flow/SceneFlow.h"
#include "game/gameplay/debug/DebugScene.h"

namespace {

DebugScene* running() {
    return dynamic_cast<DebugScene*>(eng::Director::getInstance()->getRunningScene());
}

void BM_DebugSceneBuild(benchmark::State& state) {
    bench::Round round;
    round.app.store->setIntegerForKey("NoOfWaves", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SceneFlow::goToDebug();
        round.driver.step();  // the old scene leaves, the new one enters
    }
    if (!running())
        state.SkipWithError("no debug scene");
    else
        state.counters["rows"] = static_cast<double>(running()->settings.size());
}
BENCHMARK(BM_DebugSceneBuild)->Arg(3)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_DebugSceneRebuildRows(benchmark::State& state) {
    bench::Round round;
    round.app.store->setIntegerForKey("NoOfWaves", 20);
    SceneFlow::goToDebug();
    round.driver.step();
    DebugScene* scene = running();
    if (!scene) {
        state.SkipWithError("no debug scene");
        return;
    }
    for (auto _ : state)
        scene->generateWaves(0);
}
BENCHMARK(BM_DebugSceneRebuildRows)->Unit(benchmark::kMillisecond);

}  // namespace
