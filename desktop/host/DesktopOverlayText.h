// Text for the host's own overlays (video countdown, quit question), drawn with the game's
// fonts, chosen as the game chooses them (game/app/TextFonts.h).
#pragma once

#include <string>

namespace eng {
class Label;
}

namespace desktop {

// A white, centred label scaled to `height` scene points (never null).
eng::Label* makeOverlayLabel(const std::string& text, const std::string& lang, float height);
// Replaces a label's text and keeps it `height` tall.
void setOverlayText(eng::Label* label, const std::string& text, float height);

}  // namespace desktop
