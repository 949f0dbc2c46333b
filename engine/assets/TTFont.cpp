#include "engine/assets/TTFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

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

constexpr float kMaxPixelSize = 2048;    // larger requests are clamped: glyph bitmaps get huge
constexpr float kMaxStrokeRadius = 256;  // pixels; the same reason

}  // namespace

struct TTFont::Impl {
    std::vector<uint8_t> bytes;  // FreeType reads the face from this memory
    FT_Face face = nullptr;
    FT_F26Dot6 currentSize = -1;
    FT_Stroker stroker = nullptr;  // made on the first stroked glyph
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
    if (!_impl) return;
    if (_impl->stroker) FT_Stroker_Done(_impl->stroker);
    if (_impl->face) FT_Done_Face(_impl->face);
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

// Copies a rendered bitmap's coverage; anything but 8-bit grey has nothing drawable.
void copyCoverage(const FT_Bitmap& bm, TTFont::Glyph& g) {
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    if (g.width == 0 || g.height == 0) return;  // a damaged font's empty bitmap: no pixels
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    for (int row = 0; row < g.height; ++row) {
        const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        std::memcpy(&g.coverage[static_cast<size_t>(row) * g.width], src, g.width);
    }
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
    copyCoverage(slot->bitmap, g);
    return g;
}

const TTFont::Glyph& TTFont::strokedGlyph(uint32_t codePoint, float pixelSize, float radius) {
    selectSize(pixelSize);
    const auto r = static_cast<FT_Fixed>(
        std::lround(std::fmin(std::fmax(radius, 0.0f), kMaxStrokeRadius) * 64));
    const uint64_t key = (static_cast<uint64_t>(r) << 44) |
                         (static_cast<uint64_t>(_impl->currentSize) << 24) | codePoint;
    auto it = _strokedGlyphs.find(key);
    if (it != _strokedGlyphs.end()) return it->second;
    Glyph& g = _strokedGlyphs[key];
    FT_Face face = _impl->face;
    if (!_impl->stroker && FT_Stroker_New(library(), &_impl->stroker) != 0) {
        _impl->stroker = nullptr;
        return g;
    }
    FT_Stroker_Set(_impl->stroker, r, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    FT_Glyph shape = nullptr;
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
        !plausibleOutline(face->glyph, _impl->currentSize) ||
        FT_Get_Glyph(face->glyph, &shape) != 0)
        return g;
    g.exists = true;
    g.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    // The outside border of every contour, filled, is the glyph grown by the radius.
    if (FT_Glyph_StrokeBorder(&shape, _impl->stroker, 0, 1) == 0 &&
        FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(shape);
        g.left = bitmap->left;
        g.top = bitmap->top;
        copyCoverage(bitmap->bitmap, g);
    }
    FT_Done_Glyph(shape);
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
