// A draw on screen: paying, the machine's turn, the reveal timeline, the refund's flying coins,
// the counter, and the collection check that ends every draw.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/capsule/GachaScene.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/DigitTabs.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/SafeArea.h"

using namespace eng;
using CapsuleDraw::kPrice;

namespace {
// The reveal's moments, in seconds from the machine's turn (useGacha) or from openCapsule (T).
constexpr float kHandleSound = 0.1666667f;
constexpr float kTossSound = 0.5f;
constexpr float kLandSound = 0.9f;
constexpr float kOpenCapsule = 1.8333333f;
constexpr float kCapsuleOpens = 0.4666667f;
constexpr float kCapsuleFades = 0.6666667f;  // after it opens
constexpr float kOpenSound = 0.5333333f;
constexpr float kRaysAppear = 0.7666667f;
constexpr float kVerdict = 0.8333333f;  // "gachaNew" or "gachaDupe"
constexpr float kRefundDelay = 0.5f;    // after the verdict
constexpr float kShipIdles = 1.1f;
constexpr float kBannerWaits = 1.1333333f;
constexpr float kConfettiStops = 1.85f;  // after the banner arrives
constexpr float kDrawEnds = 3.2333333f;
constexpr float kHandOnPlay = 0.4f;  // after the draw ends

const char* const kCapsuleColours[6] = {"blue", "red", "green", "orange", "purple", "yellow"};

FiniteTimeAction* soundAfter(GameApp* app, float delay, const char* sound) {
    return Sequence::create(DelayTime::create(delay),
                            CallFunc::create([app, sound] { app->playSfx(sound); }));
}
}  // namespace

void GachaScene::useGacha(float) {
    createNewTempNode();
    slideBottomButtons(buttonHiddenY);
    std::optional<CapsuleDraw::Draw> paid;
    if (displayedCoins >= kPrice) paid = CapsuleDraw::payAndDraw(*app);
    if (!paid) {
        // A guided press that could not pay ends the flow: it has no draw to point at.
        if (app->guideStage == GuideStage::kGuidePayButton) app->guideStage = GuideStage::kNoGuide;
        showInsufficientCoins();
        return;
    }
    drawn = *paid;
    addToCoins(-kPrice);
    CrossPlat::logFIRvirtualCurrencySpend("Gacha", kPrice);
    removeGachaExclamation();
    if (app->guideStage == GuideStage::kGuidePayButton)
        app->guideStage = GuideStage::kGuidePlayButton;

    capsuleColour = kCapsuleColours[randomInt(1, 6) - 1];
    machine->setSkin(capsuleColour);
    machine->setAnimation(0, "play", false);
    // The turn's sounds run on the draw's layer: a later draw replaces them with it.
    prizeLayer->runAction(Spawn::create(soundAfter(app, kHandleSound, "gachaHandle"),
                                        soundAfter(app, kTossSound, "gachaCapsuleToss"),
                                        soundAfter(app, kLandSound, "gachaPrizeLand")));
    scheduleOnce(&GachaScene::openCapsule, kOpenCapsule);
}

void GachaScene::openCapsule(float) {
    if (!prizeLayer) createNewTempNode();
    prizeShip = drawn.ship;
    const int z = machine->getLocalZOrder();
    const Vec2 bone = prizeLayer->convertToNodeSpace(machine->getBoneWorldPosition("capsule"));
    const Size machineSize = machine->getBoundingBox().size;

    SkeletonAnimation* capsule = app->createSkeleton("capsule.json");
    capsule->setName("capsule");
    capsule->setSkin(capsuleColour);
    capsule->setAnimation(0, "open", false);
    capsule->update(0);
    capsule->clearTracks();
    capsule->scaleToWidth(0.6f * machineSize.width);
    capsule->setPosition(bone);
    prizeLayer->addChild(capsule, z + 10);
    capsule->runAction(
        Sequence::create(DelayTime::create(kCapsuleOpens),
                         CallFunc::create([capsule] { capsule->setAnimation(0, "open", false); }),
                         DelayTime::create(kCapsuleFades), FadeOut::create(0.1f)));

    SkeletonAnimation* ship = app->createSkeleton("rocket" + std::to_string(drawn.ship) + ".json");
    ship->setName("prizeShip");
    ship->setSkin(capsuleColour);
    ship->update(0);
    ship->setScale(shipScale);
    ship->setPosition(bone.x, bone.y - ship->getBoundingBox().size.height / 2);
    prizeLayer->addChild(ship, z + 2);
    prizePosition = ship->getPosition();
    coinLayerZ = z + 1;
    ship->runAction(Sequence::create(DelayTime::create(kShipIdles), CallFunc::create([ship] {
                                         ship->addAnimation(0, "idle", true);
                                     })));

    SkeletonAnimation* rays = app->createSkeleton("godrays.json");
    rays->setName("godRays");
    rays->setScale(shipScale);
    rays->setPosition(bone);
    rays->setVisible(false);
    prizeLayer->addChild(rays, z + 1);
    rays->runAction(Sequence::create(DelayTime::create(kRaysAppear), CallFunc::create([rays] {
                                         rays->setAnimation(0, "scale", false);
                                         rays->addAnimation(0, "idle", true);
                                         rays->update(0);
                                     }),
                                     Show::create()));

    const bool isNew = drawn.isNew;
    prizeLayer->runAction(
        Spawn::create(soundAfter(app, kOpenSound, "gachaPrizeOpen"),
                      Sequence::create(DelayTime::create(kVerdict), CallFunc::create([this, isNew] {
                                           if (isNew) {
                                               app->playSfx("gachaNew");
                                               playConfettiParticle();
                                           } else {
                                               app->playSfx("gachaDupe");
                                               prizeLayer->runAction(Sequence::create(
                                                   DelayTime::create(kRefundDelay),
                                                   CallFunc::create([this] { showCoinRefund(); })));
                                           }
                                       }))));

    Sprite* bar =
        addSlidingBar(prizeLayer, "banner", isNew ? "NEW" : "DUPLICATE", isNew ? 1.0f : 0.75f,
                      bone.y - 0.35f * machineSize.height, z + 1, kBannerWaits);
    bar->runAction(Sequence::create(DelayTime::create(kBannerWaits + kBarSlide + kConfettiStops),
                                    CallFunc::create([this] { stopConfettiParticle(); })));

    buttons->rearmAfter(kDrawEnds);
    scheduleOnce(
        [this](float) {
            checkCollectionComplete();
            scheduleOnce(&GachaScene::tuteHandOnPlayButton, kHandOnPlay);
        },
        kDrawEnds, "gacha.drawEnds");
}

Sprite* GachaScene::addSlidingBar(Node* parent, const std::string& name, const std::string& textKey,
                                  float textScale, float y, int z, float delay) {
    const float W = sceneSize.width;
    Sprite* bar = makeGameSprite("TITLEworldRankBar.png");
    bar->setName(name);
    bar->scaleToWidth(W);
    // The bar art is a thin strip; thickened as the pause panel's, its text stays readable on
    // the smallest phones.
    bar->setScaleY(kBarThickening * bar->getScaleX());
    bar->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    const Size barSize = bar->getBoundingBox().size;
    bar->setPosition(-0.51f * barSize.width, y);
    parent->addChild(bar, z);

    // The bar spans the screen; its text stands in the safe area.
    const Rect safe = ui::safeArea();
    Label* label = ui::fittedLabel(*app, CrossPlat::getLocalisedString(textKey),
                                   0.5f * barSize.height * textScale, 0.9f * safe.size.width);
    label->setName(name + "Label");
    label->setColor(Color3B::BLACK);
    label->setPosition(bar->getPositionX(), y - 0.01f * label->getBoundingBox().size.height);
    parent->addChild(label, z);
    for (auto [n, x] : {std::pair<Node*, float>{bar, W / 2}, {label, safe.getMidX()}}) {
        n->runAction(Sequence::create(DelayTime::create(delay),
                                      MoveTo::create(kBarSlide, Vec2(x, n->getPositionY()))));
    }
    return bar;
}

void GachaScene::showCoinRefund() {
    spawnCoinCluster(prizePosition);
}

void GachaScene::spawnCoinCluster(Vec2 origin) {
    if (!prizeLayer) return;
    const Vec2 target = prizeLayer->convertToNodeSpace(
        coinIcon->getParent()->convertToWorldSpace(coinIcon->getPosition()));
    for (int i = 0; i < CapsuleDraw::kRefundCoins; ++i) {
        Sprite* coin = makeGameSprite("coin.png");
        coin->setName("refundCoin");
        coin->scaleToWidth(0.17f * 0.33f * sceneSize.width);
        coin->setPosition(origin);
        prizeLayer->addChild(coin, coinLayerZ);
        const float h = coin->getBoundingBox().size.height;
        const float theta = static_cast<float>(i) * 36.0f * 3.14159265f / 180.0f;
        const Vec2 dir(std::sin(theta), std::cos(theta));
        BezierConfig path{origin + dir * (3 * h), origin + dir * (6 * h), target};
        auto* flight = BezierTo::create(0.75f + random0To1() * 0.35f, path);
        coin->runAction(Sequence::create(EaseBezier::create(flight, 0, 0.7f, 0.75f, 1.0f),
                                         CallFunc::create([this] { coinHit(); }),
                                         RemoveSelf::create()));
    }
}

void GachaScene::coinHit() {
    addToCoins(CapsuleDraw::kRefundCoinValue);
    coinIcon->stopAllActions();
    coinIcon->setScale(counterBaseScale);
    coinIcon->runAction(Sequence::create(ScaleTo::create(0.05f, 1.4f * counterBaseScale),
                                         ScaleTo::create(0.2f, counterBaseScale)));
    if (coinSoundBusy) return;
    app->playSfx("coinCollect");
    coinSoundBusy = true;
    scheduleOnce([this](float) { coinSoundBusy = false; }, 0.02f, "gacha.coinSound");
}

void GachaScene::addToCoins(int n) {
    displayedCoins = std::max(0, displayedCoins + n);
    showCounterValue(displayedCoins);
}

void GachaScene::showCounterValue(int value) {
    ui::showDigits(coinDigits, std::max(0, value));
}

void GachaScene::checkCollectionComplete() {
    int unlocked = 0;
    for (bool on : app->shipUnlocked)
        unlocked += on;
    if (unlocked >= GameConfig::kShipCount) {
        payButton->setVisible(false);
        completeLabel->setVisible(true);
    } else {
        slideTo(payButton, buttonShownY);
        payButton->setVisible(true);
        completeLabel->setVisible(false);
    }
    if (unlocked >= 1 && app->gamesService)
        app->gamesService->postAchievement(GameCenterKelvane::Ids::kFirstShip, 100);
    if (unlocked >= 10 && app->gamesService)
        app->gamesService->postAchievement(GameCenterKelvane::Ids::kTenShips, 100);
    if (!app->store->getBoolForKey(SaveKeys::kRatePromptShown, false) && unlocked >= 2)
        CrossPlat::showInitialRatePopup();
    slideTo(backButton, buttonShownY);
    if (prizeShip > 0) slideTo(playButton, buttonShownY);
    if (app->getCoinTotal() >= kPrice) addGachaExclamation();
}

CapsuleDraw::Odds GachaScene::oddsSimulation() {
    constexpr int kCollections = 10000;
    const CapsuleDraw::Odds odds = CapsuleDraw::simulateCollections(kCollections);
    log("average number of gacha uses for full unlock over %i tests: %.2f", kCollections,
        odds.meanUses);
    log("highest uses: %i, lowest uses: %i", odds.highestUses, odds.lowestUses);
    return odds;
}
