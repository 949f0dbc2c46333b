// The title's popups: their shared layout and the rule of their buttons.
#include <algorithm>
#include <string>

#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"
#include "game/title/TitlePopups.h"
#include "game/title/TitleScene.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/PopupFrame.h"

using namespace eng;

namespace {

constexpr float kFade = 0.25f;
constexpr float kWidestPanel = 0.9f;  // of the screen's width, for long texts
constexpr int kFirstButtonTag = 2;
constexpr int kSecondButtonTag = 3;

// The body's line height as a fraction of the panel: languages with long words get smaller text.
float bodyLineHeight() {
    const std::string lang = CrossPlat::getLang();
    if (lang == "ru") return 0.1f;
    if (lang == "ko") return 0.09f;
    return 0.125f;
}

ui::PopupFrame openTitlePopup(GameApp& app, Node* parent, const Size& visible, ui::Layer* layer,
                              const char* panel, const char* titleKey, const char* bodyKey) {
    ui::PopupFrame popup = ui::PopupFrame::open(parent, visible, {.panel = panel, .layer = layer});
    const Size own = popup.panel()->getContentSize();
    const std::string titleText = CrossPlat::getLocalisedString(titleKey);
    const std::string bodyText = CrossPlat::getLocalisedString(bodyKey);
    Label* title = nullptr;
    Label* body = nullptr;
    // Texts the floor keeps larger than their room make the panel larger, and are fitted again.
    for (int pass = 0; pass < 4; ++pass) {
        if (title) title->removeFromParent();
        if (body) body->removeFromParent();
        title = popup.addTitle(app, titleText, 0.165f, {0.5f, 0.85f}, 0.85f);
        // The body keeps clear of the title above and of the buttons' tops below.
        body = ui::wrappedLabel(app, bodyText, bodyLineHeight() * own.height, 0.9f * own.width,
                                0.58f * own.height, popup.scale());
        body->setColor(Color3B::BLACK);
        popup.addAt(body, {0.5f, 0.45f});
        const Size t = title->getBoundingBox().size, b = body->getBoundingBox().size;
        const float need =
            std::max({t.width / (0.85f * own.width), t.height / (0.165f * own.height),
                      b.width / (0.9f * own.width), b.height / (0.58f * own.height)});
        if (need <= 1.001f || !popup.grow(need, kWidestPanel)) break;
    }
    return popup;
}

// `root` is what goes when a button is pressed: the panel, or the veil's container with it.
void closeOnPress(TitleScene& scene, ui::PopupFrame& popup, Node* root, bool signInOnFirst) {
    popup.buttons().rearmAfterDispatch(false).onPressButton(
        [&scene, root, signInOnFirst](Node* button) {
            const int tag = button->getTag();
            button->setTag(Node::INVALID_TAG);
            if (signInOnFirst && tag == kFirstButtonTag) scene.app->gamesService->showDashboard();
            if (scene.popups.popupNode == root) scene.popups.close();
            root->runAction(Sequence::create(DelayTime::create(kFade), RemoveSelf::create()));
        });
}

}  // namespace

void TitlePopups::open(Node* root) {
    popupNode = root;
    if (!layer) layer = ui::Layer::create("popup");
    // Its buttons have a lock of their own; the back key holds the screen below a moment.
    layer->onBack([this] {
        closeNow();
        _scene.buttons->holdFor(0.25f);
        return ui::BackAnswer::Taken;
    });
    _scene.layers.push(layer.get());
}

void TitlePopups::close() {
    popupNode = nullptr;
    _scene.layers.pop(layer.get());
    layer.reset();
}

void TitlePopups::showGoogleSignInPopup() {
    if (popupNode) return;  // one popup at a time
    Node* container = Node::create();
    _scene.addChild(container, 100);
    layer.reset();
    open(container);
    container->addChild(LayerColor::create(Color4B(255, 255, 255, 100)), -1);
    ui::PopupFrame popup = openTitlePopup(*_scene.app, container, _scene.visibleSize, layer.get(),
                                          "extraLifePanel.png", "GPG_TITLE", "GPG_BODY");
    popup.addHangingButton("playGamesButton.png", 0.4f, 0.25f, kFirstButtonTag);
    popup.addHangingButton("Xbutton2.png", 0.4f, 0.75f, kSecondButtonTag);
    closeOnPress(_scene, popup, container, true);
}

void TitlePopups::showXmasUnlockPopup() {
    if (popupNode) return;
    layer = ui::Layer::create("popup");  // its buttons are made on it before it opens
    ui::PopupFrame popup = openTitlePopup(*_scene.app, &_scene, _scene.visibleSize, layer.get(),
                                          "freeGiftPanel.png", "CNY_MODE_TITLE", "XMAS_MODE_BODY");
    open(popup.panel());
    Sprite* tick = popup.addHangingButton("tickButton.png", 0.4f, 0.5f, kFirstButtonTag);
    keepAboveModeButtons(popup, tick);
    closeOnPress(_scene, popup, popup.panel(), false);
}

void TitlePopups::keepAboveModeButtons(const ui::PopupFrame& popup, const Sprite* tick) const {
    // The announcement opens over the mode menu: it stands high enough for its tick to hang
    // clear of the menu's buttons, a margin above the highest.
    const TitleModeMenu& menu = _scene.modeMenu;
    float buttonsTop = 0;
    for (const Sprite* b :
         {menu.classicButton, menu.meteorButton, menu.seasonalButton, menu.modeBackButton})
        buttonsTop = std::max(buttonsTop, b->getBoundingBox().getMaxY());
    // Below the panel's centre, on the screen once it has scaled in.
    const float reach = popup.scale() * (0.5f * popup.panel()->getContentSize().height -
                                         tick->getBoundingBox().getMinY());
    const float margin = 0.03f * _scene.visibleSize.width;
    Sprite* panel = popup.panel();
    panel->setPositionY(std::max(panel->getPositionY(), buttonsTop + margin + reach));
}

void TitlePopups::closeNow() {
    popupNode->removeFromParent();
    close();
}
