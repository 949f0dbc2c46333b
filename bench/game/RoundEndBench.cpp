// The round-end screens' frame spikes at the 1080x1920 profile: the frame that builds the
// game-over screen, the frames of its slide-in, and rendering and saving the share picture.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/root/GameRoot.h"

using namespace eng;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A classic round of 1500 points ended by an asteroid at the fail line, its blast run out, the
// game-over screen one frame away. No video is ready, so no offer comes first.
struct EndedRound {
    EndedRound() : driver({1080, 1920}) {
        setLogSink([](const std::string&) {});
        FileUtils::getInstance()->setResourceRoots({HS_ASSETS_DIR});
        writable = std::filesystem::temp_directory_path() /
                   ("hs_bench_roundend_" + std::to_string(::getpid()));
        FileUtils::getInstance()->setWritablePath(writable.string() + "/");
        sharedRandom().setSeed(3);
        UserStore::openShared("");
        SimpleAudioEngine::setInstance(std::make_unique<RecordingAudioEngine>());
        app.startupMode = 0;  // straight into a classic round
        GameRoot::installScenes();
        driver.launch(app);
        // Not the first round, and the gift already claimed: the screen as most players see it.
        app.store->setIntegerForKey(SaveKeys::kRoundsAll, 6);
        app.store->setIntegerForKey(SaveKeys::kGiftClaims, 2);
        app.store->setStringForKey(SaveKeys::kGiftLastClaim, "0");
        driver.advance(4.0f);
        scene = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
        if (!scene || scene->round.phase != 1) std::abort();
        scene->unschedule(&GameScene::asteroidSpawner);
        scene->unschedule(&GameScene::coinAsteroidScheduler);
        scene->round.score = 1500;
        scene->round.roundCoins = 120;
        HSAsteroid* a = scene->spawnRandomAsteroid(1, false, false, false);
        scene->gameoverFromAsteroidReachingBottom(a);
        while (!scene->isScheduled(&GameScene::showGameoverStats))
            driver.step();
        driver.advance(0.95f);
    }
    ~EndedRound() {
        Director::getInstance()->setRenderer(nullptr);
        UserStore::destroyInstance();
        setLogSink({});
        std::filesystem::remove_all(writable);
    }
    // Steps until the screen is built; returns the seconds of the frame that built it.
    double buildFrame() {
        for (int i = 0; i < 10 && scene->round.phase != 3; ++i) {
            auto t0 = Clock::now();
            driver.step();
            if (scene->round.phase == 3) return secondsSince(t0);
        }
        std::abort();
    }
    FrameDriver driver;
    GameApp app;
    GameScene* scene = nullptr;
    std::filesystem::path writable;
};

void BM_GameOverBuildFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<EndedRound>();
        state.ResumeTiming();
        state.SetIterationTime(r->buildFrame());
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameOverBuildFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

// The frames after the build until everything has slid in (1 s): the slowest of them.
void BM_GameOverSlideInFrames(benchmark::State& state) {
    double worst = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = std::make_unique<EndedRound>();
        r->buildFrame();
        double slowest = 0;
        for (int i = 0; i < 60; ++i) {
            auto t0 = Clock::now();
            r->driver.step();
            const double t = secondsSince(t0);
            slowest = std::max(slowest, t);
            total += t;
            ++frames;
        }
        worst = std::max(worst, slowest);
        state.SetIterationTime(slowest);
        r.reset();
        state.ResumeTiming();
    }
    state.counters["mean_frame_us"] = 1e6 * total / std::max(frames, 1);
    state.counters["worst_frame_us"] = 1e6 * worst;
}
BENCHMARK(BM_GameOverSlideInFrames)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

// Composing, rendering (software renderer) and saving the share picture.
void BM_SharePicture(benchmark::State& state) {
    auto r = std::make_unique<EndedRound>();
    r->buildFrame();
    r->driver.advance(1.0f);
    auto renderer = SdlRenderer::createHeadless(1080, 1920);
    if (!renderer) {
        state.SkipWithError("no software renderer");
        return;
    }
    renderer->setWorldRect(Rect(Vec2::ZERO, Director::getInstance()->getWinSize()));
    Director::getInstance()->setRenderer(renderer.get());
    const std::filesystem::path picture = r->writable / "sharePic.png";
    for (auto _ : state) {
        auto t0 = Clock::now();
        r->scene->createSharePanel(0);
        state.SetIterationTime(secondsSince(t0));
        state.PauseTiming();
        if (!std::filesystem::exists(picture)) {
            state.SkipWithError("the picture was not written");
            break;
        }
        std::filesystem::remove(picture);
        r->scene->unschedule(&GameScene::showShareSheet);
        state.ResumeTiming();
    }
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_SharePicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
