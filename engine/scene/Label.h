// Text nodes: bitmap-font labels (BMFont ".fnt" pages, one quad per glyph) and outline-font
// labels (TTF/OTF through FreeType, rendered into one texture). The content size is the
// measured text block, computed as soon as the text or a setting changes, and is exactly the
// area the glyphs are placed in; the anchor defaults to the centre.
//
// Outline text is measured at its font size times the content scale, but drawn from glyphs
// rasterised at the size it shows on screen (its scale to the world included), so a small
// font scaled up stays sharp. The texture is rebuilt only when that size moves by a quarter
// octave or more; a label that keeps its size draws without allocating.
//
// An outlined label draws a rim of one ink round its glyphs, under them and in the same draw:
// outline-font glyphs are grown by FreeType's stroker into a second half of the text image;
// bitmap glyphs, which carry no outline, are drawn again in the ink at eight points round
// each. The rim lies outside the content box, which it leaves as measured.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/BMFont.h"
#include "engine/assets/TTFont.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/internal/TextLayout.h"

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
  public:
    // A missing or malformed font logs one line and yields an empty label of size zero (never
    // null). maxLineWidth > 0 wraps lines at that width.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT,
                                   float maxLineWidth = 0);
    // fontSize in points. Non-zero dimensions fix the content size: text wraps at the width
    // and is placed in the height by the vertical alignment.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* create();  // no font: empty

    Label();
    bool initWithBMFont(const std::string& fntFile, const std::string& text,
                        TextHAlignment hAlignment, float maxLineWidth);
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    void setAlignment(TextHAlignment h) { setAlignment(h, _vAlign); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setVerticalAlignment(TextVAlignment v) { setAlignment(_hAlign, v); }

    // Zero means unbounded. setDimensions fixes the content size; setMaxLineWidth only wraps.
    void setDimensions(float width, float height);
    void setMaxLineWidth(float width);

    // Outline fonts: size in points.
    void setTTFFontSize(float size);
    float getTTFFontSize() const { return _fontSize; }
    // Multiplied with the node colour and opacity.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    float getLineHeight() const;
    int getStringNumLines() const { return _lineCount; }
    bool hasFont() const { return _bmFont || _ttFont; }
    // The font file as given to the create/init call.
    const std::string& getFontFile() const { return _fontName; }
    bool isTTF() const { return _ttFont.get() != nullptr; }
    // The outline-font label's rendered text (built on first use, at the size last drawn);
    // null for bitmap fonts. Outlined, it holds the text above its grown copy, with room round
    // each.
    Texture2D* getTTFTexture();
    // Outline fonts: the pixel size the text image is rasterised at.
    float getTTFRasterSize() const { return _ttfPixelSize; }

    // `width` in the label's own units (so it scales with the label). The rim keeps to the
    // text through changes of text, size and scale; the node colour and the text colour tint
    // the glyphs only, while the node's opacity fades the rim with them.
    void enableOutline(const Color4B& ink, float width);
    void enableOutline(const Color3B& ink, float width) { enableOutline(Color4B(ink), width); }
    void disableOutline();
    bool hasOutline() const { return _outlineWidth > 0; }
    const Color4B& getOutlineColor() const { return _outlineInk; }
    float getOutlineWidth() const { return _outlineWidth; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getDescription() const override { return "Label"; }

    // One drawn glyph: its rect in content coordinates (y up) and texture rect (v down).
    struct GlyphQuad {
        Rect rect;
        float u0, v0, u1, v1;
        int page;
    };
    const std::vector<GlyphQuad>& getGlyphQuads() const { return _quads; }

  private:
    void relayout();
    // Where the first line's box starts in a content box `contentHeight` high, y up.
    float linesTop(float contentHeight, float linesHeight, float inkAbove) const;
    void layoutBMFont();
    void layoutTTF();
    // Lays the text out at pixelSize into the placements and the raster size.
    void placeTTF(float pixelSize, bool tellMissing);
    void fitTTFRaster(const AffineTransform& nodeToWorld);
    float alignedX(float lineWidth, float blockWidth) const;
    void buildTTFTexture();
    Color4B drawnInk() const;
    void drawTTF(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color);
    void drawBMFont(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color);

    RefPtr<BMFont> _bmFont;
    RefPtr<TTFont> _ttFont;
    std::string _fontName;
    std::string _text;
    float _fontSize = 0;
    Size _dimensions;
    float _maxLineWidth = 0;
    TextHAlignment _hAlign = TextHAlignment::LEFT;
    TextVAlignment _vAlign = TextVAlignment::TOP;
    Color4B _textColor = Color4B::WHITE;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    int _lineCount = 0;
    Color4B _outlineInk;
    float _outlineWidth = 0;  // zero: no outline

    std::vector<GlyphQuad> _quads;  // bitmap fonts
    std::u32string _codes;          // the text decoded; reused between layouts
    text::Layout _layout;           // reused between layouts
    // Outline fonts: glyph placements in the text image (pixels, y down from its top).
    struct TTFPlacement {
        uint32_t codePoint;
        int x, baseline;
    };
    std::vector<TTFPlacement> _ttfPlacements;
    int _ttfImageW = 0, _ttfImageH = 0;    // the text block at the content scale, pixels
    int _ttfRasterW = 0, _ttfRasterH = 0;  // the text image at _ttfPixelSize
    int _ttfInkAbove = 0;                  // image rows above the first line's box
    float _ttfPixelSize = 0;               // the size the placements and the image are made at
    int _measuredLineCount = 1;  // lines of the layout at the font size, which rasters keep
    float _ttfScale = 1;         // pixels per point (content scale) at layout
    Vec2 _ttfImageOrigin;        // bottom-left of the text image in content coordinates
    // Outlined, the image is the text over its grown copy, each this many pixels wider all
    // round than the text block so the rim has room and the halves keep apart.
    int _ttfPad = 0;
    RefPtr<Texture2D> _ttfTexture;
    bool _ttfTextureDirty = true;

    std::vector<Vertex> _scratchVertices;  // reused across frames
    std::vector<uint16_t> _scratchIndices;
};

}  // namespace eng
