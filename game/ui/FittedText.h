// Text that fits: a label made by the game's one label rule (GameApp::createTextLabel: a TTF
// label from GameApp::getAsianLabel for languages that need it, else the "text.fnt" bitmap
// font), scaled to a height and shrunk to a maximum width.
#pragma once

#include <string>

namespace eng {
class Label;
}
class GameApp;

namespace ui {

// A new label of `text` (already localised) fitted as ui::fitWithin does.
eng::Label* fittedLabel(GameApp& app, const std::string& text, float height, float maxWidth = 0);
// Changes a label's text and fits it again to the same rule.
void refitText(eng::Label* label, const std::string& text, float height, float maxWidth = 0);
// A label of `text` wrapped into lines no wider than `wrapWidth` on screen, the whole block
// scaled to `height` (and never wider than wrapWidth).
eng::Label* wrappedLabel(GameApp& app, const std::string& text, float height, float wrapWidth);

}  // namespace ui
