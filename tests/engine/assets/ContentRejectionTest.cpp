// Every content file a loader refuses logs exactly one line naming the file and the reason;
// an image that claims a huge size is refused from its header, before any pixels are taken.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "AssetTestSupport.h"
#include "engine/assets/Plist.h"

namespace fs = std::filesystem;

namespace {

// The PNG signature and an IHDR chunk claiming width x height RGBA pixels, and nothing more.
std::string pngHeader(uint32_t width, uint32_t height) {
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string chunk =
        "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
    return "\x89PNG\r\n\x1a\n" + be32(13) + chunk + be32(static_cast<uint32_t>(crc));
}

struct BadContent {
    const char* file;
    std::string bytes;
    const char* reason;
    std::function<bool(const std::string& file)> load;  // true when the loader accepted it
};

bool loadImage(const std::string& f) {
    return eng::TextureCache::getInstance()->addImage(f) != nullptr;
}
bool loadTTF(const std::string& f) {
    return eng::TTFontCache::getInstance()->getFont(f) != nullptr;
}
bool loadBMFont(const std::string& f) {
    return eng::FontCache::getInstance()->getBMFont(f) != nullptr;
}
bool loadPlist(const std::string& f) {
    return !eng::loadPlistFile(f).isNone();
}

class ContentRejection : public assettest::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        dir = fs::temp_directory_path() / ("hs-content-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        eng::FileUtils::getInstance()->setResourceRoots({dir.string()});
    }
    void TearDown() override {
        AssetTest::TearDown();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(ContentRejection, EveryRefusedFileLogsOneLineWithItsNameAndTheReason) {
    const std::string plistStart = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    const BadContent cases[] = {
        {"empty.ttf", "", "empty file", loadTTF},
        {"text.ttf", "not a font at all", "not a TrueType/OpenType font", loadTTF},
        {"empty.png", "", "empty file", loadImage},
        {"text.png", "hello", "not a PNG or JPEG image", loadImage},
        {"huge.png", pngHeader(100000, 100000), "claims 100000x100000 pixels", loadImage},
        {"wide.png", pngHeader(8193, 1), "claims 8193x1 pixels", loadImage},
        // 20 codes of every length: 320 in one table, more than a JPEG table can hold.
        {"bad-huffman.jpg",
         std::string("\xFF\xD8\xFF\xC4\x00\x13\x00", 7) + std::string(16, '\x14') +
             std::string(320, '\x01') + "\xFF\xD9",
         "damaged JPEG", loadImage},
        {"long-chunk.png", pngHeader(4, 4) + std::string("\x7f\xff\xff\xf0IDAT\x78\xda", 10),
         "damaged PNG: a chunk longer than the file", loadImage},
        {"empty.fnt", "", "no 'common' line", loadBMFont},
        {"empty.plist", "", "empty file", loadPlist},
        {"huge-number.plist",
         plistStart + "<key>maxParticles</key><integer>1e40</integer></dict></plist>",
         "key 'maxParticles': integer 1e40 out of range", loadPlist},
    };
    for (const BadContent& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(dir / c.file, std::ios::binary) << c.bytes;
        assettest::LogCapture logs;
        EXPECT_FALSE(c.load(c.file));
        ASSERT_EQ(logs.lines.size(), 1u) << (logs.lines.empty() ? "" : logs.lines[1]);
        EXPECT_TRUE(logs.contains(c.file)) << logs.lines[0];
        EXPECT_TRUE(logs.contains(c.reason)) << logs.lines[0];
    }
}

// Decoding checks the header first too: a huge claim never reaches the decoder's allocation.
TEST_F(ContentRejection, HugeImagesAreRefusedFromTheirHeader) {
    const std::string header = pngHeader(60000, 60000);
    std::vector<uint8_t> bytes(header.begin(), header.end());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_FALSE(eng::decodeImage(bytes, rgba, w, h));
    EXPECT_TRUE(rgba.empty());
    std::string problem;
    EXPECT_FALSE(eng::readImageSize(bytes, w, h, &problem));
    EXPECT_NE(problem.find("60000x60000"), std::string::npos) << problem;
    // At the limit the header is accepted.
    const std::string edge = pngHeader(eng::kMaxImageSide, 16);
    EXPECT_TRUE(eng::readImageSize({edge.begin(), edge.end()}, w, h));
    EXPECT_EQ(w, eng::kMaxImageSide);
}

// The checks before decoding let real files through: PNGs, baseline and progressive JPEGs.
TEST_F(ContentRejection, RealImagesStillDecode) {
    for (const char* file : {"sheet.png", "particle.png", "baseline.jpg", "progressive.jpg"}) {
        SCOPED_TRACE(file);
        std::vector<uint8_t> bytes =
            eng::FileUtils::getInstance()->getDataFromFile(assettest::fixtureDir() + "/" + file);
        ASSERT_FALSE(bytes.empty());
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(eng::decodeImage(bytes, rgba, w, h));
        EXPECT_EQ(rgba.size(), static_cast<size_t>(w) * h * 4);
        if (std::string(file).find(".jpg") != std::string::npos) {
            EXPECT_EQ(w, 9);
            EXPECT_EQ(h, 7);
        }
    }
}

}  // namespace
