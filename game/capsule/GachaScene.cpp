// The capsule scene's set-up, its buttons, the back key and leaving.
#include "game/capsule/GachaScene.h"

#include <algorithm>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

using namespace eng;

namespace {
constexpr int kSlideActionTag = 7101;
}

GachaScene* GachaScene::createScene() {
    return create();
}

GachaScene* GachaScene::create() {
    return createAutoreleased<GachaScene>();
}

GachaScene::~GachaScene() = default;

bool GachaScene::init() {
    if (!Scene::init()) return false;
    app = GameApp::getInstance();
    if (!app) return false;
    setTag(kSceneTag);
    setName("Gacha");
    sceneSize = Director::getInstance()->getVisibleSize();
    const float W = sceneSize.width;
    // The ship registry decides what a draw gives: read it afresh, whoever opened the scene.
    app->checkUnlockedShips();
    // A guided flow left at its last step by an earlier visit is over.
    if (app->guideStage == GuideStage::kGuidePlayButton) app->guideStage = GuideStage::kNoGuide;

    // 1, 2
    app->setBGMVolume(0);
    CrossPlat::setAnalyticsScreen("GachaScreen");
    addChild(LayerColor::create(Color4B::WHITE), -4000);
    prizeLayer = nullptr;
    guideHandLayer = nullptr;
    buildLayers();

    // 3
    machine = app->createSkeleton("gumball.json");
    machine->setName("machine");
    machine->setAnimation(0, "demo", false);
    machine->update(0);
    machine->clearTracks();
    machine->scaleToWidth(W * ui::ByAspect(0.65f).iPad(0.45f).pick(*app));
    // In the middle of what the system leaves uncovered, shrunk where that is too short to
    // leave the counter and the buttons their room.
    const Rect safe = ui::safeArea();
    const float tall = machine->getBoundingBox().size.height;
    if (tall > 0)
        machine->setScale(machine->getScaleX() * std::min(1.0f, 0.66f * safe.size.height / tall));
    machine->setPosition(safe.getMidX(),
                         safe.getMidY() - machine->getBoundingBox().size.height / 2);
    addChild(machine, 0);

    // 4, 5
    coinIcon = makeGameSprite("coinUI.png");
    coinIcon->setName("coinIcon");
    coinIcon->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addChild(coinIcon, 1000);
    referenceRocket = app->createSkeleton("defaultRocket.json");
    referenceRocket->setToSetupPose();
    referenceRocket->setSkin("yellow");
    referenceRocket->update(0);
    referenceRocket->scaleToWidth(0.15f * W);
    referenceRocket->setVisible(false);
    addChild(referenceRocket, -10000);
    shipScale = referenceRocket->getScaleX() * 1.5f * ui::ByAspect(1.0f).iPad(0.75f).pick(*app);

    // 6, 7, 8
    displayedCoins = app->getCoinTotal();
    buildCounter();
    coinSoundBusy = false;

    // 9 .. 14
    buildBottomButtons();
    checkCollectionComplete();

    // 15, 16, 17
    app->createTiledBG(this, sceneSize, "bgRocket.png", 80);
    buildConfettiParticle();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                          this);
    // 18: with the collection complete there is nothing to pay for, and the flow ends here.
    if (app->guideStage == GuideStage::kGuidePayButton) {
        if (payButton->isVisible()) {
            makeTuteHandAtPosition(payButton->getPosition());
            addUndimmedCopy(payButton);
        } else {
            app->guideStage = GuideStage::kNoGuide;
        }
    }
    return true;
}

void GachaScene::buildCounter() {
    const float W = sceneSize.width, H = sceneSize.height;
    const Rect safe = ui::safeArea();
    float d = 0, e = 0, y = 0;
    for (size_t i = 0; i < coinDigits.size(); ++i) {
        SkeletonAnimation* digit = app->createSkeleton("coinTab.json");
        digit->setName("coinDigit" + std::to_string(i));
        digit->setSkin("0");
        digit->update(0);
        digit->scaleToWidth(0.075f * W);
        if (i == 0) {
            d = digit->getBoundingBox().size.width;
            e = digit->getBoundingBox().size.height;
            // Clear of the notch by the shape's own rule, and of whatever the host says covers
            // the top.
            y = std::min(H - ui::ByAspect(1.25f).x(2.25f).pick(*app) * e,
                         safe.getMaxY() - 1.25f * e);
            coinIcon->scaleToWidth(1.5f * d);
            coinIcon->setPositionX(safe.getMinX() + 0.75f * coinIcon->getBoundingBox().size.width);
        }
        digit->setPosition(coinIcon->getPositionX() + (6.55f - static_cast<float>(i)) * d, y);
        addChild(digit, 1001);
        coinDigits[i] = digit;
    }
    // The digit tabs stand on their centre, so the icon shares their y to sit level with them.
    coinIcon->setPositionY(y);
    counterBaseScale = coinIcon->getScaleX();
    showCounterValue(displayedCoins);
}

void GachaScene::buildBottomButtons() {
    const float e = coinDigits[0]->getBoundingBox().size.height;
    backButton = makeGameSprite("gameoverBackButton.png");
    backButton->setName("backButton");
    backButton->scaleToHeight(2 * e);
    const Size back = backButton->getBoundingBox().size;
    const Rect safe = ui::safeArea();
    buttonShownY = std::max(ui::ByAspect(0.75f).x(1.25f).pick(*app) * back.height,
                            safe.getMinY() + 0.75f * back.height);
    buttonHiddenY = -0.75f * back.height;  // wholly below the screen
    backButton->setPosition(safe.getMinX() + 0.75f * back.width, buttonShownY);
    addChild(backButton, 0);
    prizeShip = -1;

    playButton = makeGameSprite("gameoverPlayButton.png");
    playButton->setName("playButton");
    playButton->scaleToHeight(back.height);
    playButton->setPosition(safe.getMaxX() - 0.75f * back.width, buttonHiddenY);
    addChild(playButton, 0);

    completeLabel = ui::fittedLabel(*app, CrossPlat::getLocalisedString("COLLECTION_COMPLETE"),
                                    1.5f * e, safe.size.width - 2 * (0.75f + 0.6f) * back.width);
    completeLabel->setName("completeLabel");
    completeLabel->setColor(Color3B::BLACK);
    completeLabel->setAlignment(TextHAlignment::CENTER);
    completeLabel->setPosition(safe.getMidX(), buttonShownY);
    addChild(completeLabel, 20);

    payButton = makeGameSprite("gachaPayButton.png");
    payButton->setName("payButton");
    payButton->scaleToHeight(back.height);
    payButton->setPosition(safe.getMidX(), buttonShownY);
    addChild(payButton, 20);

    buttons = ui::ButtonSet::create(this, 20, machineLayer.get());
    buttons->add(payButton, kPayTag).add(backButton, kBackTag).add(playButton, kPlayTag);
    buttons->withDelay(ui::kPressDelay).rearmAfterDispatch(false);
    buttons->acceptWhen([this](int tag) { return guidedPressAllowed(tag); });
    buttons->onAccept([this](int tag) { pressed(tag); });
    buttons->onPress([this](int tag) {
        if (tag == kPayTag) {
            useGacha(0);
        } else {
            quitScene(0);
        }
    });
}

bool GachaScene::guidedPressAllowed(int tag) const {
    if (app->guideStage == GuideStage::kGuidePayButton) return tag == kPayTag;
    if (app->guideStage == GuideStage::kGuidePlayButton) return tag == kPlayTag;
    return true;
}

void GachaScene::pressed(int tag) {
    if (app->guideStage == GuideStage::kGuidePayButton && tag == kPayTag) {
        // The flow moves on to its last step only once the draw is paid (useGacha).
        removeTempTuteHand();
    } else if (app->guideStage == GuideStage::kGuidePlayButton && tag == kPlayTag) {
        removeTempTuteHand();
        app->guideStage = GuideStage::kNoGuide;
    }
    if (tag == kPlayTag) pressedPlayButton();
}

void GachaScene::pressedPlayButton() {
    if (prizeShip >= 1) {
        app->store->setIntegerForKey(SaveKeys::kEquippedShip, prizeShip * GameConfig::kShipFactorE);
        app->flushSaveAndBackup();
    }
    app->titleEntryAction = 1;
}

void GachaScene::quitScene(float) {
    if (app->guideStage == GuideStage::kGuidePlayButton) app->guideStage = GuideStage::kNoGuide;
    SceneFlow::goToTitle();
}

void GachaScene::buildLayers() {
    // The back key leaves the machine or closes the notice as their buttons would, never while
    // the guided flow points at the pay button.
    auto notGuidedToPay = [this] { return app->guideStage != GuideStage::kGuidePayButton; };
    machineLayer->onBackPress([this] { quitScene(0); }, notGuidedToPay);
    noticeLayer->onBackPress([this] { pressedNoToCoins(0); }, notGuidedToPay);
    layers.push(machineLayer.get());
}

void GachaScene::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::BACK || app->hasHourglass()) return;
    layers.back();
}

void GachaScene::slideTo(Node* button, float y) {
    button->stopActionByTag(kSlideActionTag);
    Action* slide = MoveTo::create(0.25f, Vec2(button->getPositionX(), y));
    slide->setTag(kSlideActionTag);
    button->runAction(slide);
}

void GachaScene::slideBottomButtons(float y) {
    slideTo(backButton, y);
    slideTo(payButton, y);
    slideTo(playButton, y);
}
