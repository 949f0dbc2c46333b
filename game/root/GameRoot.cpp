#include "game/root/GameRoot.h"

#include "engine/assets/SpriteFrameCache.h"
#include "game/app/GameApp.h"
#include "game/capsule/GachaScene.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SceneTags.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/debug/DebugScene.h"
#include "game/roundend/RoundEndScreens.h"
#include "game/title/SplashScene.h"
#include "game/title/TitleScene.h"

using namespace eng;

namespace GameRoot {

namespace {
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

SceneBase* createFirstScene() {
    GameApp* app = GameApp::getInstance();
    if (!app || (app->startupScene == 0 && app->startupMode < 0)) return SplashScene::create();
    // A developer start (a scene, or straight into a round); the sheets the title would load
    // come first.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s1.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s2.plist");
    if (app->startupMode >= 0) app->selectedMode = app->startupMode;
    return app->startupScene != 0 ? createDeveloperScene(app->startupScene) : GameScene::create();
}
}  // namespace

void installScenes() {
    RoundEndScreens::install();
    SceneFlow::installScenes({
        .first = createFirstScene,
        .title = [] { return static_cast<SceneBase*>(TitleScene::create()); },
        .game = [] { return static_cast<SceneBase*>(GameScene::create()); },
        .debug = [] { return static_cast<SceneBase*>(DebugScene::create()); },
        .capsule = [] { return static_cast<SceneBase*>(GachaScene::createScene()); },
    });
}

}  // namespace GameRoot
