// The scene between rounds: the animated logo, the play button with its three small buttons,
// and the pieces the scene slides in over them, each with its own class: the rank line
// (TitleRankLine), the mode menu (TitleModeMenu), the ship menu (TitleShipMenu), the settings
// tabs and credits (TitleSettings), the colour marks' switch (TitleMarksSwitch) and the popups
// (TitlePopups). The scene sets them up,
// dispatches each press to the piece it belongs to and holds the touch lock; the steps its
// timers run keep their names here and forward to the pieces.
//
// What is open stands on the scene's layer stack: the main screen at the bottom, then the mode
// or ship menu, the settings tabs and the credits, and a popup on top. Each layer answers the
// back key for itself and takes the touches meant for it: the mode and ship menus take the
// main screen's place, the tabs hang over whatever is below and leave it live, and a popup
// takes every touch.
//
// One lock serialises everything but a popup's own buttons: the main screen's layer's, which
// every layer but a popup's shares. Every press closes it (`touchArmed` turns false) and
// whatever the press starts opens it again once its animation is over (scheduleRestore, the
// kit's timed opening); a press that starts nothing opens it at once. While it is closed
// no button and no back key does anything, so a second tap during a transition is dropped,
// never queued.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/EventListener.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneTags.h"
#include "game/title/PressStyle.h"
#include "game/title/TitleMarksSwitch.h"
#include "game/title/TitleModeMenu.h"
#include "game/title/TitlePopups.h"
#include "game/title/TitleRankLine.h"
#include "game/title/TitleSettings.h"
#include "game/title/TitleShipMenu.h"
#include "game/ui/LayerStack.h"

namespace eng {
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace eng
namespace ui {
class ButtonSet;
}
class GameApp;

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
    static constexpr int kMarksTabTag = 75;
    // Classic rounds that unlock the meteor and seasonal modes.
    static constexpr int kRoundsToUnlock = 5;

    static eng::Scene* createScene();
    static TitleScene* create();
    bool init() override;

    // ---- What the app and the host tell the running title ----
    void onSignedIn() override { lateCheckRank(); }
    void onSettingsChanged() override { settings.syncTabGraphics(); }

    // ---- Presses, the lock and the back key (TitleSceneInput.cpp) ----
    // A press the kit hands over, the lock closed: what it starts opens the lock again.
    void buttonPressed(eng::Node* node);
    // How the kit plays the press of a button with the tag, asked of the pieces in the order
    // buttonPressed asks them.
    PressStyle pressStyle(int tag) const;
    // Buttons and the back key work: the main screen's lock is open.
    bool touchArmed() const;
    // Opens the lock after the delay, or at once for 0 (a press that started nothing); a later
    // call replaces an earlier one.
    void scheduleRestore(float delay);
    // That opening is under way.
    bool restoreTouchPending() const;
    // The lock opened at once, as a scheduled step.
    void restoreTouch(float) { scheduleRestore(0); }
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    void moveToGameScene(float);
    void moveToGachaScene(float);

    // ---- The steps the scene's timers run, each the piece's of the same name ----
    void modeMenuTransition(float) { modeMenu.transition(); }
    void switchToModeLabel(float) { rank.switchToModeLabel(); }
    void switchToRankLabel(float) { rank.switchToRankLabel(); }
    void shipMenuTransition(float) { ships.transition(); }
    void shipMenuTransitionExit(float) { ships.transitionExit(); }
    void shipMenuTransitionExitToModeMenu(float) { ships.transitionExitToModeMenu(); }
    void specialPlayButtonPressOver(float) { ships.specialPlayButtonPressOver(); }
    void syncTabGraphics(float) { settings.syncTabGraphics(); }
    void checkSignedIn(float) { rank.checkSignedIn(); }
    void checkRank(float) { rank.checkRank(); }
    void lateCheckRank() { rank.lateCheckRank(); }
    void showGoogleSignInPopup(float) { popups.showGoogleSignInPopup(); }
    void showXmasUnlockPopup(float) { popups.showXmasUnlockPopup(); }

    // ---- Fields ----
    eng::Size visibleSize;
    GameApp* app = nullptr;
    eng::SkeletonAnimation* logo = nullptr;
    eng::Sprite* playButton = nullptr;
    eng::Sprite* settingsButton = nullptr;
    eng::Sprite* rocketsButton = nullptr;
    eng::Sprite* capsuleButton = nullptr;
    float playButtonScale = 1;
    std::string languageSuffix;  // "" or "Japanese"
    // What is open, bottom first, and the main screen's layer under everything.
    ui::LayerStack layers;
    eng::RefPtr<ui::Layer> mainLayer;
    // The main screen's buttons; each piece has a set of its own on its own layer.
    ui::ButtonSet* buttons = nullptr;
    // A set for a piece's layer, whose presses come to buttonPressed.
    ui::ButtonSet* makeButtonSet(ui::Layer* layer);
    // A layer of the scene's, sharing the main screen's lock. The back key on it runs `close`
    // and locks the scene until what close started opens it again; without close the key
    // passes down. It leaves what is below it live when passTouches says so.
    eng::RefPtr<ui::Layer> makeLayer(const char* name, bool passTouches,
                                     std::function<void()> close = {});

    // ---- The pieces ----
    TitleRankLine rank{*this};
    TitleModeMenu modeMenu{*this};
    TitleShipMenu ships{*this};
    TitleSettings settings{*this};
    TitlePopups popups{*this};
    TitleMarksSwitch marks{*this};

  private:
    // Set-up steps.
    void buildLogo();
    void buildMainButtons();
    void buildButtonSet();
    void addKeyListener();
};
