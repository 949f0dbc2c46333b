#include "game/roundend/GameOverScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/Saturating.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/HitTest.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

using namespace eng;

namespace {
constexpr const char* kBarFrame = "TITLEworldRankBar.png";
// In front of the screen's nodes, behind the popups (z 2000) that open over it.
constexpr int kButtonSetZ = 1500;
constexpr float kTapDelay = ui::kPressDelay;
// The screen takes no tap until it has slid in.
constexpr float kSlideInHold = 0.51f;
constexpr int kCapsulePrice = 4000;
// Labels on a bar are this high, as a fraction of the bar; on small screens they may take more
// of it, up to kMaxBarLabelHeight, to stay kReadableHeight points high.
constexpr float kBarLabelHeight = 0.45f;
constexpr float kMaxBarLabelHeight = 0.7f;
constexpr float kReadableHeight = 15;
// Between the coin icon and its digits at most, as a fraction of a digit's width.
constexpr float kCoinIconGap = 0.15f;
// Below the coin counter the best-score bar keeps at least this much of its own height clear.
constexpr float kBarBelowCoins = 0.35f;
// A label with nothing beside it may take this much of its bar.
constexpr float kFullBarLabelWidth = 0.9f;

std::string localised(const char* key) {
    return CrossPlat::getLocalisedString(key);
}
}  // namespace

GameOverScreen::GameOverScreen(GameScene& scene)
    : _scene(scene), _layer(ui::Layer::create("gameOver")) {
    // The offer before the screen shares its lock; neither takes a tap while the round is on.
    _layer->armWhen([this] {
        return _scene.round.phase == RoundPhase::kExtraLifeOffer ||
               _scene.round.phase == RoundPhase::kGameOverScreen;
    });
    _layer->onBack([this] { return backKey(); });
    _layer->onCovered([this](bool covered) { hideUnderPopup(covered); });
}

void GameOverScreen::hideUnderPopup(bool covered) {
    for (const RefPtr<Node>& n : _underPopup)
        n->setVisible(!covered);
}

ui::BackAnswer GameOverScreen::backKey() {
    if (!_layer->isArmed()) return ui::BackAnswer::Ignored;
    _scene.quitScene(0);
    return ui::BackAnswer::Taken;
}

// ---- Building the screen ---------------------------------------------------------------------

void GameOverScreen::showGameoverStats() {
    GameScene& s = _scene;
    // The offer can end in several ways at nearly the same moment; only the first one builds.
    if (s.round.phase == RoundPhase::kGameOverScreen) return;
    s.round.phase = RoundPhase::kGameOverScreen;
    s.openLayer(*_layer);
    const int totalRounds = creditRound();
    const float W = s.playfield.visibleSize.width;
    const float yCoins = growScoreCounter();
    buildButtons();

    const int best = s.app->storedBest(s.setup.bestScoreKey);
    s.achievementCheck(best);

    _slideList.clear();
    _buttons->add(playButton, kPlayTag).add(backButton, kBackTag).add(gachaButton, kCapsuleTag);

    // Best score and rank.
    Sprite* measure = makeGameSprite(kBarFrame);
    measure->scaleToWidth(W);
    measure->setScaleY(measure->getScaleY() * ui::ByAspect(1.0f).iPad(0.8f).pick(*s.app));
    _barHeight = measure->getBoundingBox().size.height;
    float bestY = yCoins - 1.75f * _barHeight;
    bestY += ui::ByAspect(0.0f).x(-0.5f).trueiPad(0.25f).pick(*s.app) * _barHeight;
    // Our coin digits are taller than the bar leaves room for: the bar stays clear of them.
    bestY = std::min(bestY, _coinRowBottom - (1 + kBarBelowCoins) * _barHeight);
    Sprite* bestBar = addBar(bestY);
    Label* bestLabel = addBarLabel(
        bestBar, localised(s.ending.newBest ? "NEW_BEST" : "BEST") + ": " + std::to_string(best));
    Sprite* rankBar = addBar(bestY - 1.35f * _barHeight);
    const bool signedIn = s.app->gamesService->isLoggedIn();
    s.ending.rankLabel = addBarLabel(
        rankBar, localised("RANK") + ": " + localised(signedIn ? "LOADING" : "SIGN_IN"));
    s.ending.rankLineHeight = barLabelHeight();
    _slideList = {bestBar, bestLabel, rankBar, s.ending.rankLabel};
    addTappable(s.ending.rankLabel, kRankTag, false);

    if (s.app->getCoinTotal() >= kCapsulePrice) addGachaExclamation();
    if (s.ending.newBest) addShareButton(bestBar, bestLabel);

    Strips strips;
    for (int i = 0; i < 2; ++i) {
        strips.bar[i] =
            addBar(rankBar->getPositionY() - 1.35f * _barHeight * static_cast<float>(i + 1));
        strips.label[i] = addBarLabel(strips.bar[i], "");
    }
    addStrips(strips, totalRounds);
    for (int i = 0; i < 2; ++i) {
        if (strips.count > i) {
            _slideList.push_back(strips.bar[i]);
            _slideList.push_back(strips.label[i]);
        } else {
            strips.bar[i]->setPositionX(-2 * W);
            strips.label[i]->setPositionX(-2 * W);
        }
    }
    _underPopup.assign(_slideList.begin(), _slideList.end());
    slideIn();
    _buttons->holdFor(kSlideInHold);
}

int GameOverScreen::creditRound() {
    GameScene& s = _scene;
    UserStore* store = s.app->store;
    int totalRounds = 0;
    // The coins and the counters are one save: a crash never pays a round without counting it.
    s.app->saveTogether([&] {
        s.app->creditCoins(s.round.roundCoins);
        totalRounds = saturatingAdd(s.app->storedCount(SaveKeys::kRoundsAll), 1);
        store->setIntegerForKey(SaveKeys::kRoundsAll, totalRounds);
        store->setIntegerForKey(s.setup.roundsPlayedKey,
                                saturatingAdd(s.app->storedCount(s.setup.roundsPlayedKey), 1));
    });
    return totalRounds;
}

float GameOverScreen::growScoreCounter() {
    GameScene& s = _scene;
    const float H = s.playfield.visibleSize.height;
    const float t = s.hud.scoreTabs[0]->getBoundingBox().size.width;
    Node* root = s.hud.scoreTabRoot;
    const Rect safe = ui::safeArea();
    Vec2 target(safe.getMidX() - t * 5.5f, -H * 1.05f);
    const Vec2 from = root->getPosition();
    const float fromScale = root->getScaleX();
    root->setPosition(target);
    float grow = 2;
    root->setScale(grow * fromScale);
    // Where side cutouts leave less room than the doubled score needs, it grows less, centred.
    Rect digits = ui::worldBox(s.hud.scoreTabs[0]);
    for (const Node* tab : s.hud.scoreTabs)
        digits = digits.unionWithRect(ui::worldBox(tab));
    if (digits.size.width > 0.96f * safe.size.width) {
        const float shrink = 0.96f * safe.size.width / digits.size.width;
        grow *= shrink;
        target.x = safe.getMidX() - shrink * (digits.getMidX() - target.x);
        root->setPosition(target);
        root->setScale(grow * fromScale);
    }
    const float yCoins = root->convertToWorldSpace(s.hud.coinTabs[0]->getPosition()).y;
    _coinRowBottom = yCoins;
    std::vector<Node*> coinRow(s.hud.coinTabs.begin(), s.hud.coinTabs.end());
    coinRow.push_back(s.hud.coinIcon);
    for (Node* n : coinRow) {
        const Rect box = n->getBoundingBox();
        _coinRowBottom = std::min(_coinRowBottom,
                                  root->convertToWorldSpace(Vec2(box.getMidX(), box.getMinY())).y);
    }
    root->setPosition(from);
    root->setScale(fromScale);
    root->runAction(Spawn::create(MoveTo::create(0.5f, target), ScaleBy::create(0.5f, grow)));
    const Vec2 shift(t * ui::ByAspect(0.5f).iPad(0.1f).pick(*s.app), 0);
    // A digit's skeleton box is wider than what it draws: its neighbour's place measures it.
    const float pitch =
        std::fabs(s.hud.coinTabs[0]->getPositionX() - s.hud.coinTabs[1]->getPositionX());
    float digitsLeft = s.hud.coinTabs[0]->getPositionX();
    for (SkeletonAnimation* tab : s.hud.coinTabs) {
        digitsLeft = std::min(digitsLeft, tab->getPositionX() - 0.5f * pitch);
        tab->runAction(MoveBy::create(0.5f, shift));
    }
    // The icon and its digits read as one counter: the icon closes up to the digits where the
    // round's layout leaves it further off (the tablets' smaller icon).
    const float closeUp =
        digitsLeft - kCoinIconGap * pitch - s.hud.coinIcon->getBoundingBox().getMaxX();
    s.hud.coinIcon->runAction(MoveBy::create(0.5f, shift + Vec2(std::max(0.0f, closeUp), 0)));
    return yCoins;
}

void GameOverScreen::buildButtons() {
    GameScene& s = _scene;
    GameApp& app = *s.app;
    // As high as the rainbow suggests, but never so wide that neighbours touch or the outer
    // ones leave the screen.
    const float laneGap = s.lanes.homePosition[1].x - s.lanes.homePosition[0].x;
    const float h = std::min(s.playfield.rainbowHeight * ui::ByAspect(1.5f).iPad(1.2f).pick(app),
                             std::min(0.85f * laneGap, 1.7f * s.lanes.homePosition[0].x));
    const int besideRainbowZ = s.playfield.rainbow->getLocalZOrder() + 1;

    backButton = makeGameSprite("gameoverBackButton.png");
    backButton->scaleToHeight(h);
    const float restScale = backButton->getScaleX();
    const float height = backButton->getBoundingBox().size.height;
    buttonsShownY = height * ui::ByAspect(0.75f).x(1.25f).iPad(0.65f).pick(app);
    buttonsHiddenY = buttonsShownY - 3 * height;
    backButton->setPosition(s.lanes.homePosition[0].x, buttonsShownY);

    playButton = makeGameSprite("gameoverPlayButton.png");
    playButton->setScale(restScale);
    playButton->setPosition(s.lanes.homePosition[2].x, buttonsShownY);

    gachaButton = makeGameSprite("TITLEgachaButton.png");
    gachaButton->scaleToHeight(h);
    gachaButton->setPosition(s.lanes.homePosition[1].x, buttonsShownY);
    gachaButtonScale = gachaButton->getScaleX();
    gachaButtonWidth = gachaButton->getBoundingBox().size.width;

    s.addChild(backButton, besideRainbowZ);
    s.addChild(playButton, besideRainbowZ);
    s.addChild(gachaButton, 500);
    for (Sprite* b : {backButton, playButton, gachaButton}) {
        const float rest = b == gachaButton ? gachaButtonScale : restScale;
        b->setScale(0);
        b->runAction(Sequence::create(DelayTime::create(0), ScaleTo::create(0.4f, 1.25f * rest),
                                      ScaleTo::create(0.1f, rest)));
    }

    // The lock of the set is the screen's touch flag: a tap closes it, and whatever the tap
    // started opens it again (or leaves the scene). The guided flow lets one button through.
    _buttons = ui::ButtonSet::create(&s, kButtonSetZ, _layer.get());
    _buttons->withFeedback(ui::Feedback::None)
        .rearmAfterDispatch(false)
        .acceptWhen([this](int tag) { return guidedFlowAllows(tag); })
        .onPress([this](int tag) { pressedGameoverButton(_buttons->buttonWithTag(tag)); });
}

float GameOverScreen::barLabelHeight() const {
    return std::max(kBarLabelHeight * _barHeight,
                    std::min(kMaxBarLabelHeight * _barHeight, kReadableHeight));
}

Sprite* GameOverScreen::addBar(float y) {
    GameScene& s = _scene;
    Sprite* bar = makeGameSprite(kBarFrame);
    bar->scaleToWidth(s.playfield.visibleSize.width);
    bar->setScaleY(bar->getScaleY() * ui::ByAspect(1.0f).iPad(0.8f).pick(*s.app));
    bar->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    bar->setPosition(0.5f * s.playfield.visibleSize.width, y);
    s.addChild(bar);
    return bar;
}

Label* GameOverScreen::addBarLabel(Sprite* bar, const std::string& text) {
    GameScene& s = _scene;
    Label* label = ui::fittedLabel(*s.app, text, barLabelHeight(),
                                   kFullBarLabelWidth * bar->getBoundingBox().size.width);
    label->setColor(Color3B::BLACK);
    label->setPosition(bar->getPositionX(), bar->getPositionY() + 0.5f * _barHeight);
    s.addChild(label, 1);
    return label;
}

void GameOverScreen::addShareButton(Sprite* bestBar, Label* bestLabel) {
    GameScene& s = _scene;
    Sprite* share = makeGameSprite("gameoverShareButtonAndroid.png");
    share->scaleToHeight(_barHeight);
    const float shareWidth = share->getBoundingBox().size.width;
    share->setPosition(ui::safeArea().getMaxX() - 0.75f * shareWidth,
                       bestBar->getPositionY() + 0.5f * _barHeight);
    s.addChild(share, bestBar->getLocalZOrder() + 1);
    addTappable(share, kShareTag, true);
    const float barWidth = bestBar->getBoundingBox().size.width;
    if (bestLabel->getBoundingBox().size.width > 0.58f * barWidth) {
        bestLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
        bestLabel->setPositionX(share->getPositionX() - 0.6f * shareWidth);
        bestLabel->setScale(1);
        bestLabel->scaleToWidth(0.75f * barWidth);
    }
}

void GameOverScreen::addStrips(Strips& strips, int totalRounds) {
    GameScene& s = _scene;
    GameApp& app = *s.app;
    UserStore* store = app.store;
    auto add = [&](const std::string& text, const char* icon, int tag, bool right) {
        Sprite* sprite = addExtraStrip(strips, text, icon, tag, right);
        if (sprite) addTappable(sprite, tag, true);
        return sprite;
    };
    if (totalRounds == 5)
        add(localised("METEOR_UNLOCKED"), "meteorModeButton.png", kMeteorStripTag, true);
    // Only a seasonal round can have unlocked the seasonal ship; the counter stays at 3 long
    // after, and other modes must not repeat the notice (or the unlock write) for ever.
    if (s.setup.mode == GameMode::kSeasonalMode &&
        app.storedCount(SaveKeys::kRoundsSeasonal) == 3) {
        store->setIntegerForKey(SaveKeys::kSpecialShip1010, GameConfig::kSpecialShip1010Unlock);
        app.flushSaveAndBackup();
        add(localised("CNY_SHIP_UNLOCKED"), "", 0, false);
    }
    const bool gift = app.hasFreeGift();
    if (gift) {
        Sprite* icon = add(localised("FREE_GIFT"), "gameoverFreeGift.png", kGiftStripTag, false);
        if (icon && app.storedCount(SaveKeys::kGiftClaims) < 1 && !app.allShipsUnlocked) {
            app.guideStage = GuideStage::kGuideFreeGift;
            Action* point = Sequence::create(
                DelayTime::create(1.0f),
                CallFunc::create([this, icon] { _scene.tuteHandOnFreeGift(icon); }));
            point->setTag(kGuideActionTag);
            icon->runAction(point);
        }
    } else {
        add(localised("NEXT_GIFT_IN") + " " + app.getFreeGiftTimeString(), "", 0, false);
    }
    if (totalRounds > 1 && !gift && CrossPlat::hasRewardedVideoCoins()) {
        add(localised("FREE_COINS_1") + " " + localised("FREE_COINS_2"), "gameoverEarnCoins.png",
            kCoinsStripTag, false);
    }
}

Sprite* GameOverScreen::addExtraStrip(Strips& strips, const std::string& text,
                                      const std::string& iconFrame, int tag, bool rightAligned) {
    if (strips.count >= 2) return nullptr;
    GameScene& s = _scene;
    const int i = strips.count++;
    Sprite* bar = strips.bar[i];
    Label* label = strips.label[i];
    const float height = barLabelHeight();
    const float barWidth = bar->getBoundingBox().size.width;
    if (iconFrame.empty()) {
        ui::refitText(label, text, height, kFullBarLabelWidth * barWidth);
        return nullptr;
    }
    Sprite* icon = makeGameSprite(iconFrame);
    icon->scaleToHeight(_barHeight);
    const float iconWidth = icon->getBoundingBox().size.width;
    icon->setPosition(ui::safeArea().getMaxX() - 0.75f * iconWidth,
                      bar->getPositionY() + 0.5f * _barHeight);
    s.addChild(icon, bar->getLocalZOrder() + 1);
    if (rightAligned) {
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_RIGHT);
        label->setPositionX(icon->getPositionX() - 0.6f * iconWidth);
    }
    ui::refitText(label, text, height, (rightAligned ? 0.75f : 0.58f) * barWidth);
    if (tag == kGiftStripTag) {
        giftStripBar = bar;
        giftStripLabel = label;
    } else if (tag == kCoinsStripTag) {
        coinsStripBar = bar;
        coinsStripLabel = label;
    }
    return icon;
}

void GameOverScreen::addTappable(Node* node, int tag, bool slides) {
    _buttons->add(node, tag);
    if (slides) _slideList.push_back(node);
}

void GameOverScreen::slideIn() {
    const float W = _scene.playfield.visibleSize.width;
    for (size_t i = 0; i < _slideList.size(); ++i) {
        Node* n = _slideList[i];
        n->setPositionX(n->getPositionX() - W);
        n->runAction(Sequence::create(DelayTime::create(0.3f + 0.05f * static_cast<float>(i)),
                                      MoveBy::create(0.2f, Vec2(W, 0))));
    }
}

// ---- The buttons and taps --------------------------------------------------------------------

void GameOverScreen::showGameoverButtons() {
    if (!playButton) return;
    for (Sprite* b : {playButton, backButton, gachaButton})
        b->runAction(MoveTo::create(0.25f, Vec2(b->getPositionX(), buttonsShownY)));
}

void GameOverScreen::hideGameoverButtons() {
    if (!playButton) return;
    for (Sprite* b : {playButton, backButton, gachaButton})
        b->runAction(MoveTo::create(0.25f, Vec2(b->getPositionX(), buttonsHiddenY)));
}

void GameOverScreen::enableGameoverTouch() {
    if (_buttons) _buttons->rearmAfter(0);
}

bool GameOverScreen::guidedFlowAllows(int tag) const {
    const GuideStage stage = _scene.app->guideStage;
    if (stage != GuideStage::kGuideFreeGift && stage != GuideStage::kGuideCapsuleButton)
        return true;
    return tag == (stage == GuideStage::kGuideFreeGift ? kGiftStripTag : kCapsuleTag);
}

void GameOverScreen::advanceGuidedFlow(Node* node) {
    GameApp& app = *_scene.app;
    if (app.guideStage != GuideStage::kGuideFreeGift &&
        app.guideStage != GuideStage::kGuideCapsuleButton)
        return;
    app.guideStage = app.guideStage == GuideStage::kGuideFreeGift ? GuideStage::kGuideCapsuleButton
                                                                  : GuideStage::kGuidePayButton;
    // Only the pointing stops: the node may still be sliding into place.
    node->stopActionByTag(kGuideActionTag);
    _scene.removeTempTuteHand();
}

void GameOverScreen::pressedGameoverButton(Node* node) {
    GameScene& s = _scene;
    if (!node) return;
    const int tag = node->getTag();
    if (!guidedFlowAllows(tag)) return;
    advanceGuidedFlow(node);
    auto removeSoon = [](Node* n) {
        n->runAction(Sequence::create(DelayTime::create(kTapDelay), RemoveSelf::create()));
    };
    switch (tag) {
        case kBackTag:
            s.scheduleOnce(&GameScene::quitScene, kTapDelay);
            break;
        case kPlayTag:
            s.scheduleOnce(&GameScene::resetScene, kTapDelay);
            break;
        case kCapsuleTag:
            s.scheduleOnce(&GameScene::moveToGachaScene, kTapDelay);
            break;
        case kMeteorStripTag:
            s.app->selectedMode = GameMode::kMeteorMode;
            s.scheduleOnce(&GameScene::resetScene, kTapDelay);
            break;
        case kGiftStripTag:
            hideGameoverButtons();
            removeSoon(node);
            s.scheduleOnce(&GameScene::claimGift, 0.22f);
            break;
        case kCoinsStripTag:
            hideGameoverButtons();
            removeSoon(node);
            CrossPlat::showRVCoins();
            s.scheduleOnce(&GameScene::removeEarnCoinsExtras, 0.22f);
            _buttons->rearmAfter(0.22f);
            break;
        case kShareTag:
            s.createSharePanel(0);
            _buttons->rearmAfter(1.0f);
            break;
        case kRankTag: {
            auto* line = dynamic_cast<Label*>(node);
            const std::string signIn = localised("SIGN_IN");
            if (line && !signIn.empty() && line->getString().find(signIn) != std::string::npos)
                s.app->gamesService->showDashboard();
            _buttons->rearmAfter(0.05f);
            break;
        }
        default:
            break;
    }
    if (tag != kRankTag) s.app->buttonPressInOut(node);
}

void GameOverScreen::addGachaExclamation() {
    GameScene& s = _scene;
    GameApp& app = *s.app;
    if (!gachaButton || gachaExclamation || app.getTotalRoundsPlayed() == 1 || app.allShipsUnlocked)
        return;
    const float inButton = gachaButtonWidth / gachaButtonScale;
    Sprite* panel = makeGameSprite("exclamationPanel.png");
    gachaButton->addChild(panel, 1);
    panel->scaleToWidth(0.4f * inButton);
    panel->setPosition(0.5f * inButton, 0.9f * inButton);
    gachaExclamation = panel;
    Label* mark = Label::createWithBMFont("text.fnt", "!");
    const Size content = panel->getContentSize();
    mark->scaleToHeight(0.8f * content.height);
    mark->setColor(Color3B::BLACK);
    mark->setPosition(0.5f * content.width, 0.59f * content.height);
    panel->addChild(mark);
    const float jump = 0.25f * panel->getBoundingBox().size.height;
    panel->runAction(RepeatForever::create(
        Sequence::create(JumpBy::create(0.5f, Vec2::ZERO, jump, 1), DelayTime::create(0.1f))));
}

namespace {
// Takes a strip's bar and label off the screen, once.
void removeStrip(Sprite*& bar, Label*& label) {
    if (bar) bar->removeFromParent();
    if (label) label->removeFromParent();
    bar = nullptr;
    label = nullptr;
}
}  // namespace

void GameOverScreen::removeFreeGiftExtras() {
    removeStrip(giftStripBar, giftStripLabel);
}

void GameOverScreen::removeEarnCoinsExtras() {
    removeStrip(coinsStripBar, coinsStripLabel);
}

void GameOverScreen::moveToGachaScene() {
    SceneFlow::goToCapsule();
}
