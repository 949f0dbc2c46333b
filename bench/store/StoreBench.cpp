// Store costs: a flush after the handful of sets a game event makes, a flush with nothing to
// write, and opening a store with a typical number of keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/UserStore.h"

namespace {

class ScratchStore {
  public:
    ScratchStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "hs-bench-XXXXXX").string();
        _dir = mkdtemp(tmpl.data());
        path = _dir + "/UserStore.sqlite";
    }
    ~ScratchStore() { std::filesystem::remove_all(_dir); }
    std::string path;

  private:
    std::string _dir;
};

void BM_FlushAfterFiveSets(benchmark::State& state) {
    ScratchStore scratch;
    auto store = eng::UserStore::create(scratch.path);
    int n = 0;
    for (auto _ : state) {
        ++n;
        store->setIntegerForKey("plmzkC1", n * 3);
        store->setIntegerForKey("plmzkC2", n * 6);
        store->setIntegerForKey("plmzkG4", n);
        store->setBoolForKey("plmzkAR1", n % 2 == 0);
        store->setStringForKey("plmzkT1", std::to_string(n * 1.5));
        if (!store->flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushAfterFiveSets)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_FlushWithoutChanges(benchmark::State& state) {
    ScratchStore scratch;
    auto store = eng::UserStore::create(scratch.path);
    store->setIntegerForKey("plmzkC1", 1);
    store->flush();
    for (auto _ : state)
        benchmark::DoNotOptimize(store->flush());
}
BENCHMARK(BM_FlushWithoutChanges);

void BM_OpenStoreWith100Keys(benchmark::State& state) {
    ScratchStore scratch;
    {
        auto store = eng::UserStore::create(scratch.path);
        for (int i = 0; i < 100; ++i)
            store->setIntegerForKey("key" + std::to_string(i), i);
        store->flush();
    }
    for (auto _ : state) {
        auto store = eng::UserStore::create(scratch.path);
        benchmark::DoNotOptimize(store->getIntegerForKey("key7"));
    }
}
BENCHMARK(BM_OpenStoreWith100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
