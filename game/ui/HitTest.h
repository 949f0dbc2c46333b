// The one hit test under every button of the game: a world point against the node's own box,
// taken in the node's own coordinates, so scaled, rotated and nested buttons are right.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

namespace ui {

// The node's box in its own coordinates: the skeleton's bounds for a skeletal node, the content
// rectangle otherwise.
eng::Rect localBox(const eng::Node* node);
// The smallest world rectangle around the node's box (what dumps and scripts report).
eng::Rect worldBox(const eng::Node* node);
// True when the node and every ancestor are visible.
bool isShown(const eng::Node* node);
// True when the world point lies in the node's box, shown or not (an invisible touch area).
bool insideBox(const eng::Node* node, const eng::Vec2& worldPoint);
// True when the node is shown and the world point lies in its box. A node squashed to scale 0
// (a popup still scaling in) is hit nowhere.
bool hits(const eng::Node* node, const eng::Vec2& worldPoint);

}  // namespace ui
