// Lettering in the style of the game's art: a label with a dark outline, made of copies of the
// label drawn behind it at eight points around, so a fitted label reads as the outlined text
// the buttons' pictures carry (and stays readable on a bright or a busy face).
#pragma once

#include "engine/base/Color.h"

namespace eng {
class Label;
}
namespace ui {

class KitHost;

// The art's outline colour.
constexpr eng::Color3B kOutlineInk{38, 46, 69};

// Gives a fitted label its outline, about a sixteenth of its line's height wide. The copies are
// the label's children, so they follow its scale and place; call it again after the text
// changes.
void outlineText(KitHost& app, eng::Label* label, eng::Color3B ink = kOutlineInk);

}  // namespace ui
