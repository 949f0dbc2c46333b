// The kit's surface for gestures that are not presses: drags, flings and taps on things that
// are not buttons (a carousel's row, a slider). A screen names the node whose box is the touch
// area and says what to do when a finger comes down, moves and lifts; the area does the rest:
// the box test in the area's own coordinates (so a hidden, scaled or moved area is right), one
// finger at a time (a second finger is left to whatever lies behind), and a cancelled touch
// (the pointer left the window, the system took the touch) ending like a lift where it was
// last seen, so a gesture is always finished. A lift the area could not hear (its scene was
// paused at that moment) is made good when that finger next comes down.
//
// The listener takes the area's place in draw order and swallows the touches it claims.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class EventListenerTouchOneByOne;
class Node;
}  // namespace eng

namespace ui {

// One finger's path in world coordinates.
struct DragPoint {
    eng::Vec2 start;     // where it came down
    eng::Vec2 previous;  // where the previous event saw it
    eng::Vec2 location;  // where it is now
};

struct DragHandlers {
    // A finger came down inside the area's box; true claims it (moves and the lift follow).
    std::function<bool(const DragPoint&)> down;
    std::function<void(const DragPoint&)> moved;
    // Lifted or cancelled; called once per claimed finger.
    std::function<void(const DragPoint&)> up;
};

// Attaches a drag area to `area` (which may be hidden: only its box counts). The listener
// lives as long as the area.
eng::EventListenerTouchOneByOne* attachDragArea(eng::Node* area, DragHandlers handlers);

// The drag areas under root (root included) that are running, in the order they were attached.
std::vector<eng::Node*> dragAreasUnder(const eng::Node* root);

}  // namespace ui
