#include "engine/assets/ImageChecks.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
uint32_t be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}
}  // namespace

bool pngClaimedSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    width = be32(bytes.data() + 16);
    height = be32(bytes.data() + 20);
    return true;
}

bool pngChunksFit(const std::vector<uint8_t>& bytes) {
    uint32_t w, h;
    if (!pngClaimedSize(bytes, w, h)) return true;
    // Each chunk: length, type, data, checksum; the decoder stops at the image end chunk.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        uint64_t length = be32(bytes.data() + at);
        if (length > bytes.size() - at - 8) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return true;
}

// Walks the marker segments (and skips the entropy-coded data after each start of scan, where
// progressive files put further tables) and adds up the code counts of every Huffman table.
bool jpegHuffmanTablesFit(const std::vector<uint8_t>& bytes) {
    const size_t n = bytes.size();
    // The decoder takes fill bytes (0xFF) before the start-of-image marker as well.
    size_t at = 0;
    while (at < n && bytes[at] == 0xFF)
        ++at;
    if (at == 0 || at >= n || bytes[at] != 0xD8) return true;
    ++at;
    while (at + 2 <= n) {
        if (bytes[at] != 0xFF) {  // the decoder skips stray bytes between segments too
            ++at;
            continue;
        }
        uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9) return true;  // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 4 > n) return true;
        size_t length = static_cast<size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length < 2) return true;
        size_t end = std::min(n, at + 2 + length);
        // The decoder reads whole tables even past the segment's stated end, and goes on
        // from where its reading stopped; so does this walk.
        if (marker == 0xC4) {  // Huffman tables: class and id, 16 counts, the symbols
            size_t t = at + 4;
            while (t < end) {
                unsigned codes = 0;
                for (size_t i = t + 1; i < t + 17 && i < n; ++i)
                    codes += bytes[i];  // bytes past the end read as zero, as the decoder's do
                if (codes > 256) return false;
                t += 17 + codes;
            }
            end = std::max(end, std::min(n, t));
        } else if (marker == 0xDB) {  // quantisation tables of 8- or 16-bit entries
            size_t t = at + 4;
            while (t < end)
                t += (bytes[t] >> 4) ? 129 : 65;
            end = std::max(end, std::min(n, t));
        }
        at = end;
        if (marker == 0xDA) {
            // Entropy-coded data up to the next marker. Inside it the decoder reads 0xFF, any
            // fill bytes and then 0x00 as one data byte, and passes restart markers.
            while (at < n) {
                if (bytes[at] != 0xFF) {
                    ++at;
                    continue;
                }
                size_t next = at + 1;
                while (next < n && bytes[next] == 0xFF)
                    ++next;
                if (next >= n) return true;
                uint8_t c = bytes[next];
                if (c != 0 && !(c >= 0xD0 && c <= 0xD7)) {
                    at = next - 1;  // the marker's own 0xFF
                    break;
                }
                at = next + 1;
            }
        }
    }
    return true;
}

}  // namespace eng
