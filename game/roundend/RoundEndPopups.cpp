/*
 * Builds and runs the popups that stand over the game-over screen, from the gift or video reward
 * that opens one to the press or back key that closes it. A reward is shown on the coin counter
 * first, and only then may open() put up a panel on its own layer, with the scene's popupPanel as
 * the shared mark that one is up. A popup's parts go in before keepCoinRowInSight measures them.
 * Presses and the back key both lead into closePanel, which clears popupPanel at once, then closes
 * the layer and runs the follow-up after a delay. That follow-up opens the next popup or brings
 * the game-over buttons back.
 */
#include "game/roundend/RoundEndPopups.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"
#include "game/roundend/GameOverScreen.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/GuideHand.h"
#include "game/ui/PopupFrame.h"

using namespace eng;

namespace {
constexpr int kCapsulePrice = 4000;
constexpr float kCloseDelay = 0.25f;   // a pressed popup goes after this
// Shorter than kCloseDelay, so the buttons start back 0.05 s before the pressed panel is removed.
constexpr float kButtonsDelay = 0.2f;  // the screen's buttons come back after this
// Between a popup's text and its edge or buttons, as a fraction of the panel's height.
constexpr float kTextMargin = 0.06f;
// The coloured band along the top of the panels, as a fraction of their height.
constexpr float kPanelBand = 0.07f;
const TimerKey kShowGiftVideoKey{"popups.showGiftVideo"};
const TimerKey kHandOnGachaKey{"popups.handOnGacha"};

// The name goes on both the layer and the panel, and isOpen compares the panel's name with it, so
// each kind needs a name of its own.
const char* nameOf(RoundEndPopups::Kind kind) {
    switch (kind) {
        case RoundEndPopups::Kind::GiftClaimed:
            return "giftClaimedPopup";
        case RoundEndPopups::Kind::DoubleOffer:
            return "doubleOfferPopup";
        case RoundEndPopups::Kind::GiftDoubled:
            return "giftDoubledPopup";
        case RoundEndPopups::Kind::CoinsEarned:
            return "coinsEarnedPopup";
        case RoundEndPopups::Kind::Alerts:
            return "alertsPopup";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new kind is left out.
    return "popup";
}

std::string localised(const char* key) {
    return CrossPlat::getLocalisedString(key);
}
}  // namespace

// ---- The frame and its parts -----------------------------------------------------------------

ui::PopupFrame RoundEndPopups::open(Kind kind, const std::string& panelFrame) {
    GameScene& s = _scene;
    // _layer keeps pointing at the last popup's layer after closePanel has closed it, so
    // closeLayer can be handed the same layer a second time here.
    if (_layer) s.closeLayer(*_layer);
    _layer = ui::Layer::create(nameOf(kind));
    _layer->onBack([this] { return layerBack(); });
    s.openLayer(*_layer);
    ui::PopupFrame popup = ui::PopupFrame::open(&s, s.playfield.visibleSize,
                                                {.panel = panelFrame, .layer = _layer.get()});
    popup.panel()->setName(nameOf(kind));
    s.ending.popupPanel = popup.panel();
    _kind = kind;
    // The kind is captured by value, so a press is handled as the popup it was made on, whatever
    // _kind holds by then.
    popup.buttons().onPressButton(
        [this, kind](Node* button) { pressed(kind, button, button->getTag()); });
    return popup;
}

// Call this after the last child is added, since buttons hanging past the panel's edges count.
// With scale 1, a panel 400 high centred at y 320 and a coin row at 500, gap is 20 and top 200;
// 520 is above the limit of 480, so the panel moves to 280. A button hanging 40 below the panel
// makes lowest 260, which leaves 280 standing.
void RoundEndPopups::keepCoinRowInSight(ui::PopupFrame& popup) {
    const float coinRow = _gameOverScreen.coinRowBottom();
    if (coinRow <= 0) return;
    Node* panel = popup.panel();
    // Measured in the panel's own points, as it will stand once scaled in.
    const Size content = panel->getContentSize();
    // Starting from the panel's own edges means children that lie inside it change nothing.
    float above = content.height, below = 0;
    for (const Node* child : panel->getChildren()) {
        const Rect box = child->getBoundingBox();
        above = std::max(above, box.getMaxY());
        below = std::min(below, box.getMinY());
    }
    const float s = popup.scale();
    const float gap = 0.05f * content.height * s;
    // Distance from the panel's centre to its highest point, so the sums here hold only for a
    // panel positioned by its middle.
    const float top = (above - 0.5f * content.height) * s;
    if (panel->getPositionY() + top <= coinRow - gap) return;
    // Tablets and short phones: the centred popup would cover the counter it pays into, so it
    // stands lower, never so low that its hanging buttons leave the screen.
    const float lowest = (0.5f * content.height - below) * s + gap;
    // When both limits cannot be met, lowest wins: the hanging buttons stay reachable even if the
    // coin row is partly covered.
    panel->setPositionY(std::max(lowest, coinRow - gap - top));
}

void RoundEndPopups::addAmountRow(ui::PopupFrame& popup, const std::string& amount) {
    const Size content = popup.panel()->getContentSize();
    Sprite* coin = makeGameSprite("coinUI.png");
    popup.panel()->addChild(coin);
    coin->scaleToHeight(0.18f * content.height);
    Label* label = ui::fittedLabel(*_scene.app, amount, 0.18f * content.height, 0, popup.scale());
    label->setColor(Color3B::BLACK);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
    popup.panel()->addChild(label);
    const float coinW = coin->getBoundingBox().size.width;
    const float coinH = coin->getBoundingBox().size.height;
    // The row is placed from the measured widths, so the coin and label must have their final size
    // by now. On a panel 400 wide, a coin of 40 and a label of 100 give a total of 144: the coin's
    // centre lands at 144 and the label starts at 168, so the row runs from 124 to 268.
    const float total = label->getBoundingBox().size.width + 1.1f * coinW;
    coin->setPosition(0.5f * content.width - (0.25f * total + 0.5f * coinW),
                      0.235f * content.height);
    label->setPosition(coin->getPositionX() + 0.6f * coinW, coin->getPositionY() + 0.05f * coinH);
}

void RoundEndPopups::addTick(ui::PopupFrame& popup, float x, int tag) {
    popup.addHangingButton("tickButton.png", 0.4f, x, tag);
}

void RoundEndPopups::setBackAction(Node* panel, bool hasAction) {
    GameScene& s = _scene;
    // The previous popup's action goes first, so that the back key cannot run an action made for
    // another panel.
    s.releaseGameoverCallback();
    if (!hasAction) return;
    const Kind kind = _kind;
    Action* back = CallFunc::create([this, kind, panel] { backKey(kind, panel); });
    // The scene holds a plain pointer, so this reference keeps the action alive until the back key
    // or a press calls for its release.
    back->retain();
    s.ending.popupBackAction = back;
}

bool RoundEndPopups::isOpen(Kind kind) const {
    // _kind keeps its value after a popup closes, so the null check is what tells open from
    // closed. The name check covers a popupPanel that was not put up from here.
    return _scene.ending.popupPanel && _kind == kind &&
           _scene.ending.popupPanel->getName() == std::string(nameOf(kind));
}

void RoundEndPopups::closePanel(Node* panel, float delay, void (RoundEndPopups::*then)()) {
    GameScene& s = _scene;
    // The popup stays on the stack while it is still on the screen, so that the screen below
    // does not show through it for a moment before the next popup opens.
    RefPtr<ui::Layer> closing;
    if (s.ending.popupPanel == panel) {
        // Cleared before the delay runs, so during it a second back key finds another panel value
        // and does nothing, and a new reward popup may already open.
        s.ending.popupPanel = nullptr;
        // A reference of its own, because open() may replace _layer during the delay; closing
        // _layer later would then take down the new popup's layer.
        closing = _layer;
    }
    // Whatever was pressed, nothing on the closing popup presses again.
    ui::ButtonSet::forEachButtonSet(panel, [](ui::ButtonSet& set) {
        for (const auto& b : set.buttons())
            b->setTag(Node::INVALID_TAG);
    });
    // The old layer leaves the stack before the follow-up runs, so a popup opened by it goes on
    // top of the screen below and not on top of a closing layer.
    auto gone = [this, then, closing] {
        if (closing) _scene.closeLayer(*closing);
        if (then) (this->*then)();
    };
    // RemoveSelf has to come last: removing the panel ends its actions, and the follow-up would be
    // lost with them. A delay of 0 still goes through the sequence, so the panel is not removed in
    // the middle of the calling code.
    panel->runAction(
        Sequence::create(DelayTime::create(delay), CallFunc::create(gone), RemoveSelf::create()));
}

void RoundEndPopups::showButtonsWithTouch() {
    _scene.showGameoverButtons(0);
    _gameOverScreen.enableGameoverTouch();
}

// ---- Presses and the back key ------------------------------------------------------------------

void RoundEndPopups::pressed(Kind kind, Node* button, int tag) {
    GameScene& s = _scene;
    // Climbs from the button to the ancestor directly under the scene, since a button may sit
    // several nodes deep and closePanel compares what it gets with popupPanel.
    Node* panel = button->getParent() ? button->getParent() : button;
    while (panel->getParent() && panel->getParent() != &s)
        panel = panel->getParent();
    // From the press on the popup has no back action, so the back key cannot start a second way
    // out while the panel waits to go.
    s.releaseGameoverCallback();
    switch (kind) {
        case Kind::GiftClaimed:
            closePanel(panel, kCloseDelay, &RoundEndPopups::closedFreeGift);
            break;
        case Kind::DoubleOffer:
            if (tag == kCloseTag) {
                // Declining needs no follow-up on the panel: touch is on at once and the scene's
                // timer brings the buttons.
                _gameOverScreen.enableGameoverTouch();
                s.scheduleOnce(&GameScene::showGameoverButtons, kButtonsDelay);
            } else {
                // Timed on the scene and not on the panel. The buttons stay away here; the video's
                // outcome decides what comes next.
                s.scheduleOnce([](float) { CrossPlat::showRVGift(); }, kButtonsDelay,
                               kShowGiftVideoKey);
            }
            closePanel(panel, kCloseDelay, nullptr);
            break;
        case Kind::GiftDoubled:
            _gameOverScreen.enableGameoverTouch();
            s.scheduleOnce(&GameScene::showGameoverButtons, kButtonsDelay);
            closePanel(panel, kCloseDelay, nullptr);
            break;
        case Kind::CoinsEarned:
            closePanel(panel, kCloseDelay, &RoundEndPopups::showButtonsWithTouch);
            break;
        case Kind::Alerts:
            // Only the no tag declines. The tag was read before closePanel blanks the tags, so the
            // choice still holds.
            closePanel(panel, kCloseDelay,
                       tag == kNoTag ? &RoundEndPopups::noToAlerts : &RoundEndPopups::yesToAlerts);
            break;
    }
}

ui::BackAnswer RoundEndPopups::layerBack() {
    GameScene& s = _scene;
    if (!s.ending.popupBackAction) return ui::BackAnswer::PassDown;
    // The action is started on the panel before the release below, so the running action has its
    // own hold on it. With no panel up the action is dropped, and the key still counts as taken.
    if (s.ending.popupPanel) s.ending.popupPanel->runAction(s.ending.popupBackAction);
    s.releaseGameoverCallback();
    return ui::BackAnswer::Taken;
}

void RoundEndPopups::backKey(Kind kind, Node* panel) {
    // A press may have closed the popup since the key was read.
    if (_scene.ending.popupPanel != panel) return;
    switch (kind) {
        case Kind::GiftClaimed:
            closePanel(panel, 0, &RoundEndPopups::closedFreeGift);
            break;
        case Kind::DoubleOffer:
            // Back declines the offer, with the same end as the close button but no delay.
            closePanel(panel, 0, &RoundEndPopups::showButtonsWithTouch);
            break;
        case Kind::Alerts:
            closePanel(panel, 0, &RoundEndPopups::noToAlerts);
            break;
        // Neither popup sets a back action, so these cases have nothing to do; their tick is the
        // way out.
        case Kind::GiftDoubled:
        case Kind::CoinsEarned:
            break;
    }
}

// ---- The free gift -----------------------------------------------------------------------------

void RoundEndPopups::claimGift() {
    _scene.removeFreeGiftExtras(0);
    // The app counts and pays the gift, then tells the scene (claimedFreeGift).
    _scene.app->claimFreeGift();
}

bool RoundEndPopups::mayOpenRewardPopup() const {
    // The phase alone is not enough: playButton is null until the screen is built, and a popup
    // already up must not be replaced by a reward.
    return _scene.round.phase == RoundPhase::kGameOverScreen && _gameOverScreen.playButton &&
           !_scene.ending.popupPanel;
}

bool RoundEndPopups::showCredited(int credited) {
    GameScene& s = _scene;
    // Before the game-over screen the counter shows the round's own coins, which the wallet
    // takes only then: counting a reward there would pay it twice.
    if (s.round.phase != RoundPhase::kGameOverScreen) return false;
    // The wallet has been paid before this call; this moves the scene's counter by the same
    // amount.
    s.addToCoins(credited);
    // Whole coins, so a total of 3999 adds no exclamation and 4000 does.
    if (s.app->getCoinTotal() > kCapsulePrice - 1) s.addGachaExclamation();
    return true;
}

void RoundEndPopups::claimedFreeGift(int amount) {
    GameScene& s = _scene;
    if (amount <= 0) {
        // Without a payment no popup will open to bring the buttons back, so it has to happen
        // here.
        if (s.round.phase == 3) showButtonsWithTouch();  // the gift waits for room in the wallet
        return;
    }
    if (!showCredited(amount)) return;
    if (!mayOpenRewardPopup()) {
        log("popups: a gift paid while another popup is open; no popup for it");
        return;
    }
    ui::PopupFrame popup = open(Kind::GiftClaimed, "freeGiftPanel.png");
    popup.addTitle(*s.app, localised("FREE_GIFT"), 0.2f, {0.5f, 0.8f});
    popup.addAt(makeGameSprite("IAP1.png"), {0.5f, 0.5f}, 0.325f);
    addAmountRow(popup, std::to_string(amount));
    addTick(popup, 0.5f);
    keepCoinRowInSight(popup);
    setBackAction(popup.panel(), true);
    // Run on the panel, so the sound goes with the popup: it plays 0.25 s after opening if the
    // panel is still there.
    popup.panel()->runAction(Sequence::create(DelayTime::create(kCloseDelay),
                                              CallFunc::create([this] { playCoinsAwardedSfx(); })));
}

void RoundEndPopups::closedFreeGift() {
    GameScene& s = _scene;
    // The claim was counted before its popup opened, so the first gift reads 1 here. That case is
    // tested first, so the reminder question wins over the double offer even when a video is
    // ready.
    if (s.app->storedCount(SaveKeys::kGiftClaims) == 1) {
        alertsPopup();
    } else if (CrossPlat::hasRewardedVideoGift()) {
        doubleFreeGiftPopup();
    } else {
        showButtonsWithTouch();
    }
}

void RoundEndPopups::doubleFreeGiftPopup() {
    GameScene& s = _scene;
    ui::PopupFrame popup = open(Kind::DoubleOffer, "freeGiftPanel.png");
    Label* title = popup.addTitle(*s.app, "PH", 0.15f, {0.5f, 0.725f});
    title->setAlignment(TextHAlignment::CENTER);
    const Size content = popup.panel()->getContentSize();
    // The width limit keeps the localised title clear of the close button in the top right corner,
    // however long the translation.
    ui::refitText(title, localised("DOUBLE_GIFT"), 0.15f * content.height,
                  ui::kTitleWidthBesideClose * content.width, popup.scale());
    popup.addAt(makeGameSprite("IAP1.png"), {0.4f, 0.35f}, 0.35f);
    // The second gift is drawn faint, as it is not won yet; the gift-doubled popup shows both at
    // full strength.
    popup.addAt(makeGameSprite("IAP1.png"), {0.6f, 0.35f}, 0.35f)->setOpacity(100);
    Sprite* close = makeGameSprite("Xbutton.png");
    popup.addAt(close, {0.95f, 0.95f}, 0, 1);
    close->scaleToWidth(0.2f * content.width);
    popup.buttons().add(close, kCloseTag);
    popup.addHangingButton("RVbutton.png", 0.4f, 0.5f, kVideoTag);
    keepCoinRowInSight(popup);
    setBackAction(popup.panel(), true);
    // Touch is on while the offer is still up, but the buttons return only when it is declined or
    // the video's outcome brings them.
    _gameOverScreen.enableGameoverTouch();
}

void RoundEndPopups::watchedVideoGift() {
    GameScene& s = _scene;
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "DoubleGift", 0);
    GameApp* app = s.app;
    // The screen shows only what the wallet took.
    const int credited = app->creditCoins(app->lastGiftAmount);
    // Ahead of the early returns, so the music comes back even when no popup opens.
    app->resumeBGM();
    // credited can be less than the gift when the wallet is nearly full. If the gift paid 200 and
    // only 50 more fit, the counter rises by 50 and the popup's amount reads 250.
    if (!showCredited(credited)) return;
    if (!mayOpenRewardPopup()) {
        log("popups: a doubled gift paid while another popup is open; no popup for it");
        return;
    }
    ui::PopupFrame popup = open(Kind::GiftDoubled, "freeGiftPanel.png");
    Label* title = popup.addTitle(*app, "PH", 0.15f, {0.5f, 0.85f});
    title->setAlignment(TextHAlignment::CENTER);
    const Size content = popup.panel()->getContentSize();
    ui::refitText(title, localised("GIFT_DOUBLED"), 0.15f * content.height, 0.75f * content.width,
                  popup.scale());
    popup.addAt(makeGameSprite("IAP1.png"), {0.4f, 0.55f}, 0.35f);
    popup.addAt(makeGameSprite("IAP1.png"), {0.6f, 0.55f}, 0.35f);
    // The gift and its double, as far as the wallet took them.
    addAmountRow(popup, std::to_string(app->gift.lastGiftCredited + credited));
    addTick(popup, 0.5f);
    keepCoinRowInSight(popup);
    _gameOverScreen.enableGameoverTouch();
    popup.panel()->runAction(Sequence::create(DelayTime::create(kCloseDelay),
                                              CallFunc::create([this] { playCoinsAwardedSfx(); })));
}

// ---- Earn coins
// ----------------------------------------------------------------------------------

void RoundEndPopups::watchedVideoCoins(int amount) {
    GameScene& s = _scene;
    // The host decides the amount; nothing it reports at or below zero is a reward.
    if (amount <= 0) {
        log("popups: an earn-coins reward of %d coins; ignored", amount);
        return;
    }
    CrossPlat::sendAnalyticsEvent("RewardedVideo", "WatchedVideo", "EarnCoins", 0);
    const int credited = s.app->creditCoins(amount);
    s.app->resumeBGM();
    if (!showCredited(credited)) return;
    // The coins are paid and counted by now, so giving up the popup loses nothing and leaves the
    // open one undisturbed.
    if (!mayOpenRewardPopup()) {
        log("popups: earned coins paid while another popup is open; no popup for them");
        return;
    }
    ui::PopupFrame popup = open(Kind::CoinsEarned, "freeGiftPanel.png");
    popup.addTitle(*s.app, localised("FREE_COINS_1") + " " + localised("FREE_COINS_2"), 0.2f,
                   {0.5f, 0.8f});
    popup.addAt(makeGameSprite("IAP1.png"), {0.5f, 0.5f}, 0.325f);
    addAmountRow(popup, std::to_string(credited));
    addTick(popup, 0.5f);
    keepCoinRowInSight(popup);
    // This popup has no back action, so layerBack passes the key down to the layer below.
    s.releaseGameoverCallback();
    popup.panel()->runAction(Sequence::create(DelayTime::create(kCloseDelay),
                                              CallFunc::create([this] { playCoinsAwardedSfx(); })));
}

// ---- Alerts ------------------------------------------------------------------------------------

void RoundEndPopups::alertsPopup() {
    GameScene& s = _scene;
    ui::PopupFrame popup = open(Kind::Alerts, "extraLifePanel.png");
    const Size content = popup.panel()->getContentSize();
    // Russian starts from a smaller text height: 48 instead of 74 on a panel 400 high.
    const float height = (CrossPlat::getLang() == "ru" ? 0.12f : 0.185f) * content.height;
    // The buttons are added before the text because their tops set the lower limit of its space.
    Sprite* yes = popup.addHangingButton("tickButton.png", 0.4f, 0.25f, kTickTag);
    Sprite* no = popup.addHangingButton("Xbutton2.png", 0.4f, 0.75f, kNoTag);
    // The question keeps clear of the panel's top edge and of the buttons reaching into it.
    const float margin = kTextMargin * content.height;
    // The taller button decides. On a panel 400 high the margin is 24; button tops at 60 give a
    // floor of 84, and the ceiling is 372 less 24, or 348. The text gets 264 of height, centred at
    // 216.
    const float floor =
        std::max(yes->getBoundingBox().getMaxY(), no->getBoundingBox().getMaxY()) + margin;
    const float ceiling = content.height * (1 - kPanelBand) - margin;
    Label* title = ui::wrappedLabel(*s.app, localised("GET_ALERTS"), height, 0.85f * content.width,
                                    ceiling - floor, popup.scale());
    title->setColor(Color3B::BLACK);
    popup.addAt(title, {0.5f, 0.5f * (floor + ceiling) / content.height});
    keepCoinRowInSight(popup);
    setBackAction(popup.panel(), true);
}

void RoundEndPopups::yesToAlerts() {
    GameApp* app = _scene.app;
    if (!app->notifsOn()) app->setNotifications(true);
    // Asked even when the game's own setting was already on, since the platform's permission is
    // separate from it.
    CrossPlat::notifPermission();
    afterAlerts();
}

void RoundEndPopups::noToAlerts() {
    GameApp* app = _scene.app;
    if (app->notifsOn()) app->setNotifications(false);
    afterAlerts();
}

void RoundEndPopups::afterAlerts() {
    GameScene& s = _scene;
    showButtonsWithTouch();
    // The hand waits half a second because tuteHandOnGacha reads the button's position when it
    // runs, and the buttons have only just started to slide up.
    if (s.app->guideStage == GuideStage::kGuideCapsuleButton)
        s.scheduleOnce([this](float) { tuteHandOnGacha(); }, 0.5f, kHandOnGachaKey);
}

// ---- The guided flow's hands
// ---------------------------------------------------------------------

void RoundEndPopups::tuteHandOnFreeGift(Sprite* icon) {
    if (!icon) return;
    // The flag mirrors the hand for the strip icon; the capsule button's hand passes false.
    LayerColor* overlay = _scene.makeTuteHandAtPosition(icon->getPosition(), true);
    ui::addUndimmedCopy(overlay, icon);
}

void RoundEndPopups::tuteHandOnGacha() {
    GameScene& s = _scene;
    // The button is null until the game-over screen is built, and then there is nothing to point
    // at.
    if (!_gameOverScreen.gachaButton) return;
    LayerColor* overlay =
        s.makeTuteHandAtPosition(_gameOverScreen.gachaButton->getPosition(), false);
    ui::addUndimmedCopy(overlay, _gameOverScreen.gachaButton);
}

void RoundEndPopups::playCoinsAwardedSfx() {
    _scene.app->playSfx("coinsAwarded");
}
