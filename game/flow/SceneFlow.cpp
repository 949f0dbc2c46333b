#include "game/flow/SceneFlow.h"

#include <cstdint>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/app/GameApp.h"
#include "game/capsule/GachaScene.h"
#include "game/flow/SceneBase.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/debug/DebugScene.h"
#include "game/title/SplashScene.h"
#include "game/title/TitleScene.h"

using namespace eng;

namespace SceneFlow {

namespace {
// The hand-over asked for and not yet made: the switch happens at the start of the next frame,
// and until then the scene that asked is still running and could ask again.
struct Pending {
    const Scene* from = nullptr;
    uint64_t frame = 0;
};
Pending pending;

bool handOverPending() {
    Director* d = Director::getInstance();
    return pending.from && pending.from == d->getRunningScene() &&
           pending.frame == d->getTotalFrames();
}

// The scene a developer build asked to open with (GameApp::startupScene), null for none.
SceneBase* createDeveloperScene(int tag) {
    switch (tag) {
        case SceneTags::kCapsule:
            return GachaScene::createScene();
        case SceneTags::kDebug:
            return DebugScene::create();
        default:
            return nullptr;
    }
}

// A scene that failed to build (no application object) leaves the running one in place; so
// does a second hand-over asked for before the first has been made.
bool handOver(SceneBase* next) {
    if (!next) {
        log("scene flow: the next scene could not be built; staying on this one");
        return false;
    }
    Director* d = Director::getInstance();
    pending = {d->getRunningScene(), d->getTotalFrames()};
    d->replaceScene(next);
    return true;
}

// Builds the next scene only when no hand-over is under way.
template <class Build>
bool handOverTo(Build build) {
    if (handOverPending()) {
        log("scene flow: a hand-over is already under way; ignoring another");
        return false;
    }
    return handOver(build());
}
}  // namespace

void runFirstScene() {
    GameApp* app = GameApp::getInstance();
    SceneBase* first = nullptr;
    if (app && (app->startupScene != 0 || app->startupMode >= 0)) {
        // A developer start (a scene, or straight into a round); the sheets the title would
        // load come first.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s1.plist");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s2.plist");
        if (app->startupMode >= 0) app->selectedMode = app->startupMode;
        first =
            app->startupScene != 0 ? createDeveloperScene(app->startupScene) : GameScene::create();
    } else {
        first = SplashScene::create();
    }
    pending = {};
    if (first) {
        Director::getInstance()->runWithScene(first);
    } else {
        log("scene flow: the first scene could not be built");
    }
}

bool goToTitle() {
    return handOverTo([] { return TitleScene::create(); });
}

bool goToGame() {
    return handOverTo([] { return GameScene::create(); });
}

bool goToDebug() {
    return handOverTo([] { return DebugScene::create(); });
}

bool goToCapsule() {
    return handOverTo([] { return GachaScene::createScene(); });
}

SceneBase* runningScene() {
    return dynamic_cast<SceneBase*>(Director::getInstance()->getRunningScene());
}

SceneBase* runningScene(int tag) {
    SceneBase* scene = runningScene();
    return scene && scene->getTag() == tag ? scene : nullptr;
}

}  // namespace SceneFlow
