// Lettering in the style of the game's art: a label with a dark outline, so a fitted label reads
// as the outlined text the buttons' pictures carry (and stays readable on a bright or a busy
// face).
#pragma once

#include "engine/base/Color.h"

namespace eng {
class Label;
}
namespace ui {

// The art's outline colour.
constexpr eng::Color3B kOutlineInk{38, 46, 69};

// Gives a label its outline, about a sixteenth of its line's height wide. The label draws it
// itself, so it keeps to the text through changes of text, scale and place.
void outlineText(eng::Label* label, eng::Color3B ink = kOutlineInk);

}  // namespace ui
