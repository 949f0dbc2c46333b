#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/internal/TextLayout.h"

namespace eng {

namespace {

constexpr size_t kQuadsPerBatch = 16383;  // 16-bit indices
constexpr int kMaxTextImageSide = 8192;   // beyond this the text is not drawn (logged)
constexpr float kRasterStep = 0.25f;      // octaves between the sizes outline text is drawn at
constexpr float kMinRasterPx = 8;         // smaller text is unreadable at any sharpness

float contentScale() {
    return Director::getInstance()->getContentScaleFactor();
}

void logMissing(const std::string& font, const std::vector<uint32_t>& missing) {
    if (missing.empty()) return;
    log("font %s has no glyph for U+%04X (%zu character(s) missing)", font.c_str(),
        static_cast<unsigned>(missing.front()), missing.size());
}

}  // namespace

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Label* Label::create() {
    return createAutoreleased<Label>();
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment, float maxLineWidth) {
    Label* l = create();
    l->initWithBMFont(fntFile, text, hAlignment, maxLineWidth);
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    Label* l = create();
    l->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    return l;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text,
                           TextHAlignment hAlignment, float maxLineWidth) {
    _bmFont = FontCache::getInstance()->getBMFont(fntFile);
    _ttFont.reset();
    _fontName = fntFile;
    _text = text;
    _hAlign = hAlignment;
    _maxLineWidth = std::max(0.0f, maxLineWidth);
    relayout();
    return _bmFont.get() != nullptr;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
    _ttFont = TTFontCache::getInstance()->getFont(fontFile);
    _bmFont.reset();
    _fontName = fontFile;
    _text = text;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlign = hAlignment;
    _vAlign = vAlignment;
    relayout();
    return _ttFont.get() != nullptr;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    _hAlign = h;
    _vAlign = v;
    relayout();
}

void Label::setDimensions(float width, float height) {
    _dimensions = {std::max(0.0f, width), std::max(0.0f, height)};
    relayout();
}

void Label::setMaxLineWidth(float width) {
    _maxLineWidth = std::max(0.0f, width);
    relayout();
}

void Label::enableOutline(const Color4B& ink, float width) {
    if (!(width > 0) || !std::isfinite(width)) {
        disableOutline();
        return;
    }
    if (width != _outlineWidth) _ttfTextureDirty = true;
    _outlineInk = ink;
    _outlineWidth = width;
}

void Label::disableOutline() {
    if (_outlineWidth > 0) _ttfTextureDirty = true;
    _outlineWidth = 0;
}

void Label::setTTFFontSize(float size) {
    _fontSize = size;
    relayout();
}

float Label::getLineHeight() const {
    if (_bmFont) return static_cast<float>(_bmFont->def().lineHeight);
    if (_ttFont) return _ttFont->metrics(_fontSize * contentScale()).lineHeight / contentScale();
    return 0;
}

float Label::alignedX(float lineWidth, float blockWidth) const {
    switch (_hAlign) {
        case TextHAlignment::CENTER:
            return (blockWidth - lineWidth) * 0.5f;
        case TextHAlignment::RIGHT:
            return blockWidth - lineWidth;
        default:
            return 0;
    }
}

void Label::relayout() {
    _quads.clear();
    _ttfPlacements.clear();
    _ttfTextureDirty = true;
    _lineCount = 0;
    if (_text.empty() || !hasFont()) {
        _ttfImageW = _ttfImageH = _ttfRasterW = _ttfRasterH = 0;
        setContentSize(_text.empty() && hasFont() ? _dimensions : Size::ZERO);
        return;
    }
    if (_bmFont)
        layoutBMFont();
    else
        layoutTTF();
}

float Label::linesTop(float contentHeight, float linesHeight, float inkAbove) const {
    // A box of the text's own size starts with the ink above the first line; a fixed box
    // aligns the lines themselves.
    if (_dimensions.height <= 0) return contentHeight - inkAbove;
    const float slack = contentHeight - linesHeight;
    return contentHeight - (_vAlign == TextVAlignment::CENTER   ? slack * 0.5f
                            : _vAlign == TextVAlignment::BOTTOM ? slack
                                                                : 0.0f);
}

void Label::layoutBMFont() {
    const BMFontDef& def = _bmFont->def();
    text::decodeUtf8(_text, _codes);
    text::Layout& lay = _layout;
    text::layoutText(
        _codes, _dimensions.width > 0 ? _dimensions.width : _maxLineWidth,
        [&def](uint32_t c) {
            const BMGlyph* g = def.glyph(c);
            if (!g) return text::GlyphMetrics{};
            return text::GlyphMetrics{true, static_cast<float>(g->xadvance),
                                      static_cast<float>(g->xoffset + g->width)};
        },
        [&def](uint32_t a, uint32_t b) { return static_cast<float>(def.kerning(a, b)); }, lay);
    logMissing(_fontName, lay.missing);
    _lineCount = static_cast<int>(lay.lineWidths.size());
    float lineHeight = static_cast<float>(def.lineHeight);
    float blockH = _lineCount * lineHeight;
    // A box of the text's own size holds ink above the first line and below the last too.
    float above = 0, below = 0;
    for (const text::PlacedGlyph& p : lay.glyphs) {
        const BMGlyph* g = def.glyph(p.codePoint);
        if (!g || g->height == 0) continue;
        const float glyphTop = -p.line * lineHeight - g->yoffset;
        above = std::max(above, glyphTop);
        below = std::max(below, g->height - glyphTop - blockH);
    }
    Size content(_dimensions.width > 0 ? _dimensions.width : lay.width,
                 _dimensions.height > 0 ? _dimensions.height : blockH + above + below);
    const float top = linesTop(content.height, blockH, above);
    for (const text::PlacedGlyph& p : lay.glyphs) {
        const BMGlyph* g = def.glyph(p.codePoint);
        if (!g || g->width == 0 || g->height == 0) continue;
        Texture2D* page = _bmFont->pageTexture(g->page);
        float pw =
            page ? static_cast<float>(page->getPixelsWide()) : static_cast<float>(def.scaleW);
        float ph =
            page ? static_cast<float>(page->getPixelsHigh()) : static_cast<float>(def.scaleH);
        if (pw <= 0 || ph <= 0) continue;
        float x = alignedX(lay.lineWidths[p.line], content.width) + p.penX + g->xoffset;
        float yTop = top - p.line * lineHeight - g->yoffset;
        GlyphQuad q;
        q.rect =
            Rect(x, yTop - g->height, static_cast<float>(g->width), static_cast<float>(g->height));
        q.u0 = g->x / pw;
        q.v0 = g->y / ph;
        q.u1 = (g->x + g->width) / pw;
        q.v1 = (g->y + g->height) / ph;
        q.page = g->page;
        _quads.push_back(q);
    }
    setContentSize(content);
}

void Label::layoutTTF() {
    float s = contentScale();
    float px = _fontSize * s;
    _ttfScale = s;
    placeTTF(px, true);
    int blockW = _ttfRasterW, imageH = _ttfRasterH;
    _ttfImageW = blockW;
    _ttfImageH = imageH;
    // Lines are aligned by their own boxes; a box of the text's own size holds the ink too.
    const float linesH = static_cast<float>(_lineCount * _ttFont->metrics(px).lineHeight) / s;
    const float above = static_cast<float>(_ttfInkAbove) / s;
    Size content(_dimensions.width > 0 ? _dimensions.width : blockW / s,
                 _dimensions.height > 0 ? _dimensions.height : imageH / s);
    const float top = linesTop(content.height, linesH, above);
    _ttfImageOrigin = {0, top + above - imageH / s};
    setContentSize(content);
}

void Label::placeTTF(float px, bool tellMissing) {
    _ttfPixelSize = px;
    _ttfPlacements.clear();
    _ttfTextureDirty = true;
    const float ratio = px / (_fontSize * _ttfScale);
    TTFont* font = _ttFont.get();
    TTFont::Metrics m = font->metrics(px);
    float wrap = (_dimensions.width > 0 ? _dimensions.width : _maxLineWidth) * _ttfScale * ratio;
    text::decodeUtf8(_text, _codes);
    text::Layout& lay = _layout;
    auto layOut = [&](float width) {
        text::layoutText(
            _codes, width,
            [font, px](uint32_t c) {
                const TTFont::Glyph& g = font->glyph(c, px);
                if (!g.exists) return text::GlyphMetrics{};
                return text::GlyphMetrics{true, static_cast<float>(g.advance),
                                          static_cast<float>(std::max(0, g.left + g.width))};
            },
            [font, px](uint32_t a, uint32_t b) {
                return static_cast<float>(font->kerning(a, b, px));
            },
            lay);
        return static_cast<int>(lay.lineWidths.size());
    };
    int lines = layOut(wrap);
    if (tellMissing) {
        _measuredLineCount = lines;
    } else if (wrap > 0 && lines != _measuredLineCount) {
        // Advances round differently at another pixel size, so a line that just fitted may
        // no longer (or a wrapped word may now fit): the raster keeps the measured lines,
        // or its image would be stretched over a box of another line count.
        float narrow = 0.75f * wrap, wide = 1.33f * wrap;
        for (int step = 0; step < 10 && lines != _measuredLineCount; ++step) {
            if (lines > _measuredLineCount) {
                narrow = wrap;
            } else {
                wide = wrap;
            }
            wrap = 0.5f * (narrow + wide);
            lines = layOut(wrap);
        }
    }
    if (tellMissing) logMissing(_fontName, lay.missing);
    _lineCount = static_cast<int>(lay.lineWidths.size());
    int blockW =
        static_cast<int>(std::ceil(std::max(lay.width, _dimensions.width * _ttfScale * ratio)));
    _ttfRasterW = blockW;
    _ttfRasterH = _lineCount * m.lineHeight;
    // Marks may rise above the ascender (accented capitals) or hang below the descender: the
    // image grows to hold every glyph's ink.
    int inkTop = 0, inkBottom = _ttfRasterH;
    for (const text::PlacedGlyph& p : lay.glyphs) {
        int x = static_cast<int>(std::lround(alignedX(lay.lineWidths[p.line], blockW) + p.penX));
        int baseline = p.line * m.lineHeight + m.ascender;
        _ttfPlacements.push_back({p.codePoint, x, baseline});
        const TTFont::Glyph& g = font->glyph(p.codePoint, px);
        if (g.height <= 0) continue;
        inkTop = std::min(inkTop, baseline - g.top);
        inkBottom = std::max(inkBottom, baseline - g.top + g.height);
    }
    for (TTFPlacement& placement : _ttfPlacements)
        placement.baseline -= inkTop;
    _ttfInkAbove = -inkTop;
    _ttfRasterH = inkBottom - inkTop;
}

void Label::fitTTFRaster(const AffineTransform& nodeToWorld) {
    // Pixels per content point on screen: the node's scale to the world times the content
    // scale (pixels per world point).
    float sx = std::hypot(nodeToWorld.a, nodeToWorld.b);
    float sy = std::hypot(nodeToWorld.c, nodeToWorld.d);
    float k = std::max(sx, sy);
    if (!(k > 0) || !std::isfinite(k) || _ttfImageW <= 0 || _ttfImageH <= 0) return;
    const float basePx = _fontSize * _ttfScale;
    float wanted = basePx * k;
    // Small changes (a press bounce) keep the raster; steps of a quarter octave bound the sizes
    // the font caches glyphs for.
    float change = std::log2(wanted / _ttfPixelSize);
    if (std::fabs(change) < kRasterStep) return;
    float steps = std::round(std::log2(wanted / basePx) / kRasterStep);
    float px = basePx * std::exp2(steps * kRasterStep);
    px = std::max(px, std::min(basePx, kMinRasterPx));
    // Outlined, the image holds the text twice, one above the other.
    int side = std::max(_ttfImageW, hasOutline() ? 2 * _ttfImageH : _ttfImageH);
    if (side > 0) px = std::min(px, basePx * static_cast<float>(kMaxTextImageSide) / side);
    if (std::fabs(px - _ttfPixelSize) < 1e-3f) return;
    placeTTF(px, false);
}

namespace {

// Lays a glyph's coverage into an RGBA image's alpha at (x0, y0), keeping the larger where
// glyphs overlap; what falls outside the `rows` from `firstRow` is cut.
void stamp(const TTFont::Glyph& g, int x0, int y0, std::vector<uint8_t>& rgba, int w, int firstRow,
           int rows) {
    for (int row = 0; row < g.height; ++row) {
        int y = y0 + row;
        if (y < 0 || y >= rows) continue;
        uint8_t* line = &rgba[(static_cast<size_t>(firstRow + y) * w) * 4];
        for (int col = 0; col < g.width; ++col) {
            int x = x0 + col;
            if (x < 0 || x >= w) continue;
            uint8_t& a = line[static_cast<size_t>(x) * 4 + 3];
            a = std::max(a, g.coverage[static_cast<size_t>(row) * g.width + col]);
        }
    }
}

}  // namespace

void Label::buildTTFTexture() {
    _ttfTextureDirty = false;
    _ttfTexture.reset();
    _ttfPad = 0;
    if (!_ttFont || _ttfRasterW <= 0 || _ttfRasterH <= 0) return;
    const float px = _ttfPixelSize;
    // The rim's radius in raster pixels, and room for it (with a clear pixel to spare, so the
    // halves do not bleed into each other when sampled between texels).
    const float radius = hasOutline() ? _outlineWidth * px / _fontSize : 0;
    const int pad = hasOutline() ? static_cast<int>(std::ceil(radius)) + 2 : 0;
    const int w = _ttfRasterW + 2 * pad, h = _ttfRasterH + 2 * pad;
    const int imageH = hasOutline() ? 2 * h : h;
    if (w > kMaxTextImageSide || imageH > kMaxTextImageSide) {
        log("label text image %dx%d too large for font %s; not drawn", w, imageH,
            _fontName.c_str());
        return;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * imageH * 4, 255);
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 0;
    for (const TTFPlacement& p : _ttfPlacements) {
        const TTFont::Glyph& g = _ttFont->glyph(p.codePoint, px);
        stamp(g, pad + p.x + g.left, pad + p.baseline - g.top, rgba, w, 0, h);
        if (!hasOutline()) continue;
        // The grown glyph under the glyph itself, so the rim never shows a gap at its edge.
        const TTFont::Glyph& grown = _ttFont->strokedGlyph(p.codePoint, px, radius);
        stamp(grown, pad + p.x + grown.left, pad + p.baseline - grown.top, rgba, w, h, h);
        stamp(g, pad + p.x + g.left, pad + p.baseline - g.top, rgba, w, h, h);
    }
    _ttfPad = pad;
    _ttfTexture = Texture2D::createWithPixels(w, imageH, std::move(rgba), "label:" + _fontName);
}

Texture2D* Label::getTTFTexture() {
    if (_ttfTextureDirty) buildTTFTexture();
    return _ttfTexture.get();
}

namespace {

constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

Color4B faded(const Color4B& c, uint8_t opacity) {
    return {c.r, c.g, c.b, static_cast<uint8_t>(c.a * opacity / 255)};
}

// Appends a rect's four corners (content coordinates) with its texture rect (v down).
void pushQuad(std::vector<Vertex>& out, const AffineTransform& m, const Rect& r, Color4B color,
              float u0, float v0, float u1, float v1) {
    out.push_back({m.apply(Vec2(r.getMinX(), r.getMinY())), color, u0, v1});
    out.push_back({m.apply(Vec2(r.getMaxX(), r.getMinY())), color, u1, v1});
    out.push_back({m.apply(Vec2(r.getMinX(), r.getMaxY())), color, u0, v0});
    out.push_back({m.apply(Vec2(r.getMaxX(), r.getMaxY())), color, u1, v0});
}

}  // namespace

Color4B Label::drawnInk() const {
    return hasOutline() ? faded(_outlineInk, getDisplayedOpacity()) : Color4B(0, 0, 0, 0);
}

void Label::draw(Renderer& renderer, const AffineTransform& m) {
    Color3B c = getDisplayedColor();
    Color4B color(static_cast<uint8_t>(c.r * _textColor.r / 255),
                  static_cast<uint8_t>(c.g * _textColor.g / 255),
                  static_cast<uint8_t>(c.b * _textColor.b / 255),
                  static_cast<uint8_t>(getDisplayedOpacity() * _textColor.a / 255));
    if (color.a == 0 && drawnInk().a == 0) return;
    if (_ttFont)
        drawTTF(renderer, m, color);
    else if (_bmFont)
        drawBMFont(renderer, m, color);
}

void Label::drawTTF(Renderer& renderer, const AffineTransform& m, const Color4B& color) {
    fitTTFRaster(m);
    Texture2D* t = getTTFTexture();
    if (!t) return;
    const float s = _ttfScale;
    Rect r(_ttfImageOrigin, Size(_ttfImageW / s, _ttfImageH / s));
    // One quad each, the rim's first: every backend takes them as it takes a plain label's.
    auto drawQuad = [&](const Rect& at, const Color4B& c, float u0, float v0, float u1, float v1) {
        _scratchVertices.clear();
        pushQuad(_scratchVertices, m, at, c, u0, v0, u1, v1);
        renderer.drawTriangles(t, _scratchVertices.data(), 4, kQuadIndices, 6, _blend);
    };
    if (_ttfPad == 0) {
        if (color.a > 0) drawQuad(r, color, 0, 0, 1, 1);
        return;
    }
    // The text keeps the very quad it has unoutlined, from whole texels inside its padding;
    // the rim's quad takes the padding in too, at the stretch the raster is drawn with.
    const float w = static_cast<float>(t->getPixelsWide());
    const float h = static_cast<float>(t->getPixelsHigh());
    const float pad = static_cast<float>(_ttfPad);
    const float padX = pad * r.size.width / static_cast<float>(_ttfRasterW);
    const float padY = pad * r.size.height / static_cast<float>(_ttfRasterH);
    const Color4B ink = drawnInk();
    if (ink.a > 0)
        drawQuad(Rect(r.origin.x - padX, r.origin.y - padY, r.size.width + 2 * padX,
                      r.size.height + 2 * padY),
                 ink, 0, 0.5f, 1, 1);
    if (color.a > 0)
        drawQuad(r, color, pad / w, pad / h, (pad + _ttfRasterW) / w, (pad + _ttfRasterH) / h);
}

void Label::drawBMFont(Renderer& renderer, const AffineTransform& m, const Color4B& color) {
    if (_quads.empty()) return;
    int maxPage = 0;
    for (const GlyphQuad& q : _quads)
        maxPage = std::max(maxPage, q.page);
    // The rim first, all pages, then the glyphs: one batch per run of one page.
    Texture2D* batchTexture = nullptr;
    _scratchVertices.clear();
    auto flush = [&] {
        size_t quads = _scratchVertices.size() / 4;
        if (!quads) return;
        if (_scratchIndices.size() < quads * 6) {
            _scratchIndices.resize(quads * 6);
            for (size_t i = 0; i < quads; ++i)
                for (int k = 0; k < 6; ++k)
                    _scratchIndices[i * 6 + k] = static_cast<uint16_t>(i * 4 + kQuadIndices[k]);
        }
        renderer.drawTriangles(batchTexture, _scratchVertices.data(), _scratchVertices.size(),
                               _scratchIndices.data(), quads * 6, _blend);
        _scratchVertices.clear();
    };
    auto add = [&](Texture2D* tex, const GlyphQuad& q, const Vec2& by, const Color4B& c) {
        if (tex != batchTexture || _scratchVertices.size() / 4 == kQuadsPerBatch) {
            flush();
            batchTexture = tex;
        }
        pushQuad(_scratchVertices, m, Rect(q.rect.origin + by, q.rect.size), c, q.u0, q.v0, q.u1,
                 q.v1);
    };
    const Color4B ink = drawnInk();
    if (ink.a > 0) {
        const float d = _outlineWidth, e = 0.7071f * _outlineWidth;
        const Vec2 around[] = {{d, 0}, {-d, 0}, {0, d},  {0, -d},
                               {e, e}, {-e, e}, {e, -e}, {-e, -e}};
        for (int page = 0; page <= maxPage; ++page) {
            Texture2D* tex = _bmFont->pageTexture(page);
            if (!tex) continue;
            for (const Vec2& by : around)
                for (const GlyphQuad& q : _quads)
                    if (q.page == page) add(tex, q, by, ink);
        }
    }
    if (color.a > 0) {
        for (int page = 0; page <= maxPage; ++page) {
            Texture2D* tex = _bmFont->pageTexture(page);
            if (!tex) continue;
            for (const GlyphQuad& q : _quads)
                if (q.page == page) add(tex, q, Vec2::ZERO, color);
        }
    }
    flush();
}

}  // namespace eng
