// What automation sees of the screen kit: every button the running scene's button sets hold,
// for dumps, and the node a script names by tag or sprite-frame name, for taps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

namespace desktop {

struct KitButton {
    const eng::Node* node = nullptr;
    int tag = -1;
    std::string name;     // the node's name ("" for none)
    std::string frame;    // the sprite frame a sprite button shows ("" for none)
    eng::Rect worldRect;  // around the button's own box, world points (y up)
    bool shown = false;   // the button, its set and all their ancestors are visible
    bool armed = false;   // a press would be taken now: the set's lock open, its layer (if any)
                          // on top, the tag live
};

// Every button of every set under root, sets in tree order, buttons in the order added.
std::vector<KitButton> listKitButtons(eng::Node* root);

// What "tap tag:N" or "tap frame:NAME" names.
struct TapTarget {
    enum class By { Tag, Frame } by = By::Tag;
    int tag = -1;
    std::string frame;
    std::string describe() const;  // "tag:3", "frame:PAUSEresume.png"
};

// The centre of the first shown match: kit buttons first (so a button wins over a rocket that
// happens to carry the same tag; one whose centre is on the screen over one parked off it),
// then any other shown node below root in tree order. Empty when nothing shown matches.
std::optional<eng::Vec2> findTapPoint(eng::Node* root, const TapTarget& target);

}  // namespace desktop
