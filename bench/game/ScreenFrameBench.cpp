// A steady frame of every screen, counting heap allocations per frame (goal: none); the title's
// fling and the heavy round have theirs in bench_ship_menu and in this program's round frame. Each
// screen is reached the way a player reaches it and left to settle first; its animations (pulsing
// buttons, idle skeletons, particles) keep running while it is measured. The screen must still be
// up at the end, or the run reports an error.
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
#include "game/root/GameRoot.h"
#include "game/roundend/RoundEndScreens.h"
#include "game/title/SplashScene.h"
#include "game/title/TitleScene.h"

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
        GameRoot::installScenes();
        SimpleAudioEngine::setInstance(std::make_unique<RecordingAudioEngine>());
    }
    ~Game() {
        UserStore::destroyInstance();
        setLogSink({});
        std::filesystem::remove_all(writable);
    }
    // The splash, then the title's first frame.
    bool launchToTitle() {
        driver.launch(app);
        driver.advance(SplashScene::kChangeSceneAt);
        driver.step();
        return title() != nullptr;
    }
    TitleScene* title() const {
        return dynamic_cast<TitleScene*>(SceneFlow::runningScene(SceneTags::kTitle));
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

bool titleAtRest(Game& g) {
    if (!g.launchToTitle()) return false;
    g.driver.advance(2.0f);
    return true;
}

bool modeMenuOpen(Game& g) {
    if (!g.launchToTitle()) return false;
    g.title()->modeMenuTransition(0);
    g.driver.advance(2.0f);
    return true;
}

bool shipMenuOpen(Game& g) {
    if (!g.launchToTitle()) return false;
    g.title()->shipMenuTransition(0);
    g.driver.advance(2.0f);
    return g.title()->ships.shown();
}

bool settingsOpen(Game& g) {
    if (!g.launchToTitle()) return false;
    g.title()->settings.showSettings();
    g.driver.advance(2.0f);
    return g.title()->settings.settingsOpen;
}

bool seasonalPopup(Game& g) {
    if (!g.launchToTitle()) return false;
    g.title()->showXmasUnlockPopup(0);
    g.driver.advance(2.0f);
    return g.title()->popups.popupNode != nullptr;
}

// The first round of an install: the tutorial, its hands guiding the first launches.
bool tutorialRound(Game& g) {
    if (!g.launchToTitle()) return false;
    g.app.tutorialActive = true;
    g.app.selectedMode = 0;
    if (!SceneFlow::goToGame()) return false;
    g.driver.advance(4.0f);
    return g.round() != nullptr && g.app.tutorialActive;
}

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

bool giftPopupOverGameOver(Game& g) {
    if (!gameOverAtRest(g)) return false;
    RoundEndPopups& popups = RoundEndScreens::of(*g.round()).roundEndPopups;
    popups.claimGift();
    g.driver.advance(3.0f);
    return popups.isOpen(RoundEndPopups::Kind::GiftClaimed);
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

HS_SCREEN(titleAtRest, titleAtRest, SceneTags::kTitle);
HS_SCREEN(modeMenuOpen, modeMenuOpen, SceneTags::kTitle);
HS_SCREEN(shipMenuOpen, shipMenuOpen, SceneTags::kTitle);
HS_SCREEN(settingsOpen, settingsOpen, SceneTags::kTitle);
HS_SCREEN(seasonalPopup, seasonalPopup, SceneTags::kTitle);
HS_SCREEN(tutorialRound, tutorialRound, SceneTags::kGame);
HS_SCREEN(pausedRound, pausedRound, SceneTags::kGame);
HS_SCREEN(gameOverAtRest, gameOverAtRest, SceneTags::kGame);
HS_SCREEN(giftPopupOverGameOver, giftPopupOverGameOver, SceneTags::kGame);
HS_SCREEN(capsuleMachine, capsuleMachine, SceneTags::kCapsule);
HS_SCREEN(debugScene, debugScene, SceneTags::kDebug);

}  // namespace
