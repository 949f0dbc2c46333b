// BMFont text descriptions (".fnt"): glyph rects in page textures, per-glyph placement and
// advance, kerning pairs. Pixels, y down, as the file writes them.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace eng {

struct BMGlyph {
    uint32_t id = 0;                          // code point
    int x = 0, y = 0, width = 0, height = 0;  // in the page, top-left origin
    int xoffset = 0, yoffset = 0;             // from the pen position and the top of the line
    int xadvance = 0;
    int page = 0;
};

struct BMFontDef {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;                    // top of the line to the baseline
    int scaleW = 0, scaleH = 0;      // page size
    std::vector<std::string> pages;  // file names by page id, relative to the .fnt
    std::unordered_map<uint32_t, BMGlyph> glyphs;
    std::unordered_map<uint64_t, int> kernings;  // (first << 32 | second) -> amount

    const BMGlyph* glyph(uint32_t id) const {
        auto it = glyphs.find(id);
        return it == glyphs.end() ? nullptr : &it->second;
    }
    int kerning(uint32_t first, uint32_t second) const {
        auto it = kernings.find((uint64_t(first) << 32) | second);
        return it == kernings.end() ? 0 : it->second;
    }
};

// Parses the text form. Unknown tags and keys are ignored; false (with `error`) when there is
// no "common" line or no page.
bool readBMFont(const std::string& text, BMFontDef& out, std::string& error);

// A loaded font: the description and its page textures (null entries for pages that failed
// to load).
class BMFont : public Ref {
  public:
    const BMFontDef& def() const { return _def; }
    Texture2D* pageTexture(int page) const;
    const std::string& path() const { return _path; }

  private:
    friend class FontCache;
    BMFont() = default;
    BMFontDef _def;
    std::vector<RefPtr<Texture2D>> _pages;
    std::string _path;
};

// Loaded bitmap fonts by file, loaded once.
class FontCache {
  public:
    static FontCache* getInstance();
    // Null with one log line when the file is missing or malformed.
    BMFont* getBMFont(const std::string& file);
    void removeAll() { _fonts.clear(); }

  private:
    FontCache() = default;
    std::unordered_map<std::string, RefPtr<BMFont>> _fonts;  // by full path
};

}  // namespace eng
