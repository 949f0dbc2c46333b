// Text that fits: a label made by the game's one label rule (KitHost::createTextLabel: a TTF
// label for languages that need it, else the "text.fnt" bitmap font), scaled to a height and
// shrunk to a maximum width, and never drawn below the height a line can still be read at.
#pragma once

#include <string>

namespace eng {
class Label;
}
namespace ui {

class KitHost;

// The smallest line of text the game draws: 12 points per 320 of the screen's width (about the
// smallest type phone guidelines allow), in world points.
constexpr float kMinLinePerWidth = 12.0f / 320.0f;
float minTextLineHeight();

// Sizes below are in the coordinates the label is placed in; `pointsPerUnit` is how many world
// points one of those units is on the screen (the parent's scale once it has settled), so the
// floor can be told in them.
//
// A new label of `text` (already localised) fitted as ui::fitWithin does, but never lower than
// the floor: a text too wide to be read on one line wraps at maxWidth onto lines at the floor's
// height instead, so its box grows taller than `height`, and the layout around it gives way.
eng::Label* fittedLabel(KitHost& app, const std::string& text, float height, float maxWidth = 0,
                        float pointsPerUnit = 1);
// Changes a label's text and fits it again to the same rule.
void refitText(eng::Label* label, const std::string& text, float height, float maxWidth = 0,
               float pointsPerUnit = 1);
// Fits a label's current text to the same rule.
void fitText(eng::Label* label, float height, float maxWidth = 0, float pointsPerUnit = 1);
// A centred paragraph: each line `lineHeight` high (a one-line text's height), wrapped at
// `lineWidth`; shrunk, and wrapped again at the smaller size, until the block is at most
// `maxHeight` high (0 sets no limit), but never below the floor: a text that will not fit its
// block at the floor's height takes more room than `maxHeight`. Lines break after spaces and,
// in Japanese, at the text's phrase hints and punctuation (eng/scene/LineBreaks.h); a word
// longer than a line breaks where the line ends.
eng::Label* wrappedLabel(KitHost& app, const std::string& text, float lineHeight, float lineWidth,
                         float maxHeight = 0, float pointsPerUnit = 1);

}  // namespace ui
