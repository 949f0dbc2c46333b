// Title scene set-up: everything the scene builds, in the order it builds it.
#include "game/title/TitleScene.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/host/CrossPlat.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

using namespace eng;

namespace {
Size sizeOf(const Node* n) {
    return n->getBoundingBox().size;
}
}  // namespace

Scene* TitleScene::createScene() {
    return TitleScene::create();
}

TitleScene* TitleScene::create() {
    return createAutoreleased<TitleScene>();
}

bool TitleScene::init() {
    // 1
    if (!Scene::init()) return false;
    app = GameApp::getInstance();
    if (!app || !app->store) return false;
    setName("Title");
    setTag(kSceneTag);
    // 2
    app->synchSound();
    CrossPlat::setAnalyticsScreen("TitleScreen");
    // 3
    languageSuffix = app->logoSuffix();
    // 4: a round started from here never resumes an earlier one
    app->carriedScore = 0;
    app->carriedCoins = 0;
    app->carriedLaneColours = {-1, -1, -1};
    // 5
    addChild(LayerColor::create(Color4B::WHITE), -4000);
    visibleSize = Director::getInstance()->getVisibleSize();
    app->playBGM(1, true);
    // 6
    buildLogo();
    // 7
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s1.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("s2.plist");
    // 8, 9, 10
    rank.build();
    // 11 to 14
    buildMainButtons();
    // 15
    ships.buildShipRow();
    // 16
    modeMenu.build();
    // 17
    buildButtonSet();
    // 18
    settings.buildSettingsTabs();
    // 19
    ships.buildShipMenu();
    marks.apply();
    // 20
    rank.buildWorldRankParticles();
    schedule(&TitleScene::checkSignedIn, 0.5f);
    // 21
    app->createTiledBG(this, visibleSize, "bgAsteroid.png", 80);
    // 22: back from the capsule machine's play button, straight into the mode menu, one press
    // beat after the title appears (its lock closed till then: buildButtonSet)
    if (app->titleEntryAction == 1) {
        app->titleEntryAction = 0;
        scheduleOnce(&TitleScene::modeMenuTransition, ui::kPressDelay);
    }
    // 23
    addKeyListener();
    // 24: the games-service sign-in is offered once in the app's life
    if (CrossPlat::isGoogle() && app->store->getBoolForKey(SaveKeys::kFirstSignIn, true)) {
        scheduleOnce(&TitleScene::showGoogleSignInPopup, ui::kPressDelay);
        app->store->setBoolForKey(SaveKeys::kFirstSignIn, false);
        app->store->flush();
    }
    return true;
}

void TitleScene::buildLogo() {
    const float H = visibleSize.height;
    logo = app->createSkeleton("logo.json");
    logo->setAnimation(0, "idle" + languageSuffix, true);
    logo->update(0);
    // Across the safe area, clear of side cutouts.
    const Rect safe = ui::safeArea();
    logo->scaleToWidth(ui::ByAspect(1.0f).iPad(0.8f).pick(*app) * safe.size.width);
    logo->update(0);
    const float h = sizeOf(logo).height;
    logo->setPosition(safe.getMidX(), H - ui::ByAspect(1.1f).x(1.35f).pick(*app) * h);
    // Below a notch or status bar: its top inside the safe area.
    const float over = logo->getBoundingBox().getMaxY() - safe.getMaxY();
    if (over > 0) logo->setPositionY(logo->getPositionY() - over);
    addChild(logo);
    logo->setMix("hide" + languageSuffix, "idle" + languageSuffix, 0.5f);
    logo->setMix("idle" + languageSuffix, "hide" + languageSuffix, 0.5f);
}

void TitleScene::buildMainButtons() {
    // 11
    playButton = makeGameSprite("TITLEplayButton.png");
    // Sized by the safe area's width, so the group fits beside side cutouts.
    const Rect safe = ui::safeArea();
    const float g = ui::ByAspect(1.0f).iPad(0.8f).trueiPad(0.665f).pick(*app);
    playButton->scaleToWidth(0.4f * safe.size.width * g);
    Size play = sizeOf(playButton);
    const float barH = sizeOf(rank.rankBar).height;
    // On phones it keeps to the right edge; on tablets it stands just right of the middle (of
    // the safe area: a side cutout moves the whole group).
    const float x = ui::ByAspect(safe.getMaxX() - 0.65f * play.width)
                        .iPad(safe.getMidX() + 0.575f * play.width)
                        .trueiPad(safe.getMidX() + 0.5f * play.width)
                        .pick(*app);
    const float lower = ui::ByAspect(0.0f).trueiPad(0.1f).pick(*app);
    playButton->setPosition(
        x, rank.rankBar->getPositionY() + 1.3f * barH + (0.5f - lower) * play.height);
    playButtonScale = playButton->getScaleX();
    addChild(playButton);
    const Vec2 p = playButton->getPosition();
    // 12
    capsuleButton = makeGameSprite("TITLEgachaButton.png");
    capsuleButton->scaleToWidth(0.75f * play.width);
    Size capsule = sizeOf(capsuleButton);
    capsuleButton->setPosition(p + Vec2(-0.55f * play.width - 0.55f * capsule.width,
                                        0.5f * play.height - 0.525f * capsule.height));
    addChild(capsuleButton);
    // 13
    settingsButton = makeGameSprite("TITLEsettingsButton.png");
    settingsButton->scaleToWidth(0.65f * play.width);
    Size settings = sizeOf(settingsButton);
    settingsButton->setPosition(p + Vec2(0.5f * play.width - 0.525f * settings.width,
                                         0.535f * play.height + 0.535f * settings.height));
    addChild(settingsButton);
    // 14
    rocketsButton = makeGameSprite("TITLErocketsButton.png");
    rocketsButton->setScale(settingsButton->getScaleX());
    rocketsButton->setPosition(settingsButton->getPosition() + Vec2(-1.15f * settings.width, 0));
    addChild(rocketsButton);
}

RefPtr<ui::Layer> TitleScene::makeLayer(const char* name, bool passTouches,
                                        std::function<void()> close) {
    RefPtr<ui::Layer> layer = ui::Layer::sharingLock(name, *mainLayer);
    layer->passTouchesDown(passTouches);
    if (close) layer->onBackPress(std::move(close));
    return layer;
}

ui::ButtonSet* TitleScene::makeButtonSet(ui::Layer* layer) {
    // Each tag's feedback and beat are the pieces' (pressStyle); the lock is the scene's, opened
    // again by whatever the press started.
    ui::ButtonSet* set = ui::ButtonSet::create(this, 2, layer);
    set->feedbackBy([this](int tag) { return pressStyle(tag).feedback; })
        .delayBy([this](int tag) { return pressStyle(tag).delay; })
        .rearmAfterDispatch(false)
        .onPressButton([this](Node* button) { buttonPressed(button); });
    return set;
}

void TitleScene::buildButtonSet() {
    // A title that opens straight into the mode menu keeps its lock closed until the menu is in.
    mainLayer =
        app->titleEntryAction == 1 ? ui::Layer::createClosed("title") : ui::Layer::create("title");
    layers.push(mainLayer.get());
    buttons = makeButtonSet(mainLayer.get());
    buttons->add(playButton, kPlayTag)
        .add(settingsButton, kSettingsTag)
        .add(capsuleButton, kCapsuleTag)
        .add(rocketsButton, kShipsTag)
        .add(rank.rankLabel, kRankLabelTag);
    modeMenu.buildLayer();
    ships.buildLayer();
}

void TitleScene::addKeyListener() {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                          this);
}
