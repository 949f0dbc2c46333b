// The bouncing "!" panel a button wears when the player can afford what it leads to (the capsule
// machine's pay button, the game-over screen's capsule button).
#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

namespace ui {

// Adds an "exclamationPanel.png" panel with a black "!" ("text.fnt") to the button, `height`
// high and centred at `at`, both in the button's own (unscaled) coordinates; it hops for ever.
eng::Sprite* addExclamation(eng::Node* button, float height, eng::Vec2 at);

}  // namespace ui
