// The ship menu: a scroll menu of every ship on the title, opened by the ships button. Locked
// ships wear grey; a tick marks the equipped one. An available ship centred shows the tick
// (equip) and play (equip and go on to the mode menu); a locked one shows the capsule machine,
// where ships are won. The row of back, tick and capsule buttons waits below the screen.
#pragma once

#include <optional>

#include "engine/base/Ref.h"
#include "game/title/PressStyle.h"
#include "game/ui/Layer.h"

namespace eng {
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace eng
class KelvaneScrollMenu;
class TitleScene;

class TitleShipMenu {
  public:
    explicit TitleShipMenu(TitleScene& scene) : _scene(scene) {}

    void buildShipRow();
    void buildShipMenu();
    // The menu's layer, on the stack while the menu is open, and its row's set.
    void buildLayer();
    void transition();
    void transitionExit();
    void transitionExitToModeMenu();
    void centred();
    void scrolling();
    void pressedEquipShip();
    void specialPlayButtonPress();
    void specialPlayButtonPressOver();
    void finishPlayButtonRescale();
    bool shown() const;
    // The row answers a finger: the menu is open and the row has slid in.
    bool rowTakesTouches() const;
    // The menu index of the stored equipped ship; a value that names no entry of the menu is
    // replaced by the default rocket in the store first.
    int equippedShipIndex();
    // True when menu entry k may be equipped: the dice, the default rocket, a seasonal ship,
    // or an unlocked ship.
    bool shipEntryAvailable(int k) const;
    // How a press on the ships button, the row or the play button while the menu is open
    // plays; none when the press is not the menu's.
    std::optional<PressStyle> pressStyle(int tag) const;
    // A press on the play button while the menu is open, or on one of the row's buttons;
    // false when the press is not the menu's.
    bool press(eng::Node* button);

    KelvaneScrollMenu* shipMenu = nullptr;
    eng::SkeletonAnimation* animatedShip = nullptr;
    eng::Sprite* shipBackButton = nullptr;
    eng::Sprite* equipButton = nullptr;
    eng::Sprite* shipCapsuleButton = nullptr;
    int seasonalShipCount = 0;
    // Where the row of buttons rests when the menu is open.
    float shipRowY = 0;
    eng::RefPtr<ui::Layer> layer;

  private:
    // Starts the idle animation of menu entry k when it is a skeleton; stops the previous one.
    void animateEntry(int k);

    TitleScene& _scene;
};
