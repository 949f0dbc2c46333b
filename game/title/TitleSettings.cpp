// The settings tabs' art and moves, the credits picture and what the tabs do.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"
#include "game/title/TitleScene.h"
#include "game/title/TitleSettings.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/FittedText.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

using namespace eng;

namespace {

constexpr size_t kCreditsSlot = 2;
constexpr float kTabMove = 0.11f;
constexpr float kCreditsMove = 0.21f;

struct TabSlot {
    int tag;
    const char* on;
    const char* off;      // the switch's "off" art; null for a tab that is not a switch
    const char* android;  // the art on a Google host; null when the same everywhere
};
constexpr std::array<TabSlot, 7> kSlots{{
    {TitleScene::kMusicTabTag, "TITLEmusicTab.png", "TITLEmusicTabOff.png", nullptr},
    {TitleScene::kSfxTabTag, "TITLEsfxTab.png", "TITLEsfxTabOff.png", nullptr},
    {TitleScene::kCreditsTabTag, "TITLEcreditsTab.png", nullptr, nullptr},
    {TitleScene::kAchievementsTabTag, "TITLEchievoTab.png", nullptr, "TITLEchievoTabAndroid.png"},
    {TitleScene::kNotificationsTabTag, "TITLEnotifTab.png", "TITLEnotifTabOff.png", nullptr},
    {TitleScene::kLeaderboardTabTag, "TITLEleaderboardTab.png", nullptr,
     "TITLEleaderboardTabAndroid.png"},
    {TitleScene::kMarksTabTag, TitleMarksSwitch::kOnFrame, TitleMarksSwitch::kOffFrame, nullptr},
}};
constexpr float kSlotCount = static_cast<float>(kSlots.size());
// One tab follows another by this much, so the whole row drops or rises in half a second
// however many tabs it has.
constexpr float kStagger = 0.5f / (kSlotCount - 1);

// The credits picture's lines, top down below its rule, in its own units: each line's height
// as a fraction of the picture's, and whether it heads a group (a gap above it, its colour).
struct CreditsLine {
    const char* key;
    float height;
    bool heading;
};
constexpr CreditsLine kCreditsLines[] = {
    {"CREDITS_CODE", 0.04f, true},        {"CREDITS_CODE_BY", 0.044f, false},
    {"CREDITS_ART", 0.04f, true},         {"CREDITS_ART_BY", 0.044f, false},
    {"CREDITS_SOUND", 0.04f, true},       {"CREDITS_SOUND_BY", 0.044f, false},
    {"CREDITS_FONTS", 0.04f, true},       {"CREDITS_FONTS_BY", 0.04f, false},
    {"CREDITS_FONTS_BY_2", 0.04f, false}, {"CREDITS_THANKS", 0.04f, true},
};
// Where the lines start under the picture's rule and where they must end, and the widest gap
// above each heading but the first, as fractions of its height; the lines take 0.84 of its
// width.
constexpr float kCreditsTextTop = 0.80f;
constexpr float kCreditsTextBottom = 0.075f;  // clear of the stripes along its foot
constexpr float kCreditsGroupGap = 0.03f;
constexpr float kCreditsTextWidth = 0.84f;

float heightOf(const Node* n) {
    return n->getBoundingBox().size.height;
}

}  // namespace

void TitleSettings::buildSettingsTabs() {
    GameApp* app = _scene.app;
    const float W = _scene.visibleSize.width, H = _scene.visibleSize.height;
    settingsOpen = false;
    creditsOpen = false;
    // The tabs hang over the screen and leave it live.
    layer = _scene.makeLayer("settings", true, [this] {
        closeAll();
        _scene.scheduleRestore(0.5f);
    });
    creditsLayer = _scene.makeLayer("credits", true, [this] {
        hideCredits();
        _scene.scheduleRestore(0.5f);
    });
    ui::ButtonSet* tabs = _scene.makeButtonSet(layer.get());
    tabTopY = H;
    if (ui::ByAspect(false).x(true).pick(*app)) {
        // The notch's strip: a second bar across the top, the tabs hanging below it.
        Sprite* topBar = makeGameSprite("TITLEworldRankBar.png");
        topBar->scaleToWidth(W);
        topBar->setPosition(W / 2, H - 0.25f * heightOf(topBar));
        _scene.addChild(topBar, 100);
        tabTopY = topBar->getPositionY() - 0.5f * heightOf(topBar);
    }
    // Down, the tabs hang inside the safe area, below any notch or status bar.
    const Rect safe = ui::safeArea();
    tabTopY = std::min(tabTopY, safe.getMaxY());
    // Across, the row of tabs shares the safe area's width and is centred in it.
    tabWidth = ui::ByAspect(1.0f / kSlotCount).trueiPad(0.125f).pick(*app) * safe.size.width;
    firstTabX = safe.getMidX() - 0.5f * (kSlotCount - 1) * tabWidth;
    const bool google = CrossPlat::isGoogle();
    settingsTabs.clear();
    for (size_t i = 0; i < kSlots.size(); ++i) {
        const TabSlot& slot = kSlots[i];
        Sprite* tab = makeGameSprite(google && slot.android ? slot.android : slot.on);
        tab->scaleToWidth(tabWidth);
        tab->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
        tab->setPosition(firstTabX + static_cast<float>(i) * tabWidth, tabTopY);
        _scene.addChild(tab, 1);
        tabs->add(tab, slot.tag);
        settingsTabs.push_back(tab);
    }
    syncTabGraphics();
    for (size_t i = 0; i < settingsTabs.size(); ++i)
        settingsTabs[i]->setPosition(tabRest(i, false));
    buildCreditsPanel();
}

void TitleSettings::buildCreditsPanel() {
    GameApp* app = _scene.app;
    const float W = _scene.visibleSize.width;
    creditsPanel = makeGameSprite("credits.png");
    // The picture fills the room right of the credits tab resting aside, and between the tabs'
    // top and the title's buttons, so its lines can be read on every screen. Where side cutouts
    // leave that room narrow, it takes the safe area's width below the tab instead, if that is
    // larger.
    const float margin = 0.03f * W;
    const Rect safe = ui::safeArea();
    float buttonsTop = 0;
    for (const Sprite* b :
         {_scene.playButton, _scene.capsuleButton, _scene.settingsButton, _scene.rocketsButton})
        buttonsTop = std::max(buttonsTop, b->getBoundingBox().getMaxY());
    float tabHigh = 0;
    for (const Sprite* tab : settingsTabs)
        tabHigh = std::max(tabHigh, heightOf(tab));
    const float right = safe.getMaxX() - margin, bottom = buttonsTop + margin;
    float left = creditsTabAside().x + 0.5f * tabWidth + margin, top = tabTopY - margin;
    const float belowLeft = safe.getMinX() + margin, belowTop = tabTopY - tabHigh - margin;
    ui::fitWithin(creditsPanel, belowTop - bottom, right - belowLeft);
    const float belowHigh = heightOf(creditsPanel);
    ui::fitWithin(creditsPanel, top - bottom, right - left);
    if (belowHigh > heightOf(creditsPanel)) {
        left = belowLeft;
        top = belowTop;
        ui::fitWithin(creditsPanel, top - bottom, right - left);
    }
    const float h = heightOf(creditsPanel);
    creditsPanel->setPosition(0.5f * (left + right), top - 0.5f * h);
    _scene.addChild(creditsPanel, 2);
    creditsShownAt = creditsPanel->getPosition();
    creditsPanel->setPositionY(creditsShownAt.y + 2 * h);
    // The lines are the picture's own children, measured in its own units, so they ride with
    // it; each stacks under the one before, so a line the text floor wraps pushes the rest down,
    // and the gaps between groups narrow where the lines need the room.
    const Size own = creditsPanel->getContentSize();
    const float units = creditsPanel->getScaleY();
    std::vector<Label*> labels;
    float linesHigh = 0;
    int gaps = 0;
    for (const CreditsLine& line : kCreditsLines) {
        Label* label =
            ui::fittedLabel(*app, CrossPlat::getLocalisedString(line.key), line.height * own.height,
                            kCreditsTextWidth * own.width, units);
        label->setColor(line.heading ? Color3B(92, 40, 130) : Color3B(40, 40, 48));
        creditsPanel->addChild(label, 1);
        labels.push_back(label);
        linesHigh += label->getBoundingBox().size.height;
        if (line.heading && &line != kCreditsLines) ++gaps;
    }
    const float room = (kCreditsTextTop - kCreditsTextBottom) * own.height;
    const float gap = std::clamp((room - linesHigh) / static_cast<float>(std::max(1, gaps)), 0.0f,
                                 kCreditsGroupGap * own.height);
    float y = kCreditsTextTop * own.height;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (kCreditsLines[i].heading && i > 0) y -= gap;
        const float high = labels[i]->getBoundingBox().size.height;
        labels[i]->setPosition(0.5f * own.width, y - 0.5f * high);
        y -= high;
    }
}

Vec2 TitleSettings::creditsTabAside() const {
    return {tabRest(0, true).x + 0.35f * tabWidth, tabTopY};
}

Vec2 TitleSettings::tabRest(size_t slot, bool down) const {
    // Up, a tab is stowed wholly above the screen's top edge.
    const float up = settingsTabs.empty() ? 0 : heightOf(settingsTabs.back());
    return {firstTabX + static_cast<float>(slot) * tabWidth,
            down ? tabTopY : _scene.visibleSize.height + up};
}

void TitleSettings::moveTab(size_t slot, float delay, bool down) {
    Sprite* tab = settingsTabs[slot];
    tab->stopAllActions();
    tab->runAction(
        Sequence::create(DelayTime::create(delay), MoveTo::create(kTabMove, tabRest(slot, down))));
}

void TitleSettings::syncTabGraphics() {
    GameApp* app = _scene.app;
    if (settingsTabs.size() != kSlots.size()) return;
    const bool google = CrossPlat::isGoogle();
    for (size_t i = 0; i < kSlots.size(); ++i) {
        const TabSlot& slot = kSlots[i];
        bool on = true;
        if (slot.tag == TitleScene::kMusicTabTag) on = app->musicOn();
        if (slot.tag == TitleScene::kSfxTabTag) on = app->sfxOn();
        if (slot.tag == TitleScene::kNotificationsTabTag) on = app->notifsOn();
        if (slot.tag == TitleScene::kMarksTabTag) on = _scene.marks.on();
        const char* frame = !on && slot.off ? slot.off : slot.on;
        if (google && slot.android) frame = slot.android;
        setGameSpriteFrame(settingsTabs[i], frame);
    }
}

void TitleSettings::showSettings() {
    settingsOpen = true;
    _scene.logo->setAnimation(0, "hide" + _scene.languageSuffix, false);
    for (size_t i = 0; i < settingsTabs.size(); ++i)
        moveTab(i, kStagger * static_cast<float>(i), true);
    syncLayers();
}

void TitleSettings::hideSettings() {
    settingsOpen = false;
    _scene.logo->setAnimation(0, "idle" + _scene.languageSuffix, true);
    for (size_t i = settingsTabs.size(); i-- > 0;)
        moveTab(i, kStagger * static_cast<float>(settingsTabs.size() - 1 - i), false);
    syncLayers();
}

void TitleSettings::showCredits() {
    settingsOpen = false;
    creditsOpen = true;
    float k = 0;
    for (size_t i = settingsTabs.size(); i-- > 0;) {
        if (i == kCreditsSlot) continue;
        moveTab(i, kStagger * k++, false);
    }
    Sprite* credits = settingsTabs[kCreditsSlot];
    credits->stopAllActions();
    credits->runAction(
        Sequence::create(DelayTime::create(0.5f), MoveTo::create(kCreditsMove, creditsTabAside())));
    creditsPanel->stopAllActions();
    creditsPanel->runAction(
        Sequence::create(DelayTime::create(0.55f), MoveTo::create(kCreditsMove, creditsShownAt)));
    _scene.scheduleRestore(0.8f);
    syncLayers();
}

void TitleSettings::hideCredits() {
    settingsOpen = true;
    creditsOpen = false;
    Sprite* credits = settingsTabs[kCreditsSlot];
    credits->stopAllActions();
    credits->runAction(Sequence::create(DelayTime::create(0.2f),
                                        MoveTo::create(kTabMove, tabRest(kCreditsSlot, true))));
    hideCreditsPanel();
    float k = 0;
    for (size_t i = 0; i < settingsTabs.size(); ++i) {
        if (i == kCreditsSlot) continue;
        moveTab(i, 0.3f + kStagger * k++, true);
    }
    _scene.scheduleRestore(0.7f);
    syncLayers();
}

void TitleSettings::hideCreditsToLogo() {
    creditsOpen = false;
    _scene.logo->setAnimation(0, "idle" + _scene.languageSuffix, true);
    Sprite* credits = settingsTabs[kCreditsSlot];
    credits->stopAllActions();
    const float gone = _scene.visibleSize.height + heightOf(settingsTabs.back());
    credits->runAction(
        Sequence::create(MoveTo::create(kCreditsMove, Vec2(credits->getPositionX(), gone)),
                         Place::create(tabRest(kCreditsSlot, false))));
    hideCreditsPanel();
    syncLayers();
}

void TitleSettings::hideCreditsPanel() {
    creditsPanel->stopAllActions();
    const Vec2 hidden(creditsShownAt.x, creditsShownAt.y + 2 * heightOf(creditsPanel));
    creditsPanel->runAction(MoveTo::create(kCreditsMove, hidden));
}

void TitleSettings::closeAll() {
    if (settingsOpen) {
        _scene.app->buttonPressOut(_scene.settingsButton);
        hideSettings();
    } else if (creditsOpen) {
        _scene.app->buttonPressOut(_scene.settingsButton);
        hideCreditsToLogo();
    }
}

void TitleSettings::pressTab(int tag) {
    GameApp* app = _scene.app;
    if (tag == TitleScene::kSfxTabTag) {
        // The press sound follows the switch, so it sounds only when effects come on.
        app->toggleSfx();
        _scene.scheduleOnce(&TitleScene::syncTabGraphics, 0.02f);
        app->playSfx("buttonPress");
    } else {
        if (tag == TitleScene::kMusicTabTag) app->toggleMusic();
        if (tag == TitleScene::kNotificationsTabTag) app->toggleNotifs();
        if (tag == TitleScene::kMarksTabTag) _scene.marks.toggle();
        _scene.scheduleOnce(&TitleScene::syncTabGraphics, 0.02f);
    }
    _scene.scheduleRestore(0.05f);
}

std::optional<PressStyle> TitleSettings::pressStyle(int tag) const {
    switch (tag) {
        case TitleScene::kSettingsTag:
            // The button stays pressed in while the tabs are down.
            return PressStyle{settingsOpen || creditsOpen ? ui::Feedback::Out : ui::Feedback::In};
        case TitleScene::kSfxTabTag:
            return PressStyle{};
        case TitleScene::kMusicTabTag:
        case TitleScene::kNotificationsTabTag:
        case TitleScene::kCreditsTabTag:
        case TitleScene::kAchievementsTabTag:
        case TitleScene::kLeaderboardTabTag:
        case TitleScene::kMarksTabTag:
            // The tabs' art changes on its own: the sound alone.
            return PressStyle{ui::Feedback::Sound};
        default:
            return std::nullopt;
    }
}

bool TitleSettings::press(Node* button) {
    GameApp* app = _scene.app;
    switch (button->getTag()) {
        case TitleScene::kSettingsTag:
            if (settingsOpen) {
                hideSettings();
            } else if (creditsOpen) {
                hideCreditsToLogo();
            } else {
                showSettings();
            }
            _scene.scheduleRestore(0.5f);
            return true;
        case TitleScene::kSfxTabTag:
        case TitleScene::kMusicTabTag:
        case TitleScene::kNotificationsTabTag:
        case TitleScene::kMarksTabTag:
            pressTab(button->getTag());
            return true;
        case TitleScene::kCreditsTabTag:
            if (creditsOpen) {
                hideCredits();
            } else {
                showCredits();
            }
            return true;
        case TitleScene::kAchievementsTabTag:
            app->gamesService->showAchievements();
            _scene.scheduleRestore(0.5f);
            return true;
        case TitleScene::kLeaderboardTabTag:
            app->gamesService->showScores();
            _scene.scheduleRestore(0.5f);
            return true;
        default:
            return false;
    }
}

void TitleSettings::syncLayers() {
    ui::LayerStack& layers = _scene.layers;
    if (settingsOpen || creditsOpen) {
        if (!layer->isOpen()) layers.push(layer.get());
    } else {
        layers.pop(layer.get());
    }
    if (creditsOpen) {
        if (!creditsLayer->isOpen()) layers.push(creditsLayer.get());
    } else {
        layers.pop(creditsLayer.get());
    }
}

void TitleSettings::keepOnTop() {
    if (layer->isOpen()) _scene.layers.push(layer.get());
    if (creditsLayer->isOpen()) _scene.layers.push(creditsLayer.get());
}
