// Line breaking and UTF-8 decoding shared by both label kinds, on a synthetic font where
// every glyph advances 10 and inks 8, so widths are easy to read.
#include "engine/scene/internal/TextLayout.h"

#include <gtest/gtest.h>

using namespace eng::text;

namespace {

Layout lay(const std::u32string& s, float maxWidth) {
    return layoutText(
        s, maxWidth,
        [](uint32_t c) {
            if (c == U'#') return GlyphMetrics{};  // the font lacks '#'
            return GlyphMetrics{true, 10, c == U' ' ? 0.0f : 8.0f};
        },
        [](uint32_t a, uint32_t b) { return a == U'V' && b == U'A' ? -2.0f : 0.0f; });
}

TEST(TextLayout, LineWidthsAndBreaks) {
    struct Case {
        std::u32string text;
        float maxWidth;
        std::vector<float> lineWidths;
    } cases[] = {
        {U"", 0, {0}},
        {U"ab", 0, {18}},
        {U"ab ", 0, {18}},  // a trailing space draws nothing
        {U"VA", 0, {16}},   // kerned
        {U"a\nbcd\n", 0, {8, 28, 0}},
        {U"a\r\nb", 0, {8, 8}},
        {U"ab cd ef", 38, {18, 18, 18}},  // breaks at each space
        {U"ab cd ef", 48, {48, 18}},      // "ab cd" fits exactly
        {U"abcdef", 28, {28, 28}},        // no space: split between characters
        {U"a  b", 9, {8, 8}},             // spaces at the break vanish
        {U"abc", 1, {8, 8, 8}},           // narrower than a glyph: one glyph per line
        {U"a#b", 0, {18}},                // missing glyphs take no room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " @" + std::to_string(c.maxWidth));
        Layout l = lay(c.text, c.maxWidth);
        EXPECT_EQ(l.lineWidths, c.lineWidths);
    }
}

TEST(TextLayout, PlacesGlyphsAndReportsMissingOnce) {
    Layout l = lay(U"V#A#\nb", 0);
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(l.glyphs[0].penX, 0);
    EXPECT_EQ(l.glyphs[1].codePoint, U'A');
    EXPECT_EQ(l.glyphs[1].penX, 8);  // 10 advance, -2 kerning across the missing glyph
    EXPECT_EQ(l.glyphs[2].line, 1);
    EXPECT_EQ(l.missing, (std::vector<uint32_t>{U'#'}));
    EXPECT_EQ(l.width, 16);
}

TEST(Utf8, DecodesAndReplacesInvalidSequences) {
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"abc", U"abc"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},                 // truncated
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // bad continuation
        {"\xFF", U"\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate is not a character
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(decodeUtf8(c.in), c.out);
    }
}

}  // namespace
