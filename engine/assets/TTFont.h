// Outline fonts (TTF/OTF) through FreeType: line metrics, advances, kerning and rasterised
// glyph coverage at any pixel size. Sizes are in pixels (points at content scale 1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class TTFont : public Ref {
  public:
    struct Metrics {
        int ascender = 0;   // baseline to the top of the line, pixels
        int descender = 0;  // baseline to the bottom, pixels, negative below
        int lineHeight = 0;
    };
    struct Glyph {
        bool exists = false;    // the font has this character
        int advance = 0;        // pixels
        int left = 0, top = 0;  // bitmap origin from the pen: right, and up from the baseline
        int width = 0, height = 0;
        std::vector<uint8_t> coverage;  // width * height, rows top first
    };

    // Null with one log line when the bytes are not a font.
    static TTFont* createWithData(std::vector<uint8_t> bytes, const std::string& name);
    ~TTFont() override;

    Metrics metrics(float pixelSize);
    // Cached per size; never null.
    const Glyph& glyph(uint32_t codePoint, float pixelSize);
    // The glyph grown by `radius` pixels all round (FreeType's stroker, round joins), for an
    // outline under the glyph: its coverage holds the glyph's own and the rim's. Cached per
    // size and radius; never null.
    const Glyph& strokedGlyph(uint32_t codePoint, float pixelSize, float radius);
    int kerning(uint32_t left, uint32_t right, float pixelSize);
    const std::string& getName() const { return _name; }

  private:
    TTFont() = default;
    bool selectSize(float pixelSize);

    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _name;
    std::unordered_map<uint64_t, Glyph> _glyphs;  // (size in 1/64 px << 32) | code point
    // (radius in 1/64 px << 44) | (size in 1/64 px << 24) | code point
    std::unordered_map<uint64_t, Glyph> _strokedGlyphs;
};

class TTFontCache {
  public:
    static TTFontCache* getInstance();
    // Null with one log line when the file is missing or not a font.
    TTFont* getFont(const std::string& file);
    void removeAll() { _fonts.clear(); }

  private:
    TTFontCache() = default;
    std::unordered_map<std::string, RefPtr<TTFont>> _fonts;  // by full path
};

}  // namespace eng
