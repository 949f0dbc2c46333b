// The scene between rounds: the animated logo, the world-rank bar and its label, the play
// button with its three small buttons, and the screens the scene slides in over them (the mode
// menu, the ship menu, the settings tabs and credits, the popups). Set-up, the touch lock, the
// dispatch of every press and the back key live in TitleScene.cpp and TitleSceneInput.cpp; each
// menu keeps its own source file (TitleSceneModeMenu.cpp, TitleSceneShipMenu.cpp,
// TitleSceneSettings.cpp, TitleSceneRank.cpp, TitleScenePopups.cpp).
//
// One lock serialises everything: every press sets `touchArmed` false and whatever it starts
// re-arms it (restoreTouch) once its animation is over; while it is false no button and no
// back key does anything, so a second tap during a transition is dropped, never queued.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/EventListener.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneTags.h"

namespace eng {
class Label;
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace eng
namespace ui {
class ButtonSet;
}
class GameApp;
class KelvaneScrollMenu;

class TitleScene : public SceneBase {
  public:
    static constexpr int kSceneTag = SceneTags::kTitle;
    // Button tags: the keys of buttonPressed.
    static constexpr int kPlayTag = 55;
    static constexpr int kSettingsTag = 56;
    static constexpr int kSfxTabTag = 57;
    static constexpr int kMusicTabTag = 58;
    static constexpr int kNotificationsTabTag = 59;
    static constexpr int kCreditsTabTag = 60;
    static constexpr int kAchievementsTabTag = 61;
    static constexpr int kLeaderboardTabTag = 62;
    static constexpr int kCapsuleTag = 63;  // both capsule-machine buttons
    static constexpr int kShipsTag = 64;
    static constexpr int kShipBackTag = 65;
    static constexpr int kEquipTag = 66;
    static constexpr int kClassicTag = 70;
    static constexpr int kMeteorTag = 71;
    static constexpr int kModeBackTag = 72;
    static constexpr int kRankLabelTag = 73;
    static constexpr int kSeasonalTag = 74;
    // Classic rounds that unlock the meteor and seasonal modes.
    static constexpr int kRoundsToUnlock = 5;

    static eng::Scene* createScene();
    static TitleScene* create();
    bool init() override;

    // ---- What the app and the host tell the running title ----
    void onSignedIn() override { lateCheckRank(); }
    void onSettingsChanged() override { syncTabGraphics(0); }

    // ---- Presses, the lock and the back key (TitleSceneInput.cpp) ----
    void buttonPressed(eng::Node* node);
    void restoreTouch(float);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    void moveToGameScene(float);
    void moveToGachaScene(float);
    // Where a mode button's two lines go, as fractions of the button's own size: each line's
    // centre height, and the box its text is fitted to (as tall as it may be, shrunk to fit
    // the width). Each kind of art leaves its own room (TitleSceneModeMenu.cpp).
    struct LineBox {
        float y, height, width;
    };
    struct ButtonLines {
        LineBox top, bottom;
        // The second line is kept no taller than the first, which reads as the heading.
        bool headingFirst;
    };
    // A line of text on a mode button, in the button's own coordinates; returns the label.
    eng::Label* addButtonString(const std::string& text, bool topLine, eng::Sprite* button,
                                const ButtonLines& lines);

    // ---- Mode menu (TitleSceneModeMenu.cpp) ----
    void modeMenuTransition(float);
    void modeMenuTransitionExit(float);
    void switchToModeLabel(float);
    void switchToRankLabel(float);

    // ---- Ship menu (TitleSceneShipMenu.cpp) ----
    void shipMenuTransition(float);
    void shipMenuTransitionExit(float);
    void shipMenuTransitionExitToModeMenu(float);
    void shipMenuCentered();
    void shipMenuScrolling();
    void pressedEquipShip();
    void specialPlayButtonPress();
    void specialPlayButtonPressOver(float);
    void finishPlayButtonRescale();
    bool shipMenuShown() const;
    // The menu index of the stored equipped ship; a value that names no entry of the menu is
    // replaced by the default rocket in the store first.
    int equippedShipIndex();
    // True when menu entry k may be equipped: the dice, the default rocket, a seasonal ship,
    // or an unlocked ship.
    bool shipEntryAvailable(int k) const;

    // ---- Settings tabs and credits (TitleSceneSettings.cpp) ----
    void syncTabGraphics(float);
    void showSettings(float);
    void hideSettings(float);
    void showCredits(float);
    void hideCredits(float);
    void hideCreditsToLogo(float);

    // ---- World rank (TitleSceneRank.cpp) ----
    void checkSignedIn(float);
    void checkRank(float);
    void lateCheckRank();
    void clampWorldRankLabel();
    void clampMeteorLabel();
    void buildWorldRankParticles();

    // ---- Popups (TitleScenePopups.cpp) ----
    void showGoogleSignInPopup(float);
    void showXmasUnlockPopup(float);

    // ---- Fields, in the order the rest of the game documents them ----
    eng::Size visibleSize;
    GameApp* app = nullptr;
    eng::SkeletonAnimation* logo = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* settingsButton = nullptr;
    eng::Sprite* rocketsButton = nullptr;
    eng::Sprite* capsuleButton = nullptr;
    eng::Sprite* shipBackButton = nullptr;
    eng::Sprite* equipButton = nullptr;
    eng::Sprite* shipCapsuleButton = nullptr;
    eng::Sprite* classicButton = nullptr;
    eng::Sprite* meteorButton = nullptr;
    eng::Sprite* seasonalButton = nullptr;
    eng::Sprite* modeBackButton = nullptr;
    eng::Sprite* rankBar = nullptr;
    float playButtonScale = 1;
    eng::Sprite* creditsPanel = nullptr;
    std::vector<eng::Sprite*> settingsTabs;  // slot order
    bool touchArmed = false;
    bool settingsOpen = false;
    bool creditsOpen = false;
    eng::Label* hintLabel = nullptr;
    bool modesLocked = true;
    eng::Node* popupNode = nullptr;  // the open popup; null when none
    KelvaneScrollMenu* shipMenu = nullptr;
    eng::SkeletonAnimation* animatedShip = nullptr;
    std::string languageSuffix;  // "" or "Japanese"
    bool rankShown = false;
    eng::Label* rankLabel = nullptr;
    int rankAttempts = 0;
    float labelScale = 1;  // shared by rankLabel and hintLabel
    float tabTopY = 0;
    int seasonalShipCount = 0;

    // Where the ship menu's row of buttons rests when the menu is open.
    float shipRowY = 0;
    // Every button of the scene, locked by touchArmed. Menus built later add theirs here.
    ui::ButtonSet* buttons = nullptr;
    // Tab geometry: one tab's width and the first slot's centre x; where the credits show.
    float tabWidth = 0;
    float firstTabX = 0;
    eng::Vec2 creditsShownAt;

  private:
    // Set-up steps.
    void buildLogo();
    void buildRankBar();
    void buildMainButtons();
    void buildShipRow();
    void buildModeButtons();
    void buildButtonSet();
    void buildSettingsTabs();
    void buildCreditsPanel();
    // Where a tab rests: its top edge at tabTopY (down) or a tab's height above it (up).
    eng::Vec2 tabRest(size_t slot, bool down) const;
    void moveTab(size_t slot, float delay, bool down);
    void hideCreditsPanel();
    // The rank label's text: "WORLD_RANK: " and the ending, fitted again.
    void setRankText(const std::string& ending);
    void buildShipMenu();
    void addKeyListener();
    // The press feedback and the one-line actions of the dispatch table.
    void pressTab(int tag);
    void scheduleRestore(float delay);
};
