// One frame update (no drawing) of a heavy classic round: bracket 7, 24 asteroids with covered
// pairs and mines, 6 rockets with trails in flight, a coin cluster flying, the 20 background
// sprites. Falls and flights are slowed to a crawl and a new coin cluster starts every 120
// frames (untimed), so the round stays in this state. Also: a whole autoplay-free round simulated
// as fast as it goes.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.h"
#include "HeavyRound.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"

using namespace eng;

namespace {

// Argument: marks (1: every rocket and target carries its colour's mark).
void BM_HeavyRoundFrame(benchmark::State& state) {
    bench::HeavyRound r(state.range(0) != 0);
    std::string error;
    if (!r.setUp(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameScene* s = r.scene;
    size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        if (s->round.roundOver) {
            state.SkipWithError("the round ended during the benchmark");
            break;
        }
        if (r.restartDue()) {
            state.PauseTiming();
            r.restartCoins();
            state.ResumeTiming();
            continue;
        }
        size_t before = bench::allocationCount();
        r.driver.step();
        allocations += bench::allocationCount() - before;
        ++frames;
    }
    state.counters["asteroids"] = static_cast<double>(s->lanes.asteroids.size());
    state.counters["rockets"] = static_cast<double>(s->lanes.flyingRockets.size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_HeavyRoundFrame)
    ->ArgName("marks")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A round left to itself until its game-over screen is up: simulated seconds per wall second.
void BM_WholeRoundSimulated(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<bench::Round>();
        GameScene* first = r->scene;
        double t0 = Director::getInstance()->getTotalTime();
        state.ResumeTiming();
        while (first->round.phase != 3 && Director::getInstance()->getTotalTime() < 300) {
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
