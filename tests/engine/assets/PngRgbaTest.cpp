// The fast reader of plain RGBA PNGs gives exactly the general decoder's pixels, and leaves
// every other file (and every damaged one) to it.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <fstream>
#include <iterator>
#include <random>

#include "AssetTestSupport.h"
#include "PngBuilder.h"
#include "engine/assets/PngRgba.h"

using namespace assettest;

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// What the general decoder makes of the file, as RGBA; empty when it refuses it.
std::vector<uint8_t> generalDecode(const std::vector<uint8_t>& png, int& width, int& height) {
    int comp = 0;
    stbi_uc* p =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &comp, 4);
    if (!p) return {};
    std::vector<uint8_t> rgba(p, p + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(p);
    return rgba;
}

// Scanlines of random bytes (any bytes are a valid filtered row), row y with filters[y % n].
std::string randomScanlines(uint32_t width, uint32_t height, const std::string& filters,
                            size_t bytesPerPixel = 4) {
    std::mt19937 random(width * 131 + height);
    std::string rows;
    for (uint32_t y = 0; y < height; ++y) {
        rows += filters[y % filters.size()];
        for (size_t i = 0; i < width * bytesPerPixel; ++i)
            rows += static_cast<char>(random() & 0xff);
    }
    return rows;
}

std::string rgbaPng(uint32_t width, uint32_t height, const std::string& scanlines,
                    const std::string& beforeData = "", int dataChunks = 1) {
    const std::string packed = zlibPacked(scanlines);
    std::string png = kPngSignature + ihdr(width, height, 8, 6) + beforeData;
    const size_t piece = packed.size() / static_cast<size_t>(dataChunks) + 1;
    for (size_t at = 0; at < packed.size(); at += piece)
        png += pngChunk("IDAT", packed.substr(at, piece));
    return png + pngChunk("IEND", "");
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(PngRgbaTest, EveryFilterGivesTheGeneralDecodersPixels) {
    const std::string f0("\0", 1);
    struct Case {
        const char* what;
        std::vector<uint8_t> png;
    } cases[] = {
        {"one pixel, no filter", bytesOf(rgbaPng(1, 1, f0 + "\x10\x20\x30\x40"))},
        {"each filter on the first row, where the row above is zeros",
         bytesOf(rgbaPng(5, 1, randomScanlines(5, 1, "\x01")))},
        {"up on the first row", bytesOf(rgbaPng(5, 1, randomScanlines(5, 1, "\x02")))},
        {"average on the first row", bytesOf(rgbaPng(5, 1, randomScanlines(5, 1, "\x03")))},
        {"Paeth on the first row", bytesOf(rgbaPng(5, 1, randomScanlines(5, 1, "\x04")))},
        {"rows cycling through the filters",
         bytesOf(rgbaPng(7, 11, randomScanlines(7, 11, f0 + "\x01\x02\x03\x04")))},
        {"a wide image in several data chunks with another chunk before them",
         bytesOf(rgbaPng(301, 23, randomScanlines(301, 23, "\x04\x03\x02\x01" + f0 + "\x04"),
                         pngChunk("tEXt", std::string("Comment\0made by a test", 22)), 5))},
        {"the fixture sheet", readFile(fixtureDir() + "/sheet.png")},
        {"the fixture font page", readFile(fixtureDir() + "/font.png")},
        {"the fixture glow", readFile(fixtureDir() + "/glow.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int wantW = 0, wantH = 0, gotW = 0, gotH = 0;
        const std::vector<uint8_t> want = generalDecode(c.png, wantW, wantH);
        ASSERT_FALSE(want.empty());
        std::vector<uint8_t> got;
        ASSERT_TRUE(eng::decodePlainRgbaPng(c.png, got, gotW, gotH));
        EXPECT_EQ(gotW, wantW);
        EXPECT_EQ(gotH, wantH);
        EXPECT_TRUE(got == want);
    }
}

TEST(PngRgbaTest, OtherAndDamagedFilesAreLeftToTheGeneralDecoder) {
    const std::string rows = randomScanlines(6, 4, std::string("\0\x01\x02\x04", 4));
    const std::string packed = zlibPacked(rows);
    const std::string header = kPngSignature + ihdr(6, 4, 8, 6);
    const std::string end = pngChunk("IEND", "");
    std::string badChecksum = packed;
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 0x55);
    std::string badFilter = rows;
    badFilter[0] = 5;
    struct Case {
        const char* what;
        std::string png;
    } cases[] = {
        {"RGB", kPngSignature + ihdr(6, 4, 8, 2) +
                    pngChunk("IDAT", zlibPacked(randomScanlines(6, 4, std::string(1, '\0'), 3))) +
                    end},
        {"grey with alpha", kPngSignature + ihdr(12, 4, 8, 4) + pngChunk("IDAT", packed) + end},
        {"16-bit RGBA", kPngSignature + ihdr(3, 4, 16, 6) + pngChunk("IDAT", packed) + end},
        {"interlaced", kPngSignature + ihdr(6, 4, 8, 6, true) + pngChunk("IDAT", packed) + end},
        {"a transparency chunk",
         header + pngChunk("tRNS", std::string(6, '\0')) + pngChunk("IDAT", packed) + end},
        {"data one row short", header + pngChunk("IDAT", zlibPacked(rows.substr(25))) + end},
        {"data past the image", header + pngChunk("IDAT", zlibPacked(rows + rows)) + end},
        {"an unknown filter", header + pngChunk("IDAT", zlibPacked(badFilter)) + end},
        {"a damaged checksum of the data", header + pngChunk("IDAT", badChecksum) + end},
        {"no end chunk", header + pngChunk("IDAT", packed)},
        {"a chunk longer than the file",
         header + pngChunk("IDAT", packed).substr(0, packed.size() / 2)},
        {"no pixels", kPngSignature + ihdr(0, 4, 8, 6) + pngChunk("IDAT", packed) + end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> png = bytesOf(c.png);
        std::vector<uint8_t> rgba{1, 2, 3};
        int w = -1, h = -1;
        EXPECT_FALSE(eng::decodePlainRgbaPng(png, rgba, w, h));
        EXPECT_EQ(rgba, (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(w, -1);
        // The loader's answer is the general decoder's, whatever that is.
        int wantW = 0, wantH = 0, gotW = 0, gotH = 0;
        const std::vector<uint8_t> want = generalDecode(png, wantW, wantH);
        std::vector<uint8_t> got;
        const bool decoded = eng::decodeImage(png, got, gotW, gotH, nullptr);
        EXPECT_EQ(decoded, !want.empty());
        if (decoded) {
            EXPECT_TRUE(got == want);
        }
    }
}
