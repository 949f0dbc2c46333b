// The ship menu's set-up, its slides in and out and what its buttons do.
//
// While the menu is open the play button is small and anchored at its bottom-right corner, so
// that it shrinks and grows about that corner; the press bounce needs it anchored at its centre,
// hence the anchor swaps, each moving the position by the anchor change so nothing jumps.
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/title/KelvaneScrollMenu.h"
#include "game/title/TitleScene.h"
#include "game/title/TitleShipMenu.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

using namespace eng;

namespace {
constexpr const char* kXmasShipFile = "xmasRocket.json";
constexpr const char* kCnyShipFile = "CNY.json";
constexpr int kXmasShip = 1000;
constexpr int kCnyShip = 1010;
constexpr int kRandomShip = -1;
// Where the row is parked while it is shown sliding in: five spacings right of the centre.
constexpr int kParkedIndex = -5;
// The row's slide-in, which it takes no touches during.
constexpr int kRowEntryTag = 1;

Size sizeOf(const Node* n) {
    return n->getBoundingBox().size;
}
// Moves a node by (dx, dy) over `seconds`, from wherever it is now.
void moveBy(Node* n, float seconds, float dx, float dy) {
    n->runAction(MoveTo::create(seconds, n->getPosition() + Vec2(dx, dy)));
}
bool named(const std::string& name, const char* file) {
    return name.find(file) != std::string::npos;
}
// Slides the ship menu off to the right and hides it; the row keeps its place for next time.
void slideMenuAway(KelvaneScrollMenu* menu) {
    const float away = static_cast<float>(menu->items.size()) * menu->itemSpacing * 1.5f;
    menu->runAction(Sequence::create(MoveTo::create(0.4f, Vec2(away, 0)), Hide::create(),
                                     Place::create(Vec2::ZERO)));
}
}  // namespace

void TitleShipMenu::buildShipRow() {
    const float H = _scene.visibleSize.height;
    const Sprite* playButton = _scene.playButton;
    const Size play = sizeOf(playButton);
    shipBackButton = makeGameSprite("gameoverBackButton.png");
    shipBackButton->scaleToWidth(0.55f * play.width);
    const Size back = sizeOf(shipBackButton);
    // The row mirrors the title's play button about the middle of the safe area.
    shipBackButton->setPosition(
        ui::mirroredInSafeArea(playButton->getPositionX()) - 0.5f * play.width + 0.5f * back.width,
        playButton->getPositionY() - 0.5f * play.height + 0.5f * back.height);
    equipButton = makeGameSprite("tickButton.png");
    equipButton->scaleToWidth(back.width);
    equipButton->setPosition(ui::safeArea().getMidX(), shipBackButton->getPositionY());
    shipCapsuleButton = makeGameSprite("TITLEgachaButton.png");
    shipCapsuleButton->scaleToWidth(back.width);
    shipCapsuleButton->setPosition(ui::mirroredInSafeArea(shipBackButton->getPositionX()),
                                   shipBackButton->getPositionY());
    shipRowY = shipBackButton->getPositionY();
    for (Sprite* b : {shipBackButton, equipButton, shipCapsuleButton}) {
        b->setPositionY(b->getPositionY() - H / 2);
        _scene.addChild(b);
    }
}

void TitleShipMenu::buildLayer() {
    // The menu takes the main screen's place but for the play button, which it shrinks into
    // its own.
    layer = _scene.makeLayer("shipMenu", false, [this] { transitionExit(); });
    _scene.makeButtonSet(layer.get())
        ->add(_scene.playButton, TitleScene::kPlayTag)
        .add(shipBackButton, TitleScene::kShipBackTag)
        .add(equipButton, TitleScene::kEquipTag)
        .add(shipCapsuleButton, TitleScene::kCapsuleTag);
}

void TitleShipMenu::buildShipMenu() {
    // 1
    shipMenu = KelvaneScrollMenu::create();
    if (!shipMenu) {
        log("title: the ship menu could not be built");
        return;
    }
    _scene.addChild(shipMenu, 1000);
    GameApp* app = _scene.app;
    // 2
    const float factor = ui::ByAspect(0.6f).trueiPad(0.525f).pick(*app);
    shipMenu->setMenuYPos(shipRowY + 0.5f * sizeOf(shipBackButton).height +
                          factor * sizeOf(shipMenu->touchBar).height);
    // 3
    shipMenu->addSpriteToMenu("dice.png");
    shipMenu->addSpineToMenu("defaultRocket.json");
    if (app->store->getIntegerForKey(SaveKeys::kSpecialShip1000, 0) ==
        GameConfig::kSpecialShip1000Unlock) {
        shipMenu->addSpineToMenu(kXmasShipFile);
        ++seasonalShipCount;
    }
    if (app->store->getIntegerForKey(SaveKeys::kSpecialShip1010, 0) ==
        GameConfig::kSpecialShip1010Unlock) {
        shipMenu->addSpineToMenu(kCnyShipFile);
        ++seasonalShipCount;
    }
    for (int n = 1; n <= GameConfig::kShipCount; ++n)
        shipMenu->addSpineToMenu("rocket" + std::to_string(n) + ".json");
    // 4
    shipMenu->addTicks();
    app->checkUnlockedShips();
    for (int n = 1; n <= GameConfig::kShipCount; ++n) {
        const size_t k = static_cast<size_t>(n + 1 + seasonalShipCount);
        if (app->shipUnlocked[n - 1] || k >= shipMenu->items.size()) continue;
        if (auto* ship = dynamic_cast<SkeletonAnimation*>(shipMenu->items[k])) {
            ship->setSkin("grey");
            ship->update(0);
        }
    }
    // 5
    shipMenu->centreMenuOnIndex(0);
    shipMenu->calculateMenuScaling(0);
    shipMenu->activatePad(shipMenu->items[0]->getTag());
    // 6
    shipMenu->setScrollFinishedCallback(CallFunc::create([this] { centred(); }));
    shipMenu->setScrollStartedCallback(CallFunc::create([this] { scrolling(); }));
    // The row takes touches while the menu is open, once it has slid in.
    shipMenu->touchGate->armWhen([this] { return rowTakesTouches(); });
}

bool TitleShipMenu::rowTakesTouches() const {
    return layer && layer->isOpen() && !shipMenu->getActionByTag(kRowEntryTag);
}

bool TitleShipMenu::shown() const {
    return shipMenu && shipMenu->isVisible();
}

bool TitleShipMenu::shipEntryAvailable(int k) const {
    const GameApp* app = _scene.app;
    const int s = seasonalShipCount;
    if (k < 0 || !shipMenu || k >= static_cast<int>(shipMenu->items.size())) return false;
    if (k <= s + 1) return true;  // the dice, the default rocket, the seasonal ships present
    const size_t n = static_cast<size_t>(k - s - 2);
    return n < app->shipUnlocked.size() && app->shipUnlocked[n];
}

int TitleShipMenu::equippedShipIndex() {
    GameApp* app = _scene.app;
    const int s = seasonalShipCount;
    const int stored = app->store->getIntegerForKey(SaveKeys::kEquippedShip, 0);
    const int E = GameConfig::kShipFactorE;
    const int ship = stored % E == 0 ? stored / E : GameConfig::kShipCount + 1;  // not a ship
    if (ship == kXmasShip || ship == kCnyShip) {
        const char* file = ship == kXmasShip ? kXmasShipFile : kCnyShipFile;
        for (size_t i = 0; i < shipMenu->itemNames.size(); ++i)
            if (named(shipMenu->itemNames[i], file)) return static_cast<int>(i);
    } else if (ship >= kRandomShip && ship <= GameConfig::kShipCount) {
        const int k = ship + 1;
        return k > 1 ? k + s : k;
    }
    // Not an entry of this menu (hand-edited, or a seasonal ship no longer present): the
    // default rocket, saved, so the round and the menu agree.
    log("title: equipped ship value %d is not in the menu; equipping the default rocket", stored);
    app->store->setIntegerForKey(SaveKeys::kEquippedShip, 0);
    app->flushSaveAndBackup();
    return 1;
}

void TitleShipMenu::transition() {
    const float W = _scene.visibleSize.width, H = _scene.visibleSize.height;
    Sprite* playButton = _scene.playButton;
    if (!shipMenu || shipMenu->items.empty() ||
        playButton->getAnchorPoint() != Vec2::ANCHOR_MIDDLE) {
        _scene.scheduleRestore(0.05f);
        return;
    }
    _scene.layers.push(layer.get());
    // 1
    _scene.settings.closeAll();
    // 2
    const Size play = sizeOf(playButton);
    playButton->setAnchorPoint(Vec2::ANCHOR_BOTTOM_RIGHT);
    playButton->setPosition(playButton->getPosition() +
                            Vec2(0.5f * play.width, -0.5f * play.height));
    playButton->runAction(ScaleTo::create(0.4f, 0.55f * _scene.playButtonScale));
    // 3
    for (Node* b :
         {static_cast<Node*>(_scene.capsuleButton), static_cast<Node*>(_scene.settingsButton),
          static_cast<Node*>(_scene.rocketsButton)})
        moveBy(b, 0.4f, -W, 0);
    // 4
    shipCapsuleButton->setVisible(false);
    for (Node* b : {static_cast<Node*>(shipBackButton), static_cast<Node*>(equipButton),
                    static_cast<Node*>(shipCapsuleButton)})
        moveBy(b, 0.4f, 0, H / 2);
    // 5
    shipMenu->pauseCallbacks(0.794f);
    shipMenu->centreMenuOnIndex(kParkedIndex);
    // 6
    const int k = equippedShipIndex();
    // 7
    shipMenu->tickSelectedIndex(k);
    // 8
    animateEntry(k);
    Node* equipped = shipMenu->items[static_cast<size_t>(k)];
    // 9: the started callback falls in the paused window, the finished one (0.82 s) does not
    KelvaneScrollMenu* menu = shipMenu;
    RefPtr<Node> target(equipped);
    Action* entry = shipMenu->runAction(Sequence::create(
        DelayTime::create(0.05f), Show::create(),
        CallFunc::create([menu, target] { menu->autoscrollToItem(target.get(), 0.75f); }),
        DelayTime::create(0.75f)));
    entry->setTag(kRowEntryTag);
    // 10
    _scene.scheduleRestore(0.775f);
}

void TitleShipMenu::animateEntry(int k) {
    if (animatedShip) animatedShip->clearTracks();
    animatedShip = nullptr;
    const size_t i = static_cast<size_t>(k);
    if (shipMenu->itemIsSkeleton[i]) {
        animatedShip = static_cast<SkeletonAnimation*>(shipMenu->items[i]);
        animatedShip->setAnimation(0, "idle", true);
    }
}

void TitleShipMenu::centred() {
    // 1
    shipBackButton->setVisible(true);
    // 2
    if (!shown() || !shipMenu->selectedItem) return;
    const int k = shipMenu->selectedIndex;
    if (k < 0) return;
    // 3, 4
    const bool available = shipEntryAvailable(k);
    _scene.playButton->setVisible(available);
    equipButton->setVisible(available);
    shipCapsuleButton->setVisible(!available);
}

void TitleShipMenu::scrolling() {
    for (Node* b : {static_cast<Node*>(shipBackButton), static_cast<Node*>(_scene.playButton),
                    static_cast<Node*>(shipCapsuleButton), static_cast<Node*>(equipButton)})
        b->setVisible(false);
}

void TitleShipMenu::pressedEquipShip() {
    // 1
    if (!shipMenu || !shipMenu->selectedItem) return;
    const int k = shipMenu->selectedIndex;
    // The buttons that lead here show only for an available entry; a press that slips in
    // while they are out of step (a second finger on a moving row) must not equip a locked one.
    if (!shipEntryAvailable(k)) {
        log("title: menu entry %d is locked; nothing equipped", k);
        return;
    }
    const size_t i = static_cast<size_t>(k);
    // 2
    animateEntry(k);
    // 3
    shipMenu->tickSelectedIndex(k);
    // 4
    const std::string& name = shipMenu->itemNames[i];
    int ship = k < 2 ? k - 1 : k - seasonalShipCount - 1;
    if (named(name, kXmasShipFile)) {
        ship = kXmasShip;
    } else if (named(name, kCnyShipFile)) {
        ship = kCnyShip;
    }
    _scene.app->store->setIntegerForKey(SaveKeys::kEquippedShip, ship * GameConfig::kShipFactorE);
    _scene.app->flushSaveAndBackup();
}

void TitleShipMenu::transitionExit() {
    const float W = _scene.visibleSize.width, H = _scene.visibleSize.height;
    Sprite* playButton = _scene.playButton;
    if (!shipMenu || playButton->getAnchorPoint() != Vec2::ANCHOR_BOTTOM_RIGHT) {
        _scene.scheduleRestore(0.05f);
        return;
    }
    _scene.layers.pop(layer.get());
    // 1
    shipCapsuleButton->setVisible(false);
    playButton->setVisible(true);
    playButton->runAction(
        Sequence::create(ScaleTo::create(0.4f, _scene.playButtonScale),
                         CallFunc::create([this] { finishPlayButtonRescale(); })));
    // 2
    for (Node* b :
         {static_cast<Node*>(_scene.capsuleButton), static_cast<Node*>(_scene.settingsButton),
          static_cast<Node*>(_scene.rocketsButton)}) {
        const Vec2 p = b->getPosition();
        b->runAction(
            Sequence::create(DelayTime::create(0.2f), MoveTo::create(0.2f, Vec2(p.x + W, p.y))));
    }
    // 3
    for (Node* b : {static_cast<Node*>(shipBackButton), static_cast<Node*>(equipButton),
                    static_cast<Node*>(shipCapsuleButton)})
        moveBy(b, 0.4f, 0, -H / 2);
    // 4
    slideMenuAway(shipMenu);
    // 5
    _scene.scheduleRestore(0.45f);
}

void TitleShipMenu::transitionExitToModeMenu() {
    const float W = _scene.visibleSize.width, H = _scene.visibleSize.height;
    Sprite* playButton = _scene.playButton;
    const TitleModeMenu& modes = _scene.modeMenu;
    if (!shipMenu) {
        _scene.scheduleRestore(0.05f);
        return;
    }
    _scene.layers.pop(layer.get());
    _scene.modeMenu.openLayer();
    // 1
    const Vec2 target(playButton->getPositionX() - W, playButton->getPositionY());
    // 2
    shipCapsuleButton->setVisible(false);
    playButton->setVisible(true);
    // 3
    for (Node* b :
         {static_cast<Node*>(modes.classicButton), static_cast<Node*>(modes.meteorButton),
          static_cast<Node*>(modes.seasonalButton), static_cast<Node*>(modes.modeBackButton)}) {
        const Vec2 p = b->getPosition();
        b->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(p.x - 1.05f * W, p.y)),
                                      MoveTo::create(0.2f, Vec2(p.x - W, p.y))));
    }
    // 4
    for (Node* b : {static_cast<Node*>(shipBackButton), static_cast<Node*>(equipButton),
                    static_cast<Node*>(shipCapsuleButton)})
        moveBy(b, 0.4f, 0, -H / 2);
    // 5: it drops out of sight and comes back where the mode menu keeps it, at its centre
    const Vec2 p = playButton->getPosition();
    playButton->runAction(Sequence::create(
        MoveTo::create(0.4f, Vec2(p.x, p.y - H / 2)), ScaleTo::create(0, _scene.playButtonScale),
        CallFunc::create([this] { finishPlayButtonRescale(); }), Place::create(target),
        CallFunc::create([this] { finishPlayButtonRescale(); })));
    // 6
    slideMenuAway(shipMenu);
    // 7
    _scene.scheduleRestore(0.45f);
    _scene.scheduleOnce(&TitleScene::switchToModeLabel, 0.4f);
}

void TitleShipMenu::finishPlayButtonRescale() {
    Sprite* playButton = _scene.playButton;
    const Size play = sizeOf(playButton);
    playButton->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    playButton->setPosition(playButton->getPosition() +
                            Vec2(-0.5f * play.width, 0.5f * play.height));
}

void TitleShipMenu::specialPlayButtonPress() {
    _scene.app->playSfx("buttonPress");
    finishPlayButtonRescale();
    _scene.app->buttonPressInOut(_scene.playButton);
    _scene.scheduleOnce(&TitleScene::specialPlayButtonPressOver, 0.22f);
}

void TitleShipMenu::specialPlayButtonPressOver() {
    Sprite* playButton = _scene.playButton;
    const Size play = sizeOf(playButton);
    playButton->setAnchorPoint(Vec2::ANCHOR_BOTTOM_RIGHT);
    playButton->setPosition(playButton->getPosition() +
                            Vec2(0.5f * play.width, -0.5f * play.height));
}

std::optional<PressStyle> TitleShipMenu::pressStyle(int tag) const {
    switch (tag) {
        case TitleScene::kPlayTag:
            // The small play button bounces about its own corner (specialPlayButtonPress).
            if (!shown()) return std::nullopt;
            return PressStyle{};
        case TitleScene::kShipsTag:
        case TitleScene::kShipBackTag:
            return kBouncePress;
        case TitleScene::kEquipTag:
            return PressStyle{ui::Feedback::InOut, 0};
        default:
            return std::nullopt;
    }
}

bool TitleShipMenu::press(Node* button) {
    switch (button->getTag()) {
        case TitleScene::kPlayTag:
            if (!shown()) return false;
            specialPlayButtonPress();
            pressedEquipShip();
            _scene.scheduleOnce(&TitleScene::shipMenuTransitionExitToModeMenu, 0.24f);
            return true;
        case TitleScene::kShipsTag:
            transition();
            return true;
        case TitleScene::kShipBackTag:
            transitionExit();
            return true;
        case TitleScene::kEquipTag:
            pressedEquipShip();
            _scene.scheduleRestore(0.5f);
            return true;
        default:
            return false;
    }
}
