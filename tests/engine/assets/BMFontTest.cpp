// BMFont text files: metrics, glyphs, kerning, pages, and what makes a file unusable.
#include "engine/assets/BMFont.h"

#include <gtest/gtest.h>

#include "AssetTestSupport.h"

using eng::BMFontDef;

namespace {

TEST(BMFontReader, ReadsMetricsGlyphsAndKerning) {
    BMFontDef f;
    std::string error;
    // The lines end in CR LF and the quoted values contain spaces, so a reader that splits on
    // blanks alone or keeps the CR fails here.
    ASSERT_TRUE(eng::readBMFont(
        "info face=\"My Font\" size=32 bold=0 padding=0,0,0,0 spacing=1,1\r\n"
        "common lineHeight=40 base=31 scaleW=256 scaleH=128 pages=2 packed=0\r\n"
        "page id=0 file=\"my font_0.png\"\r\n"
        "page id=1 file=\"my font_1.png\"\r\n"
        "chars count=2\r\n"
        "char id=65 x=1 y=2 width=20 height=25 xoffset=-1 yoffset=6 xadvance=19 page=0 chnl=15\r\n"
        "char id=8364 x=30 y=40 width=18 height=22 xoffset=2 yoffset=7 xadvance=21 page=1 "
        "chnl=15\r\n"
        "kernings count=1\r\n"
        "kerning first=65 second=8364 amount=-2\r\n",
        f, error))
        << error;
    EXPECT_EQ(f.face, "My Font");
    EXPECT_EQ(f.size, 32);
    EXPECT_EQ(f.lineHeight, 40);
    EXPECT_EQ(f.base, 31);
    EXPECT_EQ(f.scaleW, 256);
    EXPECT_EQ(f.scaleH, 128);
    EXPECT_EQ(f.pages, (std::vector<std::string>{"my font_0.png", "my font_1.png"}));
    ASSERT_EQ(f.glyphs.size(), 2u);
    // 'A' is the id 65 from the file; glyphs are looked up by character code.
    const eng::BMGlyph* a = f.glyph('A');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->x, 1);
    EXPECT_EQ(a->y, 2);
    EXPECT_EQ(a->width, 20);
    EXPECT_EQ(a->height, 25);
    EXPECT_EQ(a->xoffset, -1);
    EXPECT_EQ(a->yoffset, 6);
    EXPECT_EQ(a->xadvance, 19);
    // 8364 is the euro sign, well outside one byte, and it sits on the second page.
    const eng::BMGlyph* euro = f.glyph(8364);
    ASSERT_TRUE(euro);
    EXPECT_EQ(euro->page, 1);
    EXPECT_EQ(f.kerning('A', 8364), -2);
    EXPECT_EQ(f.kerning(8364, 'A'), 0);  // pairs are ordered
    EXPECT_EQ(f.glyph('B'), nullptr);
}

TEST(BMFontReader, SkipsBrokenLinesAndKeepsTheRest) {
    BMFontDef f;
    std::string error;
    // One usable line of each needed kind is mixed with broken ones: page ids that are huge or
    // absent, a negative width, a char without an id, a kerning pair lacking its second half and
    // an unknown tag. None of them may make the whole read fail.
    ASSERT_TRUE(
        eng::readBMFont("common lineHeight=10 base=8 scaleW=16 scaleH=16\n"
                        "page id=0 file=\"p.png\"\n"
                        "page id=999999 file=\"huge.png\"\n"
                        "page file=\"noid.png\"\n"
                        "char id=66 x=0 y=0 width=-5 height=2 xadvance=3\n"
                        "char x=0 y=0 width=1 height=1\n"
                        "char id=67 x=0 y=0 width=1 height=1 xadvance=2\n"
                        "kerning first=67 amount=1\n"
                        "somethingnew a=1 b=\"x y\"\n"
                        "char id=68 x=zz width=2 height=2 xadvance=1\n",
                        f, error));
    // The page with id 999999 must be dropped, not answered by growing the list to a million
    // entries.
    EXPECT_EQ(f.pages.size(), 1u);
    EXPECT_EQ(f.glyphs.size(), 2u);  // C, and D with its unreadable x as 0
    EXPECT_TRUE(f.glyph('C'));
    EXPECT_EQ(f.glyph('D')->x, 0);
    EXPECT_TRUE(f.kernings.empty());
}

TEST(BMFontReader, RefusesFilesWithoutCommonOrPage) {
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "common"},
        {"info face=\"x\"\npage id=0 file=\"a.png\"\n", "common"},
        {"common lineHeight=10\n", "page"},
        {"\x89PNG\r\n\x1a\n", "common"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BMFontDef f;
        std::string error;
        EXPECT_FALSE(eng::readBMFont(c.text, f, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Inherits empty caches and the fixture folder as the only resource root, so bare file names
// resolve there.
class FontCacheTest : public assettest::AssetTest {};

TEST_F(FontCacheTest, LoadsTheFixtureFontAndItsPageOnce) {
    eng::BMFont* font = eng::FontCache::getInstance()->getBMFont("font.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->def().lineHeight, 10);
    EXPECT_EQ(font->def().glyphs.size(), 4u);
    ASSERT_TRUE(font->pageTexture(0));
    EXPECT_EQ(font->pageTexture(0)->getPixelsWide(), 32);
    // Asking for a page the font doesn't have gives null.
    EXPECT_EQ(font->pageTexture(1), nullptr);
    // The same pointer coming back shows that the second request was served from the cache.
    EXPECT_EQ(eng::FontCache::getInstance()->getBMFont("font.fnt"), font);
}

TEST_F(FontCacheTest, MissingOrMalformedFontsLogOneLine) {
    for (const char* file : {"nofont.fnt", "sheet2.plist"}) {
        SCOPED_TRACE(file);
        // Made anew for each file, so the count of one line is per file.
        assettest::LogCapture logs;
        EXPECT_EQ(eng::FontCache::getInstance()->getBMFont(file), nullptr);
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(logs.contains(file));
    }
}

TEST_F(FontCacheTest, OutlineFontsLoadOnceAndRefuseOtherFiles) {
    eng::TTFont* f = eng::TTFontCache::getInstance()->getFont("DejaVuSansMono.ttf");
    ASSERT_TRUE(f);
    EXPECT_EQ(eng::TTFontCache::getInstance()->getFont("DejaVuSansMono.ttf"), f);
    eng::TTFont::Metrics m = f->metrics(20);
    EXPECT_GT(m.ascender, 0);
    EXPECT_LT(m.descender, 0);
    // The descender is negative, so subtracting it adds the depth below the baseline to the height
    // above it.
    EXPECT_GE(m.lineHeight, m.ascender - m.descender);
    const eng::TTFont::Glyph& g = f->glyph('M', 20);
    EXPECT_TRUE(g.exists);
    EXPECT_EQ(g.advance, 12);  // 1233/2048 em at 20 px, rounded
    // Coverage holds one byte per pixel, with no padding at the end of rows.
    EXPECT_EQ(g.coverage.size(), static_cast<size_t>(g.width * g.height));
    // 0x10FFFD is a private use code point. A character the font lacks still yields a glyph
    // object, marked as not existing, so callers have to look at exists.
    EXPECT_FALSE(f->glyph(0x10FFFD, 20).exists);
    // One file is there but is an image, the other is missing. Both give null and a single log
    // line naming the file.
    for (const char* file : {"font.png", "nothere.ttf"}) {
        assettest::LogCapture logs;
        EXPECT_EQ(eng::TTFontCache::getInstance()->getFont(file), nullptr);
        EXPECT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(logs.contains(file));
    }
}

}  // namespace
