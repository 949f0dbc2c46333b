// Where a line of text may end. Latin-script text breaks after spaces. Japanese and Chinese
// text, which has no spaces, breaks between characters, except that no line may start with a
// small kana, the prolonged sound mark or closing punctuation, nor end with opening
// punctuation (kinsoku). Translators mark the phrase boundaries of Japanese with zero-width
// spaces (U+200B): a text that carries such hints breaks only at them, at spaces and after
// punctuation, so words such as ギフト and します are never split.
#pragma once

#include <string>
#include <vector>

namespace eng::text {

// Fills `breakBefore` with one entry per character of `text`: true where a line may begin
// with that character. Entry 0 is false, and so is every space and break hint (they stay at
// the end of the line before).
void lineBreakOpportunities(const std::u32string& text, std::vector<bool>& breakBefore);

// True when a line of the UTF-8 text may end somewhere inside it (a one-word Latin text
// cannot, so it is never wrapped onto more lines to fit a width).
bool mayBreak(const std::string& utf8);

// Small kana, the prolonged sound mark and closing punctuation: a line never starts with one
// where it can help it, not even where a phrase longer than the line must be split.
bool mayNotStartLine(char32_t c);
// Spaces and break hints, which a line leaves out where it breaks.
bool isBreakSpace(char32_t c);
// Zero-width characters (break hints, joiners, the byte-order mark): never drawn, never
// missing from a font.
bool isZeroWidth(char32_t c);

}  // namespace eng::text
