#include "game/flow/SceneFlow.h"

#include <cstdint>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/app/GameApp.h"
#include "game/capsule/GachaScene.h"
#include "game/flow/SceneBase.h"
#include "game/gameplay/GameScene.h"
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
template <class NextScene>
bool handOverTo() {
    if (handOverPending()) {
        log("scene flow: a hand-over is already under way; ignoring another");
        return false;
    }
    return handOver(NextScene::create());
}
}  // namespace

void runFirstScene() {
    GameApp* app = GameApp::getInstance();
    SceneBase* first = nullptr;
    if (app && app->startupMode >= 0) {
        // Straight into a round (desktop testing); the sheets the title would load come first.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s1.plist");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s2.plist");
        app->selectedMode = app->startupMode;
        first = GameScene::create();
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
    return handOverTo<TitleScene>();
}

bool goToGame() {
    return handOverTo<GameScene>();
}

bool goToCapsule() {
    return handOverTo<GachaScene>();
}

SceneBase* runningScene() {
    return dynamic_cast<SceneBase*>(Director::getInstance()->getRunningScene());
}

SceneBase* runningScene(int tag) {
    SceneBase* scene = runningScene();
    return scene && scene->getTag() == tag ? scene : nullptr;
}

}  // namespace SceneFlow
