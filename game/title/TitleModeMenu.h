// The mode menu: classic, meteor and the seasonal mode, the last two locked until five classic
// rounds have been played, and the slides between it and the main screen.
#pragma once

#include <string>

#include <optional>

#include "engine/base/Ref.h"
#include "game/title/PressStyle.h"
#include "game/ui/Layer.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng
class TitleScene;

class TitleModeMenu {
  public:
    // Where a mode button's two lines go, as fractions of the button's own size: each line's
    // centre height, and the box its text is fitted to (as tall as it may be, shrunk to fit
    // the width). Each kind of art leaves its own room.
    struct LineBox {
        float y, height, width;
    };
    struct ButtonLines {
        LineBox top, bottom;
        // The second line is kept no taller than the first, which reads as the heading.
        bool headingFirst;
    };

    explicit TitleModeMenu(TitleScene& scene) : _scene(scene) {}

    void build();
    // The menu's layer and its buttons' set; the layer stands on the stack while the menu is
    // open, and the back key on it slides the menu away.
    void buildLayer();
    // The layer goes on the stack as the menu slides in (from the main screen or the ship
    // menu), under any settings tabs that hang down.
    void openLayer();
    // A line of text on a mode button, in the button's own coordinates; returns the label.
    eng::Label* addButtonString(const std::string& text, bool topLine, eng::Sprite* button,
                                const ButtonLines& lines) const;
    void transition();
    void transitionExit();
    // True when the mode menu is what the title shows.
    bool shown() const;
    // How a press on one of the menu's buttons plays; none when the tag is not the menu's.
    std::optional<PressStyle> pressStyle(int tag) const;
    // A press on one of the menu's buttons; false when the button is not the menu's.
    bool press(eng::Node* button);

    eng::Sprite* classicButton = nullptr;
    eng::Sprite* meteorButton = nullptr;
    eng::Sprite* seasonalButton = nullptr;
    eng::Sprite* modeBackButton = nullptr;
    bool modesLocked = true;
    eng::RefPtr<ui::Layer> layer;

  private:
    // The meteor and seasonal buttons' row, a proportional gap above the classic one.
    void placeTopRow();
    // The mode a press on the tag picks, chosen the moment the press is taken; the round
    // follows a press beat later.
    void chooseMode(int tag);

    TitleScene& _scene;
};
