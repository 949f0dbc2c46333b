#include "engine/assets/PngRgba.h"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <sys/mman.h>

#include "engine/assets/PngChunks.h"
#include "engine/assets/TextureCache.h"

namespace eng {

namespace {

using png::be32;

uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Undoes filter F (1 sub, 2 up, 3 average, 4 Paeth) on one row, a pixel at a time: the pixel
// to the left (and above left) stays in locals instead of being read back from the row just
// written. `raw` lies `y + 1` bytes past `out` in the same buffer: each pixel's raw bytes are
// read before its output is written, which can only overwrite raw bytes already read.
template <int F>
void unfilterPixels(const uint8_t* raw, uint8_t* out, const uint8_t* prior, size_t rowBytes) {
    uint8_t left[4] = {0, 0, 0, 0}, upLeft[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < rowBytes; i += 4) {
        uint8_t r[4], up[4];
        std::memcpy(r, raw + i, 4);
        std::memcpy(up, prior + i, 4);
        for (int k = 0; k < 4; ++k) {
            int add;
            if constexpr (F == 1)
                add = left[k];
            else if constexpr (F == 2)
                add = up[k];
            else if constexpr (F == 3)
                add = (left[k] + up[k]) >> 1;
            else
                add = paeth(left[k], up[k], upLeft[k]);
            left[k] = static_cast<uint8_t>(r[k] + add);
            upLeft[k] = up[k];
        }
        std::memcpy(out + i, left, 4);
    }
}

#if defined(__SSE2__)
// Paeth with a pixel's four channels side by side in 16-bit lanes: no branch per channel, where
// a sheet's mixed rows make the scalar version's branches guess badly. Same aliasing as above.
__m128i select(__m128i mask, __m128i ifSet, __m128i ifClear) {
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
}

__m128i absolute(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

void unfilterPaethWide(const uint8_t* raw, uint8_t* out, const uint8_t* prior, size_t rowBytes) {
    const __m128i zero = _mm_setzero_si128(), lowByte = _mm_set1_epi16(0xff);
    __m128i left = zero, upLeft = zero;
    for (size_t i = 0; i < rowBytes; i += 4) {
        int32_t r, u;
        std::memcpy(&r, raw + i, 4);
        std::memcpy(&u, prior + i, 4);
        const __m128i up = _mm_unpacklo_epi8(_mm_cvtsi32_si128(u), zero);
        const __m128i fromUp = _mm_sub_epi16(up, upLeft), fromLeft = _mm_sub_epi16(left, upLeft);
        // |p - a|, |p - b| and |p - c| for p = a + b - c.
        const __m128i pa = absolute(fromUp), pb = absolute(fromLeft);
        const __m128i pc = absolute(_mm_add_epi16(fromUp, fromLeft));
        const __m128i least = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
        __m128i predictor = select(_mm_cmpeq_epi16(least, pb), up, upLeft);
        predictor = select(_mm_cmpeq_epi16(least, pa), left, predictor);
        const __m128i filtered = _mm_unpacklo_epi8(_mm_cvtsi32_si128(r), zero);
        left = _mm_and_si128(_mm_add_epi16(filtered, predictor), lowByte);
        upLeft = up;
        const int32_t pixel = _mm_cvtsi128_si32(_mm_packus_epi16(left, left));
        std::memcpy(out + i, &pixel, 4);
    }
}
#endif

// One row's filter undone; `prior` is the row above, unfiltered (zeros above the first).
bool unfilterRow(uint8_t filter, const uint8_t* raw, uint8_t* out, const uint8_t* prior,
                 size_t rowBytes) {
    using Unfilter = void (*)(const uint8_t*, uint8_t*, const uint8_t*, size_t);
#if defined(__SSE2__)
    static constexpr Unfilter kPaeth = unfilterPaethWide;
#else
    static constexpr Unfilter kPaeth = unfilterPixels<4>;
#endif
    static constexpr Unfilter kUnfilters[] = {nullptr, unfilterPixels<1>, unfilterPixels<2>,
                                              unfilterPixels<3>, kPaeth};
    if (filter == 0)
        std::memmove(out, raw, rowBytes);
    else if (filter < std::size(kUnfilters))
        kUnfilters[filter](raw, out, prior, rowBytes);
    else
        return false;
    return true;
}

// A sheet's buffer is tens of megabytes written once: in 2 MB pages it takes a few page faults
// instead of thousands (where the system leaves large pages to the program to ask for).
void askForLargePages(uint8_t* buffer, size_t bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    const uintptr_t start =
        (reinterpret_cast<uintptr_t>(buffer) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(buffer) + bytes) & ~(kLargePage - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)buffer;
    (void)bytes;
#endif
}

}  // namespace

bool decodePlainRgbaPng(const std::vector<uint8_t>& png, std::vector<uint8_t>& rgba, int& width,
                        int& height) {
    const size_t n = png.size();
    const uint8_t* b = png.data();
    if (n < 33 || !png::hasSignature(b, n) || be32(b + 8) != 13 || !png::isType(b + 12, "IHDR"))
        return false;
    const uint32_t w = be32(b + 16), h = be32(b + 20);
    // Depth 8, colour type 6 (RGBA), deflate, the one filter method, not interlaced.
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide || b[24] != 8 || b[25] != 6 ||
        b[26] != 0 || b[27] != 0 || b[28] != 0)
        return false;
    std::vector<uint8_t> data;
    bool ended = false;
    const bool whole = png::walkChunks(
        b, n, 33, ended, [&](const uint8_t* type, const uint8_t* chunk, size_t length) {
            if (png::isType(type, "IDAT")) data.insert(data.end(), chunk, chunk + length);
            // What the general decoder reads into the pixels.
            return !png::isType(type, "tRNS") && !png::isType(type, "CgBI");
        });
    if (!whole || !ended || data.empty()) return false;

    const size_t rowBytes = static_cast<size_t>(w) * 4, rawBytes = (rowBytes + 1) * h;
    std::vector<uint8_t> pixels;
    pixels.reserve(rawBytes);
    askForLargePages(pixels.data(), rawBytes);
    pixels.resize(rawBytes);
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    size_t got = 0;
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), data.data(), data.size(), pixels.data(),
                                   rawBytes, &got) != LIBDEFLATE_SUCCESS ||
        got != rawBytes)
        return false;
    // Row y's filtered bytes start y + 1 bytes past where its pixels go.
    uint8_t* base = pixels.data();
    const std::vector<uint8_t> zeros(rowBytes);
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* raw = base + y * (rowBytes + 1);
        uint8_t* out = base + y * rowBytes;
        if (!unfilterRow(raw[0], raw + 1, out, y ? out - rowBytes : zeros.data(), rowBytes))
            return false;
    }
    pixels.resize(rowBytes * h);
    rgba = std::move(pixels);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace eng
