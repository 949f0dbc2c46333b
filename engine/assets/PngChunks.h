// The layout every PNG shares: an eight-byte signature, then chunks of a big-endian length, a
// four-letter type, the data and a checksum, up to "IEND". The readers that take a PNG apart
// themselves walk it here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace eng::png {

inline uint32_t be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

inline bool hasSignature(const uint8_t* b, size_t n) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return n >= 8 && std::memcmp(b, kSignature, 8) == 0;
}

inline bool isType(const uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// Calls fn(type, data, length) for each chunk from byte `from` until "IEND" (which sets
// `ended`) or the bytes run out. False when a chunk runs past the end or fn refuses one.
template <class Fn>
bool walkChunks(const uint8_t* b, size_t n, size_t from, bool& ended, Fn&& fn) {
    ended = false;
    for (size_t at = from; at + 12 <= n;) {
        const size_t length = be32(b + at);
        if (length > n - at - 12) return false;
        const uint8_t* type = b + at + 4;
        if (isType(type, "IEND")) {
            ended = true;
            return true;
        }
        if (!fn(type, type + 4, length)) return false;
        at += 12 + length;
    }
    return true;
}

}  // namespace eng::png
