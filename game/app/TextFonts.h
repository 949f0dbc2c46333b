// Which font a language's texts are drawn with, decided in this one place for the game and for
// the desktop host's own overlays. The bitmap fonts cover the Latin-script languages; the
// others are TTF labels: Japanese in its own face, every other one in the rounded composite
// face the content generator builds.
#pragma once

#include <string>

enum class TextFont { Bitmap, Japanese, Cjk };

// lang: the host's language code ("en", "ja", "ru", "zh-CN", ...).
TextFont textFontFor(const std::string& lang);
// The TTF file of a TTF font: "MTLmr3m.ttf" for Japanese, "cjk.otf" otherwise.
const char* ttfFileFor(TextFont font);
