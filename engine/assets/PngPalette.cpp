#include "engine/assets/PngPalette.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "engine/assets/PngChunks.h"

namespace eng {

namespace {

using png::be32;

void putBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

struct PaletteImage {
    uint32_t width = 0, height = 0;
    int bitDepth = 0;
    bool interlaced = false;
    size_t plteAt = 0, plteLength = 0;  // the chunk's start and its data length
    std::vector<uint8_t> compressed;    // every image data chunk, joined
};

// The chunks of a well-formed palette PNG; false for anything else.
bool readPaletteImage(const std::vector<uint8_t>& png, PaletteImage& out) {
    if (png.size() < 33 || !png::hasSignature(png.data(), png.size())) return false;
    bool header = false, ended = false;
    const bool whole =
        png::walkChunks(png.data(), png.size(), 8, ended,
                        [&](const uint8_t* type, const uint8_t* data, size_t length) {
                            if (png::isType(type, "IHDR") && length == 13) {
                                out.width = be32(data);
                                out.height = be32(data + 4);
                                out.bitDepth = data[8];
                                if (data[9] != 3) return false;  // not a palette image
                                out.interlaced = data[12] == 1;
                                header = true;
                            } else if (png::isType(type, "PLTE")) {
                                out.plteAt = static_cast<size_t>(type - 4 - png.data());
                                out.plteLength = length;
                            } else if (png::isType(type, "IDAT")) {
                                out.compressed.insert(out.compressed.end(), data, data + length);
                            }
                            return true;
                        });
    if (!whole) return false;
    const int depth = out.bitDepth;
    return header && out.plteAt != 0 && out.plteLength % 3 == 0 &&
           (depth == 1 || depth == 2 || depth == 4 || depth == 8) && out.width > 0 &&
           out.height > 0;
}

// The largest palette index any pixel uses, from the image data; -1 when it cannot be read.
int largestIndex(const PaletteImage& image) {
    struct Pass {
        uint32_t x0, y0, dx, dy;
    };
    static const Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static const Pass kWhole[] = {{0, 0, 1, 1}};
    const Pass* passes = image.interlaced ? kAdam7 : kWhole;
    const size_t passCount = image.interlaced ? 7 : 1;
    const uint32_t depth = static_cast<uint32_t>(image.bitDepth);
    uint64_t total = 0;
    for (size_t p = 0; p < passCount; ++p) {
        const Pass& s = passes[p];
        uint64_t w = image.width > s.x0 ? (image.width - s.x0 + s.dx - 1) / s.dx : 0;
        uint64_t h = image.height > s.y0 ? (image.height - s.y0 + s.dy - 1) / s.dy : 0;
        if (w && h) total += h * (1 + (w * depth + 7) / 8);
    }
    // Images past the decoder's size limit are refused before decoding anyway.
    if (total > (uint64_t{1} << 28)) return -1;
    std::vector<uint8_t> raw(static_cast<size_t>(total));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    const int inflated = uncompress(raw.data(), &rawSize, image.compressed.data(),
                                    static_cast<uLong>(image.compressed.size()));
    if ((inflated != Z_OK && inflated != Z_BUF_ERROR) || rawSize != raw.size()) return -1;

    int largest = 0;
    size_t at = 0;
    std::vector<uint8_t> previous, row;
    for (size_t p = 0; p < passCount; ++p) {
        const Pass& s = passes[p];
        const size_t w = image.width > s.x0 ? (image.width - s.x0 + s.dx - 1) / s.dx : 0;
        const size_t h = image.height > s.y0 ? (image.height - s.y0 + s.dy - 1) / s.dy : 0;
        if (!w || !h) continue;
        const size_t rowBytes = (w * depth + 7) / 8;
        previous.assign(rowBytes, 0);
        for (size_t y = 0; y < h; ++y) {
            const uint8_t filter = raw[at++];
            row.assign(raw.begin() + static_cast<ptrdiff_t>(at),
                       raw.begin() + static_cast<ptrdiff_t>(at + rowBytes));
            at += rowBytes;
            // Filters work on whole bytes; below eight bits a pixel's left neighbour is the
            // byte before.
            for (size_t i = 0; i < rowBytes; ++i) {
                const int a = i ? row[i - 1] : 0, b = previous[i], c = i ? previous[i - 1] : 0;
                int add = 0;
                if (filter == 1) add = a;
                if (filter == 2) add = b;
                if (filter == 3) add = (a + b) / 2;
                if (filter == 4) {
                    const int pa = std::abs(b - c), pb = std::abs(a - c),
                              pc = std::abs(a + b - 2 * c);
                    add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                }
                if (filter > 4) return -1;
                row[i] = static_cast<uint8_t>(row[i] + add);
            }
            for (size_t x = 0; x < w; ++x) {
                const size_t bit = x * depth;
                const int shift = static_cast<int>(8 - depth - bit % 8);
                const int index = (row[bit / 8] >> shift) & ((1 << depth) - 1);
                if (index > largest) largest = index;
            }
            previous.swap(row);
        }
    }
    return largest;
}

}  // namespace

PaletteFix padShortPalette(const std::vector<uint8_t>& png) {
    PaletteFix fix;
    PaletteImage image;
    if (!readPaletteImage(png, image)) return fix;
    const size_t entries = image.plteLength / 3;
    const size_t reachable = size_t{1} << image.bitDepth;
    if (entries >= reachable) return fix;

    std::vector<uint8_t>& out = fix.bytes;
    out.reserve(png.size() + 3 * (reachable - entries));
    out.assign(png.begin(), png.begin() + static_cast<ptrdiff_t>(image.plteAt));
    std::vector<uint8_t> chunk = {'P', 'L', 'T', 'E'};
    const uint8_t* colours = &png[image.plteAt + 8];
    chunk.insert(chunk.end(), colours, colours + image.plteLength);
    chunk.resize(4 + 3 * reachable, 0);  // black; with no transparency entry, opaque
    putBe32(out, static_cast<uint32_t>(chunk.size() - 4));
    out.insert(out.end(), chunk.begin(), chunk.end());
    putBe32(out, static_cast<uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
    out.insert(out.end(),
               png.begin() + static_cast<ptrdiff_t>(image.plteAt + 12 + image.plteLength),
               png.end());
    fix.padded = true;
    fix.indexPastPalette = largestIndex(image) >= static_cast<int>(entries);
    return fix;
}

}  // namespace eng
