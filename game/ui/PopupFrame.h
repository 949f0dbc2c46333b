// The popup frame the round-end screens share: a panel sprite centred in the screen's safe
// area, scaled to a fraction of its width, scaling in from 0; its title fitted to the panel;
// children placed and sized in the panel's own coordinates (fractions of the panel, so they stay
// put while it scales); buttons hanging below its lower edge, pressed through one ButtonSet.
//
//     ui::PopupFrame popup = ui::PopupFrame::open(this, visibleSize, {.panel =
//     "freeGiftPanel.png"}); popup.addTitle(*app, CrossPlat::getLocalisedString("FREE_GIFT"), 0.2f,
//     {0.5f, 0.8f}); popup.addHangingButton("tickButton.png", 0.4f, 0.5f, 2);
//     popup.buttons().onPress([this](int tag) { ... });
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng
namespace ui {

class ButtonSet;
class KitHost;
class Layer;

struct PopupSpec {
    std::string panel;            // sprite frame (or image) of the panel
    float widthFraction = 0.55f;  // on-screen panel width as a fraction of the safe area's
    int z = 2000;
    float scaleInTime = 0.25f;  // 0: appears at full size
    // The layer the popup's buttons belong to (its lock, and silence while another layer is on
    // top); null gives the buttons a lock of their own.
    Layer* layer = nullptr;
};

// The widest a title may be (as a fraction of the panel) on a popup with a close button in its
// top right corner, centred, so that it keeps clear of the button.
constexpr float kTitleWidthBesideClose = 0.64f;

class PopupFrame {
  public:
    // Adds the panel to `parent` at the middle of the safe area of a screen `visible` big (all
    // of it when nothing covers the screen) and starts its scale-in.
    static PopupFrame open(eng::Node* parent, const eng::Size& visible, const PopupSpec& options);

    eng::Sprite* panel() const { return _panel; }
    // The panel's scale once it has scaled in, and its size on screen (Pw, Ph) then.
    float scale() const { return _scale; }
    eng::Size onScreenSize() const;

    // Adds a child at fractions of the panel; heightFraction > 0 sizes its box to that
    // fraction of the panel's height (0 keeps its scale). Returns the child.
    eng::Node* addAt(eng::Node* child, eng::Vec2 at, float heightFraction = 0, int z = 0);
    // A black title of the game's label rule, fractionally high, never wider than
    // maxWidthFraction of the panel.
    eng::Label* addTitle(KitHost& app, const std::string& text, float heightFraction, eng::Vec2 at,
                         float maxWidthFraction = 0.75f, int z = 0);
    // A button hanging below the panel (its centre 0.2 of its own height under the lower
    // edge), x a fraction of the panel's width, registered in buttons() with the tag.
    eng::Sprite* addHangingButton(const std::string& frame, float heightFraction, float x, int tag,
                                  int z = 0);
    // Makes the panel `factor` times larger, but never wider than maxWidthFraction of the
    // safe area: for a text the text floor keeps larger than its room (fit it again after).
    // False when the panel could not grow.
    bool grow(float factor, float maxWidthFraction);
    // The set holding the popup's buttons; made on first use, inside the panel and in front of
    // its children.
    ButtonSet& buttons();

  private:
    eng::Sprite* _panel = nullptr;
    Layer* _layer = nullptr;
    ButtonSet* _buttons = nullptr;
    float _scale = 1;
    float _scaleInTime = 0;
};

}  // namespace ui
