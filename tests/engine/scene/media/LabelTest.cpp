// Labels: measured size of known strings in the fixture fonts, glyph placement, alignment,
// wrapping, and that the measured box is where the glyphs are drawn.
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../../assets/AssetTestSupport.h"
#include "engine/scene/Director.h"
#include "engine/scene/internal/TextLayout.h"

using eng::Label;
using eng::Rect;
using eng::Size;
using eng::TextHAlignment;
using eng::TextVAlignment;

namespace {

class LabelTest : public assettest::AssetTest {};

// Fixture font: A (5x7, advance 6), B (5x7 at +1, advance 7), g (5x9), space (advance 4),
// line height 10, kerning A->B -1.
TEST_F(LabelTest, BitmapFontMeasuresKnownStrings) {
    struct Case {
        const char* text;
        Size size;
        int lines;
        std::vector<Rect> glyphs;
    } cases[] = {
        {"A", Size(5, 10), 1, {Rect(0, 2, 5, 7)}},
        {"AB", Size(11, 10), 1, {Rect(0, 2, 5, 7), Rect(6, 2, 5, 7)}},  // kerned
        {"BA", Size(12, 10), 1, {Rect(1, 2, 5, 7), Rect(7, 2, 5, 7)}},  // no pair that way
        {"A B", Size(16, 10), 1, {Rect(0, 2, 5, 7), Rect(11, 2, 5, 7)}},
        {"g", Size(5, 10), 1, {Rect(0, 0, 5, 9)}},
        {"A\nAB", Size(11, 20), 2, {Rect(0, 12, 5, 7), Rect(0, 2, 5, 7), Rect(6, 2, 5, 7)}},
        {"A\n", Size(5, 20), 2, {Rect(0, 12, 5, 7)}},
        {"", Size(0, 0), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* l = Label::createWithBMFont("font.fnt", c.text);
        ASSERT_TRUE(l && l->hasFont());
        EXPECT_EQ(l->getContentSize(), c.size);
        EXPECT_EQ(l->getStringNumLines(), c.lines);
        ASSERT_EQ(l->getGlyphQuads().size(), c.glyphs.size());
        for (size_t i = 0; i < c.glyphs.size(); ++i)
            EXPECT_EQ(l->getGlyphQuads()[i].rect, c.glyphs[i]);
    }
}

TEST_F(LabelTest, MissingGlyphsAreSkippedAndLoggedOnce) {
    assettest::LogCapture logs;
    Label* l = Label::createWithBMFont("font.fnt", "A??B");
    EXPECT_EQ(l->getContentSize(), Size(11, 10));  // A and B still kerned: nothing in between
    EXPECT_EQ(l->getGlyphQuads().size(), 2u);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.contains("U+003F"));
    EXPECT_TRUE(logs.contains("font.fnt"));
}

TEST_F(LabelTest, AlignmentPlacesLinesInTheBlock) {
    struct Case {
        TextHAlignment h;
        float secondLineX;
    } cases[] = {
        {TextHAlignment::LEFT, 0}, {TextHAlignment::CENTER, 3}, {TextHAlignment::RIGHT, 6}};
    for (const Case& c : cases) {
        Label* l = Label::createWithBMFont("font.fnt", "AB\nA", c.h);
        EXPECT_EQ(l->getContentSize(), Size(11, 20));
        EXPECT_FLOAT_EQ(l->getGlyphQuads()[2].rect.origin.x, c.secondLineX);
    }
}

TEST_F(LabelTest, WrapsAtTheLastSpaceThatFits) {
    Label* l = Label::createWithBMFont("font.fnt", "AB AB", TextHAlignment::LEFT, 12);
    EXPECT_EQ(l->getStringNumLines(), 2);
    EXPECT_EQ(l->getContentSize(), Size(11, 20));
    l->setMaxLineWidth(0);
    EXPECT_EQ(l->getStringNumLines(), 1);
    EXPECT_EQ(l->getContentSize(), Size(27, 10));
    l->setMaxLineWidth(3);  // narrower than one glyph: one glyph per line, never an endless loop
    EXPECT_EQ(l->getStringNumLines(), 4);
}

TEST_F(LabelTest, DimensionsFixTheBoxAndAlignInsideIt) {
    Label* l = Label::createWithBMFont("font.fnt", "AB");
    l->setDimensions(40, 30);
    l->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    EXPECT_EQ(l->getContentSize(), Size(40, 30));
    EXPECT_EQ(l->getGlyphQuads()[0].rect, Rect(14.5f, 12, 5, 7));
    l->setVerticalAlignment(TextVAlignment::BOTTOM);
    EXPECT_EQ(l->getGlyphQuads()[0].rect.origin.y, 2);
}

TEST_F(LabelTest, DrawsOneQuadPerGlyphInsideTheMeasuredBox) {
    Label* l = Label::createWithBMFont("font.fnt", "AB\ngA");
    l->setColor({10, 20, 30});
    l->setOpacity(200);
    l->setPosition(50, 60);
    assettest::RecordingRenderer r;
    l->visit(r, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].texture,
              eng::FontCache::getInstance()->getBMFont("font.fnt")->pageTexture(0));
    EXPECT_EQ(r.quadCount(), 4u);
    Rect box = l->getBoundingBox();
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : r.calls[0].vertices) {
        EXPECT_EQ(v.color, eng::Color4B(10, 20, 30, 200));
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_FLOAT_EQ(minX, box.getMinX());
    EXPECT_FLOAT_EQ(maxX, box.getMaxX());  // the widest line's ink reaches the box edge
    EXPECT_GE(minY, box.getMinY());
    EXPECT_LE(maxY, box.getMaxY());
    const auto& a = r.calls[0].vertices[0];  // A's bottom-left
    EXPECT_FLOAT_EQ(a.u, 0);
    EXPECT_FLOAT_EQ(a.v, 7.0f / 32);
}

// A bitmap font whose marks rise above the line (yoffset below 0) and hang below it: the box
// of a label of its own size holds them, the lines keep their places inside it, and a label of
// fixed dimensions keeps its box.
TEST_F(LabelTest, BitmapFontBoxHoldsInkAboveAndBelowTheLine) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("hs-bmfont-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "marks.fnt")
        << "info face=\"Marks\" size=10\n"
           "common lineHeight=10 base=8 scaleW=32 scaleH=32 pages=1\n"
           "page id=0 file=\"font.png\"\nchars count=2\n"
           "char id=65 x=0 y=0 width=5 height=7 xoffset=0 yoffset=-3 xadvance=6 page=0\n"
           "char id=103 x=12 y=0 width=5 height=9 xoffset=0 yoffset=5 xadvance=6 page=0\n";
    eng::FileUtils::getInstance()->setResourceRoots({dir.string(), assettest::fixtureDir()});
    Label* own = Label::createWithBMFont("marks.fnt", "Ag");
    EXPECT_EQ(own->getContentSize(), Size(11, 10 + 3 + 4));  // 3 above the line, 4 below
    assettest::RecordingRenderer r;
    own->visit(r, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(r.quadCount(), 2u);
    float minY = 1e9f, maxY = -1e9f;
    for (const auto& v : r.calls[0].vertices) {
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    const Rect box = own->getBoundingBox();
    EXPECT_FLOAT_EQ(minY, box.getMinY());  // the tail of g reaches the bottom
    EXPECT_FLOAT_EQ(maxY, box.getMaxY());  // the mark over A reaches the top
    Label* fixed = Label::createWithBMFont("marks.fnt", "Ag");
    fixed->setDimensions(20, 30);
    EXPECT_EQ(fixed->getContentSize(), Size(20, 30));
    fs::remove_all(dir);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabel) {
    for (const char* font : {"nofont.fnt", "sheet2.plist"}) {
        assettest::LogCapture logs;
        Label* l = Label::createWithBMFont(font, "AB");
        ASSERT_TRUE(l);
        EXPECT_FALSE(l->hasFont());
        EXPECT_EQ(l->getContentSize(), Size::ZERO);
        l->setString("more");
        EXPECT_EQ(l->getContentSize(), Size::ZERO);
        EXPECT_EQ(logs.lines.size(), 1u);
        assettest::RecordingRenderer r;
        l->visit(r, eng::AffineTransform::IDENTITY);
        EXPECT_TRUE(r.calls.empty());
    }
    assettest::LogCapture logs;
    Label* t = Label::createWithTTF("AB", "nofont.ttf", 20);
    EXPECT_EQ(logs.lines.size(), 1u);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getContentSize(), Size::ZERO);
}

TEST_F(LabelTest, MissingPageImageStillMeasuresButDrawsNothing) {
    assettest::LogCapture logs;
    Label* l = Label::createWithBMFont("nopage.fnt", "AA");
    EXPECT_EQ(l->getContentSize(), Size(11, 10));
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.contains("missing_page.png"));
    assettest::RecordingRenderer r;
    l->visit(r, eng::AffineTransform::IDENTITY);
    EXPECT_TRUE(r.calls.empty());
}

// Outline font: DejaVu Sans Mono advances 12 px per character at 20 px.
TEST_F(LabelTest, OutlineFontMeasuresWhatItDraws) {
    Label* one = Label::createWithTTF("M", "DejaVuSansMono.ttf", 20);
    Label* three = Label::createWithTTF("MMM", "DejaVuSansMono.ttf", 20);
    Label* two = Label::createWithTTF("M\nM", "DejaVuSansMono.ttf", 20);
    ASSERT_TRUE(one->isTTF());
    float lineHeight = one->getLineHeight();
    EXPECT_GT(lineHeight, 20);
    EXPECT_LT(lineHeight, 30);
    EXPECT_EQ(one->getContentSize().height, lineHeight);
    EXPECT_EQ(three->getContentSize().width - one->getContentSize().width, 24);
    EXPECT_EQ(two->getContentSize(), Size(one->getContentSize().width, 2 * lineHeight));

    eng::Texture2D* tex = three->getTTFTexture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->getContentSize(), three->getContentSize());
    const uint8_t* px = tex->getPixels();
    int w = tex->getPixelsWide(), h = tex->getPixelsHigh();
    int inkMinX = w, inkMaxX = -1, inkMinY = h, inkMaxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(y * w + x) * 4 + 3] > 0) {
                inkMinX = std::min(inkMinX, x);
                inkMaxX = std::max(inkMaxX, x);
                inkMinY = std::min(inkMinY, y);
                inkMaxY = std::max(inkMaxY, y);
            }
    EXPECT_EQ(inkMaxX, w - 1);  // the box ends where the last glyph's ink ends
    EXPECT_LE(inkMinX, 2);
    EXPECT_GT(inkMinY, 0);      // cap height below the line top
    EXPECT_LT(inkMaxY, h - 1);  // M has no descender

    three->setColor({0, 0, 0});
    three->setTextColor({255, 255, 255, 128});
    assettest::RecordingRenderer r;
    three->visit(r, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].texture, tex);
    EXPECT_EQ(r.calls[0].vertices[0].color, eng::Color4B(0, 0, 0, 128));
}

// Marks that rise above the font's ascender or hang below its descender (accented capitals,
// the breve of Й) are all in the text image, and the label's own box holds the image: every
// glyph's coverage, composed where the label placed it, is found in the image unclipped.
TEST_F(LabelTest, OutlineFontKeepsMarksAboveTheAscenderAndBelowTheDescender) {
    const struct {
        std::string font;
        const char* text;
    } cases[] = {
        {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", "Ü Å É Ê Ì"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Å É\nÇ Ü"},
        {std::string(HS_ASSETS_DIR) + "/fonts/cjk.otf", "Ё Й"},
        {std::string(HS_ASSETS_DIR) + "/fonts/cjk.otf", "Ё\nЙ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font + ": " + c.text);
        if (!eng::FileUtils::getInstance()->isFileExist(c.font)) {
            ADD_FAILURE() << "font missing (scripts/install-deps.sh, the content build)";
            continue;
        }
        Label* l = Label::createWithTTF(c.text, c.font, 40);
        ASSERT_TRUE(l->isTTF());
        eng::Texture2D* tex = l->getTTFTexture();
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->getContentSize(), l->getContentSize());
        const uint8_t* px = tex->getPixels();
        const int w = tex->getPixelsWide(), h = tex->getPixelsHigh();
        long got = 0;
        for (size_t i = 3; i < static_cast<size_t>(w) * h * 4; i += 4)
            got += px[i];
        // What the glyphs hold, each on its own (spaces keep the letters apart).
        eng::TTFont* font = eng::TTFontCache::getInstance()->getFont(c.font);
        long want = 0;
        std::u32string codes;
        eng::text::decodeUtf8(c.text, codes);
        for (char32_t code : codes) {
            if (code == U'\n') continue;
            for (uint8_t a : font->glyph(code, 40).coverage)
                want += a;
        }
        EXPECT_EQ(got, want);
    }
}

TEST_F(LabelTest, OutlineFontWrapsAndAlignsInFixedDimensions) {
    Label* l = Label::createWithTTF("MM MM", "DejaVuSansMono.ttf", 20, Size(40, 100),
                                    TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(l->getContentSize(), Size(40, 100));
    EXPECT_EQ(l->getStringNumLines(), 2);
    eng::Texture2D* tex = l->getTTFTexture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->getPixelsWide(), 40);
    EXPECT_EQ(tex->getPixelsHigh(), static_cast<int>(2 * l->getLineHeight()));
    assettest::RecordingRenderer r;
    l->visit(r, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_FLOAT_EQ(r.calls[0].vertices[0].position.y, -50);  // bottom of the box, centre anchor
}

TEST_F(LabelTest, OutlineFontRendersAtTheContentScale) {
    eng::Director* d = eng::Director::getInstance();
    float old = d->getContentScaleFactor();
    d->setContentScaleFactor(2);
    Label* hi = Label::createWithTTF("MMM", "DejaVuSansMono.ttf", 10);
    d->setContentScaleFactor(1);
    Label* lo = Label::createWithTTF("MMM", "DejaVuSansMono.ttf", 20);
    EXPECT_EQ(hi->getContentSize().width * 2, lo->getContentSize().width);
    d->setContentScaleFactor(2);
    EXPECT_EQ(hi->getTTFTexture()->getPixelsWide(), lo->getTTFTexture()->getPixelsWide());
    d->setContentScaleFactor(old);
}

// A small font scaled up on screen is drawn from glyphs of the size it shows at, not from a
// small image stretched: 10 pt shown four times as large is rasterised at 40 px.
TEST_F(LabelTest, OutlineFontRastersAtTheSizeItShowsOnScreen) {
    Label* l = Label::createWithTTF("MMM", "DejaVuSansMono.ttf", 10);
    const Size content = l->getContentSize();
    eng::Texture2D* base = l->getTTFTexture();
    ASSERT_TRUE(base);
    const int baseW = base->getPixelsWide();
    EXPECT_FLOAT_EQ(l->getTTFRasterSize(), 10);

    assettest::RecordingRenderer r;
    const eng::AffineTransform times4{4, 0, 0, 4, 0, 0};
    l->visit(r, times4);
    EXPECT_FLOAT_EQ(l->getTTFRasterSize(), 40);
    eng::Texture2D* sharp = l->getTTFTexture();
    ASSERT_TRUE(sharp);
    EXPECT_NEAR(sharp->getPixelsWide(), 4 * baseW, 4);
    EXPECT_EQ(l->getContentSize(), content);  // layout and measuring do not move
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].texture, sharp);
    // The same quad on screen whatever the raster: content box times the transform.
    EXPECT_FLOAT_EQ(r.calls[0].vertices[1].position.x - r.calls[0].vertices[0].position.x,
                    4 * content.width);

    // Steady state and a press bounce (0.9) keep the texture; a real change rebuilds it.
    l->visit(r, times4);
    l->visit(r, eng::AffineTransform{3.6f, 0, 0, 3.6f, 0, 0});
    EXPECT_EQ(l->getTTFTexture(), sharp);
    l->visit(r, eng::AffineTransform::IDENTITY);
    EXPECT_FLOAT_EQ(l->getTTFRasterSize(), 10);
    EXPECT_EQ(l->getTTFTexture()->getPixelsWide(), baseW);

    // Squashed to nothing (a popup before it scales in) changes nothing.
    l->visit(r, eng::AffineTransform{0, 0, 0, 0, 0, 0});
    EXPECT_FLOAT_EQ(l->getTTFRasterSize(), 10);
}

// A wrapped text drawn at another size keeps the lines it was measured with, whatever the
// glyph advances round to at that size: its image never stretches over a box of other lines.
TEST_F(LabelTest, AWrappedOutlineTextKeepsItsLinesAtEveryRasterSize) {
    assettest::RecordingRenderer r;
    int checked = 0;
    for (float width = 20; width < 90; width += 0.5f) {
        Label* l = Label::createWithTTF("Mi mi MM iii Wi w", "DejaVuSansMono.ttf", 10);
        l->setMaxLineWidth(width);
        const int lines = l->getStringNumLines();
        for (float k : {1.19f, 1.68f, 2.37f, 3.36f, 0.6f}) {
            SCOPED_TRACE(std::to_string(width) + " at " + std::to_string(k));
            l->visit(r, eng::AffineTransform{k, 0, 0, k, 0, 0});
            EXPECT_EQ(l->getStringNumLines(), lines);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(LabelTest, OutlineFontLogsMissingCharacters) {
    assettest::LogCapture logs;
    Label* l = Label::createWithTTF("M\xF4\x8F\xBF\xBDM", "DejaVuSansMono.ttf", 20);  // U+10FFFD
    EXPECT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.contains("U+10FFFD"));
    Label* m2 = Label::createWithTTF("MM", "DejaVuSansMono.ttf", 20);
    EXPECT_EQ(l->getContentSize(), m2->getContentSize());
}

}  // namespace
