// Text for the host's own overlays (video countdown, quit question), drawn with the game's
// fonts: the bitmap font for Latin-script languages, an outline font for those it lacks.
#pragma once

#include <string>

namespace eng {
class Label;
}

namespace desktop {

// True for the languages whose texts need an outline font (the game's own rule).
bool needsOutlineFont(const std::string& lang);
// A white, centred label scaled to `height` scene points (never null).
eng::Label* makeOverlayLabel(const std::string& text, const std::string& lang, float height);
// Replaces a label's text and keeps it `height` tall.
void setOverlayText(eng::Label* label, const std::string& text, float height);

}  // namespace desktop
