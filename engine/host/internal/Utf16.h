// UTF-8 <-> UTF-16 for host strings. Java strings are UTF-16; JNI's own UTF-8 calls use a
// modified form (NUL as two bytes, characters above U+FFFF as surrogate pairs) that Android's
// checked JNI rejects for ordinary UTF-8, so we convert ourselves. Ill-formed input becomes
// U+FFFD instead of failing.
#pragma once

#include <string>
#include <string_view>

namespace eng::utf16 {

std::u16string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace eng::utf16
