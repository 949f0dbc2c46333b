#include "game/title/SplashScene.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/flow/SceneFlow.h"
#include "game/ui/GameSprites.h"

using namespace eng;

Scene* SplashScene::createScene() {
    return SplashScene::create();
}

SplashScene* SplashScene::create() {
    return createAutoreleased<SplashScene>();
}

bool SplashScene::init() {
    if (!Scene::init()) return false;
    visibleSize = Director::getInstance()->getVisibleSize();
    app = GameApp::getInstance();
    if (!app) return false;
    setTag(kSceneTag);
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("splash.plist");
    // Stretched to the window on every shape: the picture never leaves a strip uncovered.
    Sprite* picture = makeGameSprite("splash.png");
    const Size own = picture->getContentSize();
    if (own.width > 0 && own.height > 0)
        picture->setScale(visibleSize.width / own.width, visibleSize.height / own.height);
    picture->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(picture, -4000);
    scheduleOnce(&SplashScene::loading, kLoadingAt);
    scheduleOnce(&SplashScene::changeScene, kChangeSceneAt);
    return true;
}

void SplashScene::loading(float) {
    app->decodeTitleSheetsAhead();
    app->preloadSpineAnimations();
    app->decodeLogoPagesAhead();
}

void SplashScene::changeScene(float) {
    SceneFlow::goToTitle();
}
