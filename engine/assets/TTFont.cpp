#include "engine/assets/TTFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            log("FreeType could not start; TTF labels will be empty");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

constexpr float kMaxPixelSize = 2048;  // larger requests are clamped: glyph bitmaps get huge

}  // namespace

struct TTFont::Impl {
    std::vector<uint8_t> bytes;  // FreeType reads the face from this memory
    FT_Face face = nullptr;
    FT_F26Dot6 currentSize = -1;
};

TTFont* TTFont::createWithData(std::vector<uint8_t> bytes, const std::string& name) {
    FT_Library lib = library();
    if (!lib) return nullptr;  // logged once when FreeType failed to start
    if (bytes.empty()) {
        log("font %s unreadable: empty file", name.c_str());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    if (FT_New_Memory_Face(lib, impl->bytes.data(), static_cast<FT_Long>(impl->bytes.size()), 0,
                           &impl->face) != 0) {
        log("font %s unreadable: not a TrueType/OpenType font", name.c_str());
        return nullptr;
    }
    if (!FT_IS_SCALABLE(impl->face)) {
        FT_Done_Face(impl->face);
        log("font %s unreadable: not a scalable font", name.c_str());
        return nullptr;
    }
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
    auto* f = new TTFont();
    f->_impl = std::move(impl);
    f->_name = name;
    f->autorelease();
    return f;
}

TTFont::~TTFont() {
    if (_impl && _impl->face) FT_Done_Face(_impl->face);
}

bool TTFont::selectSize(float pixelSize) {
    float px = std::fmin(std::fmax(pixelSize, 1.0f), kMaxPixelSize);
    auto size = static_cast<FT_F26Dot6>(std::lround(px * 64));
    if (size == _impl->currentSize) return true;
    if (FT_Set_Char_Size(_impl->face, 0, size, 72, 72) != 0) return false;
    _impl->currentSize = size;
    return true;
}

TTFont::Metrics TTFont::metrics(float pixelSize) {
    Metrics m;
    if (!selectSize(pixelSize)) return m;
    const FT_Size_Metrics& sm = _impl->face->size->metrics;
    m.ascender = static_cast<int>((sm.ascender + 63) >> 6);
    m.descender = static_cast<int>(sm.descender >> 6);
    m.lineHeight = static_cast<int>((sm.height + 63) >> 6);
    if (m.lineHeight < m.ascender - m.descender) m.lineHeight = m.ascender - m.descender;
    return m;
}

namespace {

// A damaged font can give an outline thousands of times its size, and rendering it would
// allocate that bitmap. Real glyphs stay within a few em of their origin.
bool plausibleOutline(FT_GlyphSlot slot, FT_F26Dot6 size) {
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    const long long limit = 8LL * std::max<long long>(size, 64 * 16);
    return static_cast<long long>(box.xMax) - box.xMin <= limit &&
           static_cast<long long>(box.yMax) - box.yMin <= limit;
}

}  // namespace

const TTFont::Glyph& TTFont::glyph(uint32_t codePoint, float pixelSize) {
    selectSize(pixelSize);
    uint64_t key = (static_cast<uint64_t>(_impl->currentSize) << 32) | codePoint;
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;
    Glyph& g = _glyphs[key];
    FT_Face face = _impl->face;
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        !plausibleOutline(face->glyph, _impl->currentSize) ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return g;
    const FT_GlyphSlot slot = face->glyph;
    g.exists = true;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;  // nothing drawable
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    if (g.width == 0 || g.height == 0) return g;  // a damaged font's empty bitmap: no pixels
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    for (int row = 0; row < g.height; ++row) {
        const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        std::memcpy(&g.coverage[static_cast<size_t>(row) * g.width], src, g.width);
    }
    return g;
}

int TTFont::kerning(uint32_t left, uint32_t right, float pixelSize) {
    FT_Face face = _impl->face;
    if (!FT_HAS_KERNING(face) || !selectSize(pixelSize)) return 0;
    FT_Vector k{};
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                       FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    return static_cast<int>(k.x >> 6);
}

TTFontCache* TTFontCache::getInstance() {
    static TTFontCache* instance = new TTFontCache();
    return instance;
}

TTFont* TTFontCache::getFont(const std::string& file) {
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->fullPathOrLog(file, "font");
    if (path.empty()) return nullptr;
    if (auto it = _fonts.find(path); it != _fonts.end()) return it->second.get();
    TTFont* f = TTFont::createWithData(fu->getDataFromFile(path), path);
    if (f) _fonts[path] = f;
    return f;
}

}  // namespace eng
