#include "engine/scene/LineBreaks.h"

#include <algorithm>

#include "engine/scene/internal/TextLayout.h"

namespace eng::text {

namespace {

constexpr char32_t kBreakHint = 0x200B;

bool mayNotEndLine(char32_t c) {
    static constexpr std::u32string_view kNoEnd = U"（「『【〔〈《〖〘〚［｛｟〝‘“([{";
    return kNoEnd.find(c) != std::u32string_view::npos;
}

// Scripts written without spaces between words: kana, CJK ideographs and their punctuation,
// full-width forms, Hangul syllables are left out (Korean puts spaces between words).
bool isIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) ||  // CJK radicals
           (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (c >= 0x31F0 && c <= 0x31FF) ||  // small katakana extensions
           (c >= 0x3400 && c <= 0x4DBF) ||  // ideographs, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // ideographs, extensions B on
}

// Punctuation after which a hinted text may break: the ideographic comma, stop and marks,
// and Latin sentence punctuation.
bool endsPhrase(char32_t c) {
    return mayNotStartLine(c) && !(c >= 0x3041 && c <= 0x30FF) && c != U'々' && c != U'〻';
}

}  // namespace

bool mayNotStartLine(char32_t c) {
    static constexpr std::u32string_view kNoStart =
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"ーゝゞヽヾ々〻"
        U"、。，．・：；？！‼⁇⁈⁉）」』】〕〉》〗〙〛］｝｠〟’”…‥"
        U",.:;?!)]}%";
    return kNoStart.find(c) != std::u32string_view::npos;
}

bool isBreakSpace(char32_t c) {
    return c == U' ' || c == kBreakHint;
}

bool isZeroWidth(char32_t c) {
    return c == kBreakHint || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

void lineBreakOpportunities(const std::u32string& text, std::vector<bool>& breakBefore) {
    breakBefore.assign(text.size(), false);
    const bool hinted = text.find(kBreakHint) != std::u32string::npos;
    for (size_t i = 1; i < text.size(); ++i) {
        const char32_t prev = text[i - 1], c = text[i];
        if (isBreakSpace(c) || mayNotStartLine(c) || mayNotEndLine(prev)) continue;
        if (isBreakSpace(prev)) {
            breakBefore[i] = true;
        } else if (isIdeographic(prev) || isIdeographic(c)) {
            breakBefore[i] = !hinted || endsPhrase(prev) || mayNotEndLine(c);
        }
    }
}

bool mayBreak(const std::string& utf8) {
    std::vector<bool> breakBefore;
    lineBreakOpportunities(decodeUtf8(utf8), breakBefore);
    return std::find(breakBefore.begin(), breakBefore.end(), true) != breakBefore.end();
}

}  // namespace eng::text
