#include "game/flow/SceneFlow.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/app/GameApp.h"
#include "game/capsule/GachaScene.h"
#include "game/flow/SceneBase.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/debug/DebugScene.h"

using namespace eng;

namespace SceneFlow {

namespace {
SceneBase* createTitle() {
    return GameScene::create();
}

// The scene a developer build asked to open with (GameApp::startupScene), else the title.
SceneBase* createFirst(const GameApp* app) {
    switch (app ? app->startupScene : 0) {
        case SceneTags::kCapsule:
            return GachaScene::createScene();
        case SceneTags::kDebug:
            return DebugScene::create();
        default:
            return createTitle();
    }
}

// A scene that failed to build (no application object) leaves the running one in place.
void handOver(SceneBase* next) {
    if (!next) {
        log("scene flow: the next scene could not be built; staying on this one");
        return;
    }
    Director::getInstance()->replaceScene(next);
}
}  // namespace

void runFirstScene() {
    // Until the splash and title scenes exist, the app opens straight into a round of the
    // startup mode; the sheets the title would load come first.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s1.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s2.plist");
    if (GameApp* app = GameApp::getInstance()) app->selectedMode = app->startupMode;
    if (SceneBase* first = createFirst(GameApp::getInstance())) {
        Director::getInstance()->runWithScene(first);
    } else {
        log("scene flow: the first scene could not be built");
    }
}

void goToTitle() {
    handOver(createTitle());
}

void goToGame() {
    handOver(GameScene::create());
}

void goToDebug() {
    handOver(DebugScene::create());
}

void goToCapsule() {
    handOver(GachaScene::createScene());
}

SceneBase* runningScene() {
    return dynamic_cast<SceneBase*>(Director::getInstance()->getRunningScene());
}

SceneBase* runningScene(int tag) {
    SceneBase* scene = runningScene();
    return scene && scene->getTag() == tag ? scene : nullptr;
}

}  // namespace SceneFlow
