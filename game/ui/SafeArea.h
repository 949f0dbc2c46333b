// The part of the screen no notch, rounded corner or system bar covers, as the screens place
// their buttons, counters and text; backgrounds still fill the whole screen. The fit check
// lists what a screen shows outside it.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

namespace ui {

// World points (y up); the whole screen when the host reports no insets.
eng::Rect safeArea();
// The x that mirrors x about the middle of the safe area: the twin of a button kept to one
// side, on the other.
float mirroredInSafeArea(float x);
// True when the node's world box (HitTest.h's worldBox) lies inside the safe area, give or take
// half a point of rounding.
bool insideSafeArea(const eng::Node* node);
// The shown buttons of every button set under root that are on the screen, at least in part,
// and leave the safe area, in tree order. A button parked wholly off the screen (on a panel
// slid away) is not seen, so it is not listed.
std::vector<const eng::Node*> buttonsOutsideSafeArea(eng::Node* root);
// The same for the drag areas under root that are on the screen, hidden ones too (their box
// takes touches). An area over the whole screen, such as a playfield that hears a finger
// anywhere and then asks what lies under it, is not listed.
std::vector<const eng::Node*> dragAreasOutsideSafeArea(eng::Node* root);

}  // namespace ui
