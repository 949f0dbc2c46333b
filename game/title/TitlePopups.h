// The title's two one-time popups: the games-service sign-in offer and the seasonal mode's
// announcement. Both share one layout (a panel scaling in at the middle, a title line, a
// wrapped body, buttons hanging below) and one rule for their buttons: the first press kills
// the pressed button's tag and the popup's lock, gives the screen back (popupNode = null) and
// the popup goes 0.25 s later, so a second tap during the fade does nothing. An open popup is
// the top layer of the scene's stack and takes every touch.
#pragma once

#include "engine/base/Ref.h"
#include "game/ui/Layer.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
namespace ui {
class PopupFrame;
}
class TitleScene;

class TitlePopups {
  public:
    explicit TitlePopups(TitleScene& scene) : _scene(scene) {}

    void showGoogleSignInPopup();
    void showXmasUnlockPopup();
    // The back key's answer: the open popup goes at once.
    void closeNow();
    // The popup's node is on its way out (its fade): the screen is the layers' below again.
    void close();

    eng::Node* popupNode = nullptr;  // the open popup; null when none
    eng::RefPtr<ui::Layer> layer;    // the open popup's; null when none

  private:
    // The popup whose node is root opens on its own layer (made beforehand when its buttons
    // need it).
    void open(eng::Node* root);
    // Raises the popup until its hanging tick clears the mode menu's buttons.
    void keepAboveModeButtons(const ui::PopupFrame& popup, const eng::Sprite* tick) const;

    TitleScene& _scene;
};
