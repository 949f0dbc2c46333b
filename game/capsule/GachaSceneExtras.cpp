// The insufficient-coins notice, the exclamation on the pay button, the guide hand of the
// first-time flow, the confetti, and the layer that holds one draw (or the notice).
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/capsule/GachaScene.h"
#include "game/host/CrossPlat.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/Exclamation.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/GuideHand.h"
#include "game/ui/SafeArea.h"

using namespace eng;

// ---- The notice ---------------------------------------------------------------------------

void GachaScene::showInsufficientCoins() {
    if (!prizeLayer) createNewTempNode();
    const int z = machine->getLocalZOrder() + 1;
    const Size machineSize = machine->getBoundingBox().size;

    Sprite* bar = addSlidingBar(prizeLayer, "notice", "NOT_ENOUGH_COINS", 1.0f,
                                machine->getPositionY() + 0.75f * machineSize.height, z, 0);
    const Size barSize = bar->getBoundingBox().size;
    const float startX = bar->getPositionX();
    Node* message = prizeLayer->getChildByName("noticeLabel");

    Sprite* close = makeGameSprite("Xbutton2.png");
    close->setName("noticeClose");
    close->scaleToHeight(1.25f * barSize.height);
    const Size closeSize = close->getBoundingBox().size;
    close->setPosition(
        startX, message->getPositionY() - (1.7f * barSize.height + 0.55f * closeSize.height));
    prizeLayer->addChild(close, z);
    close->runAction(Sequence::create(
        DelayTime::create(0.3333333f),
        MoveTo::create(0.25f, Vec2(ui::safeArea().getMidX() + 0.75f * closeSize.width,
                                   close->getPositionY()))));
    layers.push(noticeLayer.get());
    ui::ButtonSet* closeSet = ui::ButtonSet::create(prizeLayer, z + 1, noticeLayer.get());
    closeSet->add(close, kNoticeCloseTag)
        .withDelay(ui::kPressDelay)
        .rearmAfterDispatch(false)
        .onPress([this](int) { pressedNoToCoins(0); });
    // The pay press's lock holds until the notice has slid in.
    buttons->rearmAfter(0.65f);
}

void GachaScene::pressedNoToCoins(float) {
    layers.pop(noticeLayer.get());
    if (prizeLayer) prizeLayer->removeFromParent();
    prizeLayer = nullptr;
    buttons->rearmAfter(0.5f);
    checkCollectionComplete();
}

// ---- The exclamation ----------------------------------------------------------------------

void GachaScene::addGachaExclamation() {
    if (!payButton || exclamation || app->getTotalRoundsPlayed() == 1 || app->allShipsUnlocked)
        return;
    const Size own = payButton->getContentSize();
    exclamation =
        ui::addExclamation(payButton, 0.4f * own.height, Vec2(0.5f * own.width, 0.9f * own.height));
}

void GachaScene::removeGachaExclamation() {
    if (exclamation) exclamation->removeFromParent();
    exclamation = nullptr;
}

// ---- The guide hand -----------------------------------------------------------------------

LayerColor* GachaScene::makeTuteHandAtPosition(Vec2 point) {
    removeTempTuteHand();
    guideHandLayer = ui::addGuideHand(
        *app, this, {point, 0.8f * referenceRocket->getBoundingBox().size.width, false, 50, 5000});
    return guideHandLayer;
}

void GachaScene::addUndimmedCopy(Sprite* button) {
    if (guideHandLayer) ui::addUndimmedCopy(guideHandLayer, button);
}

void GachaScene::tuteHandOnPlayButton(float) {
    if (app->guideStage != GuideStage::kGuidePlayButton || !playButton->isVisible()) return;
    // The play button may still be sliding up: point where it comes to rest.
    makeTuteHandAtPosition(Vec2(playButton->getPositionX(), buttonShownY));
    addUndimmedCopy(playButton);
}

void GachaScene::removeTempTuteHand() {
    if (guideHandLayer) guideHandLayer->removeFromParent();
    guideHandLayer = nullptr;
}

// ---- Confetti and the draw's layer --------------------------------------------------------

void GachaScene::buildConfettiParticle() {
    static const char* const kFiles[6] = {"confettiBlue.plist",   "confettiGreen.plist",
                                          "confettiRed.plist",    "confettiPurple.plist",
                                          "confettiOrange.plist", "confettiYellow.plist"};
    for (size_t i = 0; i < confetti.size(); ++i) {
        ParticleSystem* burst = ParticleSystemQuad::create(kFiles[i]);
        burst->setName("confetti");
        burst->setPosition(sceneSize.width / 2, 1.05f * sceneSize.height);
        // The files spread a burst across one phone's width; scaled to this screen's, the
        // pieces, their fall and their spread keep their share of it on every display profile.
        const float spread = 2 * burst->getPosVar().x;
        if (spread > 0) burst->setScale(sceneSize.width / spread);
        burst->stopSystem();
        addChild(burst, 5000);
        confetti[i] = burst;
    }
}

void GachaScene::playConfettiParticle() {
    for (ParticleSystem* burst : confetti)
        burst->resetSystem();
}

void GachaScene::stopConfettiParticle() {
    for (ParticleSystem* burst : confetti)
        burst->stopSystem();
}

void GachaScene::createNewTempNode() {
    // The notice lives on the prize layer: a new one ends it.
    layers.pop(noticeLayer.get());
    if (prizeLayer) prizeLayer->removeFromParent();
    prizeLayer = Node::create();
    prizeLayer->setName("prizeLayer");
    addChild(prizeLayer, 1000);
}
