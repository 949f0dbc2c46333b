// The mark on a sprite that stands for a colour (a lane's pad, a tutorial picture): a child
// sprite named "symbol" showing one of the sheet's "colourMark<Colour>.png" frames, which
// sit on the same sheet as their carriers, so a mark adds no texture switch.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

struct ColourSymbolPlace {
    eng::Vec2 at{0.5f, 0.5f};  // the mark's centre, in fractions of the carrier's size
    float height = 0.5f;       // the mark's height, a fraction of the carrier's height
    bool paired = false;       // a second mark mirrored across the carrier's middle
};

// Shows the mark of `colour` on `carrier` (replacing the one shown), or hides it when `on`
// is false. The mark keeps its own colours whatever the carrier is tinted, and fades with it.
void showColourSymbolOn(eng::Sprite& carrier, int colour, bool on, ColourSymbolPlace place = {});

// The mark a carrier shows, named like colourSymbol ("red+yellow"), read from its mark's
// frame; "" when the mark is hidden or there is none.
std::string shownSpriteColourSymbol(const eng::Node& carrier);

// Whether the node has been given a mark, shown or hidden.
bool hasColourSymbolSprite(const eng::Node& carrier);
