// Decoders for data embedded in text files (particle textures): base64 and zlib/gzip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Skips whitespace and stops at the first '=' or at an invalid character; false for invalid
// characters.
bool base64Decode(const std::string& text, std::vector<uint8_t>& out);
// Inflates a zlib or gzip stream (told apart by its header). At most maxOutput bytes; false
// when the stream is corrupt, truncated or larger.
bool inflateData(const std::vector<uint8_t>& in, std::vector<uint8_t>& out,
                 size_t maxOutput = 64u << 20);
// True when the bytes start with a zlib or gzip header.
bool looksCompressed(const std::vector<uint8_t>& in);

}  // namespace eng
