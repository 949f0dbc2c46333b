#include "game/gameplay/PauseScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/gameplay/HSRocket.h"
#include "game/host/CrossPlat.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

using namespace eng;

PauseScreen::PauseScreen(GameScene& scene) : _scene(scene), _layer(ui::Layer::create("pause")) {
    // The back key on the panel quits the round; the menu key is the scene's (it toggles).
    _layer->onBack([this] {
        _scene.quitScene(0);
        return ui::BackAnswer::Taken;
    });
}

void PauseScreen::buildPausePanel() {
    GameScene& s = _scene;
    GameApp& app = *s.app;
    const float H = s.playfield.visibleSize.height;
    pausePanel = Node::create();
    pausePanel->setVisible(false);
    s.addChild(pausePanel, 8000);

    // The row of three stands in the safe area, smaller where side cutouts leave less room.
    const Rect safe = ui::safeArea();
    const float middle = safe.getMidX();
    const float spread = ui::ByAspect(1.35f).iPad(1.5f).pick(app);
    restartButton = makeGameSprite("PAUSErestart.png");
    restartButton->scaleToHeight(H * ui::ByAspect(0.135f).x(0.12f).iPad(0.15f).pick(app));
    const float row = (2 * spread + 1) * restartButton->getBoundingBox().size.width;
    if (row > 0.97f * safe.size.width)
        restartButton->setScale(restartButton->getScaleX() * 0.97f * safe.size.width / row);
    Size rb = restartButton->getBoundingBox().size;
    restartButton->setPosition(middle, 0.5f * H - rb.height / 2);
    pausePanel->addChild(restartButton, 2);

    resumeButton = makeGameSprite("PAUSEresume.png");
    resumeButton->setScale(restartButton->getScaleX());
    resumeButton->setPosition(
        restartButton->getPositionX() - spread * resumeButton->getBoundingBox().size.width,
        restartButton->getPositionY());
    pausePanel->addChild(resumeButton, 2);

    quitButton = makeGameSprite("PAUSEquit.png");
    quitButton->setScale(restartButton->getScaleX());
    quitButton->setPosition(2 * middle - resumeButton->getPositionX(),
                            restartButton->getPositionY());
    pausePanel->addChild(quitButton, 2);

    Label* title = ui::fittedLabel(app, CrossPlat::getLocalisedString("PAUSED"), 0.1f * H);
    title->setColor(Color3B::BLACK);
    title->setPosition(middle, restartButton->getPositionY() + 1.25f * rb.height);
    pausePanel->addChild(title, 2);

    addPausePanelGround(ui::boxAround({resumeButton, restartButton, quitButton, title}));

    // While the panel is up it takes every touch; a press lets the scene's timers run again at
    // once and acts after the press animation.
    pausePanelButtons = ui::ButtonSet::create(pausePanel, 3, _layer.get());
    pausePanelButtons->add(resumeButton, kResumeTag)
        .add(restartButton, kRestartTag)
        .add(quitButton, kQuitTag)
        .claimEveryTouch(true)
        .withDelay(ui::kPressDelay)
        .onAccept([this](int) { Director::getInstance()->getScheduler()->resumeTarget(&_scene); })
        .onPress([this](int tag) { pausePanelPressed(tag); });
}

// The two bars and the white ground between them. The bars stand where the round's layout puts
// them, but never closer to the middle than the contents need: on 4:3 screens that layout would
// cut through the title and leave the buttons hanging over the lower bar.
void PauseScreen::addPausePanelGround(const Rect& contents) {
    const GameScene& s = _scene;
    const float W = s.playfield.visibleSize.width, H = s.playfield.visibleSize.height;
    Sprite* bar1 = makeGameSprite("TITLEworldRankBar.png");
    bar1->scaleToWidth(W);
    bar1->setScaleY(bar1->getScaleX() * 1.75f);
    const float clearance = bar1->getBoundingBox().size.height / 2 + 0.01f * H;
    const float halfSpan =
        std::max(0.5f * H - contents.getMinY(), contents.getMaxY() - 0.5f * H) + clearance;
    bar1->setPosition(
        0.5f * W, std::min(s.playfield.rainbow->getPositionY() + 1.5f * s.playfield.rainbowHeight,
                           0.5f * H - halfSpan));
    Sprite* bar2 = makeGameSprite("TITLEworldRankBar.png");
    bar2->setScale(bar1->getScaleX(), bar1->getScaleY());
    bar2->setPosition(0.5f * W, H - bar1->getPositionY());
    pausePanel->addChild(bar1);
    pausePanel->addChild(bar2);

    float gap = std::fabs(bar2->getPositionY() - bar1->getPositionY());
    LayerColor* white = LayerColor::create(Color4B::WHITE, W, gap);
    white->setIgnoreAnchorPointForPosition(false);
    white->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    white->setPosition(0.5f * W, 0.5f * H);
    pausePanel->addChild(white, 1);
}

void PauseScreen::pausePanelPressed(int tag) {
    switch (tag) {
        case kResumeTag:
            resumeGame();
            break;
        case kRestartTag:
            _scene.resetScene(0);
            break;
        case kQuitTag:
            _scene.quitScene(0);
            break;
        default:
            break;
    }
}

void PauseScreen::pauseGame() {
    if (paused || _scene.round.phase > RoundPhase::kExtraLifeOffer || _scene.round.roundOver)
        return;
    setRoundPaused(true);
}

void PauseScreen::resumeGame() {
    if (paused) setRoundPaused(false);
}

// Coins already flying and the host's deferred callbacks keep going.
void PauseScreen::setRoundPaused(bool pause) {
    GameScene& s = _scene;
    paused = pause;
    auto apply = [pause](Node* n) { pause ? n->pause() : n->resume(); };
    for (HSRocket* r : s.lanes.flyingRockets)
        apply(r);
    for (HSAsteroid* a : s.lanes.asteroids)
        apply(a);
    s.hud.pauseButton->setVisible(!pause);
    pausePanel->setVisible(pause);
    pause ? s.openLayer(*_layer) : s.closeLayer(*_layer);
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    pause ? scheduler->pauseTarget(&s) : scheduler->resumeTarget(&s);
}

void PauseScreen::pauseTouchCheck(const Vec2& p) {
    pausePanelButtons->press(pausePanelButtons->buttonAt(p));
}
