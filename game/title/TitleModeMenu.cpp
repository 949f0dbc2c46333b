// The mode menu's buttons, their lines of text, their presses and the slides.
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"
#include "game/title/TitleModeMenu.h"
#include "game/title/TitleScene.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"
#include "game/ui/OutlinedText.h"
#include "game/ui/SafeArea.h"

using namespace eng;

namespace {
constexpr Color3B kSeasonalText{253, 234, 4};
constexpr float kRowGapPerWidth = 0.09f;     // between the two rows of buttons
constexpr float kColumnGapPerWidth = 0.05f;  // the least between two buttons of a row

// The room each kind of mode-button art leaves its two lines. The wide art's face stands on a
// lip along its bottom: the heading takes the upper half of the face, the second line, smaller,
// the lower. The seasonal art keeps its lanterns at the sides clear. The round locked art has
// its lock in the middle and narrows towards the top and bottom, where the lines get what
// room there is, a margin inside its rim.
constexpr TitleModeMenu::ButtonLines kWideLines{{0.64f, 0.32f, 0.84f}, {0.30f, 0.22f, 0.84f}, true};
constexpr TitleModeMenu::ButtonLines kLanternLines{
    {0.64f, 0.32f, 0.64f}, {0.30f, 0.22f, 0.64f}, true};
constexpr TitleModeMenu::ButtonLines kRoundLines{
    {0.76f, 0.15f, 0.64f}, {0.25f, 0.15f, 0.64f}, false};

float widthOf(const Node* n) {
    return n->getBoundingBox().size.width;
}
float heightOf(const Node* n) {
    return n->getBoundingBox().size.height;
}

// Both lines of a mode button. On art that asks for it the second never outgrows the first,
// so a long first word that had to shrink to the button's width still reads as the heading.
// Where the text floor keeps a line wider than its room (a long word on the small round
// art), the button grows until the line fits, and the lines are fitted again.
std::pair<Label*, Label*> addButtonLines(const TitleModeMenu& menu, const char* topKey,
                                         const char* bottomKey, Sprite* button,
                                         const TitleModeMenu::ButtonLines& lines) {
    const std::string topText = CrossPlat::getLocalisedString(topKey);
    const std::string bottomText = CrossPlat::getLocalisedString(bottomKey);
    // Measured on one line at the floor's height, the smallest a line may shrink to.
    const Size own = button->getContentSize();
    float grow = 1;
    for (auto [text, box] :
         {std::pair{&topText, lines.top}, std::pair{&bottomText, lines.bottom}}) {
        const Label* probe =
            ui::fittedLabel(*GameApp::getInstance(), *text, 0, 0, button->getScaleY());
        const Size size = probe->getBoundingBox().size;
        grow = std::max(
            {grow, size.width / (box.width * own.width), size.height / (box.height * own.height)});
    }
    if (grow > 1) button->setScale(button->getScale() * grow);
    Label* top = menu.addButtonString(topText, true, button, lines);
    Label* bottom = menu.addButtonString(bottomText, false, button, lines);
    if (lines.headingFirst && heightOf(bottom) > heightOf(top) && heightOf(top) > 0)
        bottom->setScale(bottom->getScale() * heightOf(top) / heightOf(bottom));
    return {top, bottom};
}

// Moves each node by dx over `first` seconds; with `settle`, it overshoots by a twentieth of
// the move and comes back over that many seconds.
void slide(std::initializer_list<Node*> nodes, float dx, float first, float settle = 0) {
    for (Node* n : nodes) {
        const Vec2 p = n->getPosition();
        if (settle > 0) {
            n->runAction(Sequence::create(MoveTo::create(first, {p.x + 1.05f * dx, p.y}),
                                          MoveTo::create(settle, {p.x + dx, p.y})));
        } else {
            n->runAction(MoveTo::create(first, {p.x + dx, p.y}));
        }
    }
}
}  // namespace

void TitleModeMenu::build() {
    GameApp* app = _scene.app;
    const Sprite* playButton = _scene.playButton;
    const float playButtonScale = _scene.playButtonScale;
    const float W = _scene.visibleSize.width;
    const int classicRounds = app->storedCount(SaveKeys::kRoundsClassic);
    modesLocked = classicRounds < TitleScene::kRoundsToUnlock;
    // The English art carries its text; other languages get blank art and labels.
    const std::string suffix = app->isEnglish ? ".png" : "Blank.png";
    // 1
    classicButton = makeGameSprite("classicModeButton" + suffix);
    classicButton->setScale(playButtonScale);
    classicButton->setPosition(playButton->getPosition() - Vec2(0, 0.1f * heightOf(classicButton)));
    // 2
    modeBackButton = makeGameSprite("modeBackButton.png");
    modeBackButton->setScale(_scene.ships.shipBackButton->getScaleX());
    modeBackButton->setPosition(ui::mirroredInSafeArea(classicButton->getPositionX()),
                                classicButton->getPositionY());
    // 3
    meteorButton = makeGameSprite("meteorModeButton" + suffix);
    meteorButton->setScale(playButtonScale);
    meteorButton->setPosition(playButton->getPosition() + Vec2(0, 1.05f * heightOf(classicButton)));
    // 4
    seasonalButton = makeGameSprite("CNYmodeLockedBlank.png");
    seasonalButton->scaleToWidth(widthOf(modeBackButton));
    seasonalButton->setPosition(modeBackButton->getPositionX(), meteorButton->getPositionY());
    // 6 before 5: a locked meteor button is the small lock, and its lines go on that art in
    // every language (lettering drawn into art that small could not be read), as the locked
    // seasonal button's do.
    if (modesLocked) {
        setGameSpriteFrame(meteorButton, "meteorModeLockedBlank.png");
        meteorButton->setScale(1);
        meteorButton->scaleToWidth(widthOf(modeBackButton));
    }
    // 5
    if (!app->isEnglish) addButtonLines(*this, "CLASSIC", "MODE1", classicButton, kWideLines);
    if (!app->isEnglish || modesLocked) {
        addButtonLines(*this, "METEOR", "MODE2", meteorButton,
                       modesLocked ? kRoundLines : kWideLines);
    }
    // 7
    if (!modesLocked) {
        app->gamesService->postAchievement(GameCenterKelvane::Ids::kFiveClassicRounds, 100);
        const int tip = randomInt(1, 3);
        _scene.rank.hintLabel->setString(
            CrossPlat::getLocalisedString(tip == 1 ? "TIP_MINES" : "TIP_ROCKETS"));
        _scene.rank.clampMeteorLabel();
        setGameSpriteFrame(seasonalButton, "CNYmodeButtonBlank.png");
        seasonalButton->setScale(1);
        seasonalButton->scaleToWidth(widthOf(classicButton));
    }
    // 8
    auto [top, second] = addButtonLines(*this, "CNY_BUTTON", "CNY_BUTTON_2", seasonalButton,
                                        modesLocked ? kRoundLines : kLanternLines);
    top->setColor(kSeasonalText);
    second->setColor(kSeasonalText);
    if (app->isEnglish && !modesLocked)
        top->setPositionY(top->getPositionY() + 0.2f * heightOf(top));
    placeTopRow();
    // 9
    for (Sprite* b : {classicButton, meteorButton, seasonalButton, modeBackButton}) {
        b->setPositionX(b->getPositionX() + W);
        _scene.addChild(b);
    }
}

void TitleModeMenu::placeTopRow() {
    // The same share of the screen's width between the rows on every screen, whatever size the
    // buttons took for their lines.
    const float bottomHalf = 0.5f * std::max(heightOf(classicButton), heightOf(modeBackButton));
    const float topHalf = 0.5f * std::max(heightOf(meteorButton), heightOf(seasonalButton));
    const float y = classicButton->getPositionY() + bottomHalf +
                    kRowGapPerWidth * _scene.visibleSize.width + topHalf;
    meteorButton->setPositionY(y);
    seasonalButton->setPositionY(y);
    // Buttons grown for their lines keep a gap between them: the pair then stands centred in
    // the safe area.
    const float gap = kColumnGapPerWidth * _scene.visibleSize.width;
    const float seasonalW = widthOf(seasonalButton), meteorW = widthOf(meteorButton);
    if (meteorButton->getPositionX() - seasonalButton->getPositionX() <
        0.5f * (seasonalW + meteorW) + gap) {
        const Rect safe = ui::safeArea();
        const float left = safe.getMinX() + 0.5f * (safe.size.width - seasonalW - gap - meteorW);
        seasonalButton->setPositionX(left + 0.5f * seasonalW);
        meteorButton->setPositionX(left + seasonalW + gap + 0.5f * meteorW);
    }
}

void TitleModeMenu::buildLayer() {
    // The menu takes the main screen's place, so it keeps touches from the buttons slid away.
    layer = _scene.makeLayer("modeMenu", false, [this] { transitionExit(); });
    _scene.makeButtonSet(layer.get())
        ->onAccept([this](int tag) { chooseMode(tag); })
        .add(classicButton, TitleScene::kClassicTag)
        .add(meteorButton, TitleScene::kMeteorTag)
        .add(modeBackButton, TitleScene::kModeBackTag)
        .add(seasonalButton, TitleScene::kSeasonalTag);
}

void TitleModeMenu::openLayer() {
    _scene.layers.push(layer.get());
    _scene.settings.keepOnTop();
}

void TitleModeMenu::transition() {
    const float W = _scene.visibleSize.width;
    openLayer();
    slide({_scene.playButton, _scene.capsuleButton, _scene.settingsButton, _scene.rocketsButton},
          -W, 0.3f);
    slide({classicButton, meteorButton, seasonalButton, modeBackButton}, -W, 0.3f, 0.2f);
    _scene.scheduleRestore(0.55f);
    _scene.scheduleOnce(&TitleScene::switchToModeLabel, 0.5f);
    // The seasonal mode is announced once, the first time the menu opens unlocked.
    UserStore& store = *_scene.app->store;
    if (!modesLocked && store.getIntegerForKey(SaveKeys::kSeasonalPopupShown, 0) == 0) {
        _scene.scheduleOnce(&TitleScene::showXmasUnlockPopup, 0.35f);
        store.setIntegerForKey(SaveKeys::kSeasonalPopupShown, randomInt(100, 1000));
        _scene.app->flushSaveAndBackup();
    }
}

void TitleModeMenu::transitionExit() {
    const float W = _scene.visibleSize.width;
    _scene.layers.pop(layer.get());
    slide({_scene.playButton, _scene.capsuleButton, _scene.settingsButton, _scene.rocketsButton}, W,
          0.3f, 0.2f);
    slide({classicButton, meteorButton, seasonalButton, modeBackButton}, W, 0.3f);
    _scene.scheduleRestore(0.55f);
    _scene.scheduleOnce(&TitleScene::switchToRankLabel, 0.4f);
}

bool TitleModeMenu::shown() const {
    return layer && layer->isOpen();
}

Label* TitleModeMenu::addButtonString(const std::string& text, bool topLine, Sprite* button,
                                      const ButtonLines& lines) const {
    // Sized in the button's own units, so the text keeps its place while the button scales.
    const Size own = button->getContentSize();
    const LineBox& box = topLine ? lines.top : lines.bottom;
    Label* label = ui::fittedLabel(*_scene.app, text, box.height * own.height,
                                   box.width * own.width, button->getScaleY());
    label->setColor(Color3B::WHITE);
    // Outlined, as the English art letters its buttons.
    ui::outlineText(label);
    button->addChild(label, 1);
    ui::placeInParent(label, 0.5f, box.y);
    return label;
}

void TitleModeMenu::chooseMode(int tag) {
    GameApp* app = _scene.app;
    if (tag == TitleScene::kClassicTag) {
        // The very first round of the install is the tutorial.
        if (app->getTotalRoundsPlayed() == 0) app->tutorialActive = true;
        app->selectedMode = 0;
    } else if (!modesLocked && tag == TitleScene::kMeteorTag) {
        app->selectedMode = 1;
    } else if (!modesLocked && tag == TitleScene::kSeasonalTag) {
        app->selectedMode = 2;
    }
}

std::optional<PressStyle> TitleModeMenu::pressStyle(int tag) const {
    switch (tag) {
        case TitleScene::kClassicTag:
        case TitleScene::kModeBackTag:
            return kBouncePress;
        case TitleScene::kMeteorTag:
            // Locked, it bounces and the hint blinks at once.
            return modesLocked ? PressStyle{ui::Feedback::InOut, 0} : kBouncePress;
        case TitleScene::kSeasonalTag:
            return modesLocked ? PressStyle{} : kBouncePress;
        default:
            return std::nullopt;
    }
}

bool TitleModeMenu::press(Node* button) {
    switch (button->getTag()) {
        case TitleScene::kClassicTag:
            _scene.moveToGameScene(0);
            return true;
        case TitleScene::kMeteorTag:
            if (modesLocked) {
                _scene.rank.blinkHint();
                _scene.scheduleRestore(0.5f);
            } else {
                _scene.moveToGameScene(0);
            }
            return true;
        case TitleScene::kSeasonalTag:
            if (modesLocked) {
                _scene.scheduleRestore(0);  // locked, it starts nothing
            } else {
                _scene.moveToGameScene(0);
            }
            return true;
        case TitleScene::kModeBackTag:
            transitionExit();
            return true;
        default:
            return false;
    }
}
