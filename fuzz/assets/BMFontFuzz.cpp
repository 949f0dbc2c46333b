// Any text through the BMFont reader, then every glyph and kerning lookup it produced.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/BMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::BMFontDef font;
    std::string error;
    if (!eng::readBMFont(text, font, error)) return 0;
    long sum = 0;
    for (const auto& [id, g] : font.glyphs) {
        const eng::BMGlyph* same = font.glyph(id);
        sum += same->x + same->width + font.kerning(id, id);
    }
    return sum == 42 ? 0 : 0;
}
