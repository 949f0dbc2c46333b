#include "game/app/TextFonts.h"

TextFont textFontFor(const std::string& lang) {
    if (lang == "ja") return TextFont::Japanese;
    for (const char* code : {"ru", "ko", "zh-CN", "zh", "zh-TW", "zh-rCN", "zh-rTW"})
        if (lang == code) return TextFont::Cjk;
    return TextFont::Bitmap;
}

const char* ttfFileFor(TextFont font) {
    return font == TextFont::Japanese ? "MTLmr3m.ttf" : "cjk.otf";
}
