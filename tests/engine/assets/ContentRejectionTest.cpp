// Every content file a loader refuses logs exactly one line naming the file and the reason;
// an image that claims a huge size is refused from its header, before any pixels are taken.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "AssetTestSupport.h"
#include "PngBuilder.h"
#include "engine/assets/Plist.h"

namespace fs = std::filesystem;
using namespace assettest;

namespace {

// The PNG signature and an IHDR chunk claiming width x height RGBA pixels, and nothing more.
std::string pngHeader(uint32_t width, uint32_t height) {
    return kPngSignature + ihdr(width, height, 8, 6);
}

// A palette PNG from its scanlines as stored (each row's filter byte first; Adam7 passes one
// after another when interlaced).
std::string palettePng(const std::string& palette, const std::string& scanlines, uint32_t width,
                       uint32_t height, uint8_t depth = 8, bool interlaced = false) {
    return kPngSignature + ihdr(width, height, depth, 3, interlaced) + pngChunk("PLTE", palette) +
           pngChunk("IDAT", zlibPacked(scanlines)) + pngChunk("IEND", "");
}

// A one-row palette PNG of eight-bit indices.
std::string palettePng(const std::string& palette, const std::string& indices) {
    return palettePng(palette, std::string(1, '\0') + indices,
                      static_cast<uint32_t>(indices.size()), 1);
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
        {"text.png", "hello", "not a PNG, JPEG or TIFF image", loadImage},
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

// A content file may only name files inside the asset folders: a name that climbs out with ".."
// or is absolute is refused with one line, although the file it names exists and is an image.
TEST_F(ContentRejection, NamesThatLeaveTheAssetFoldersAreRefused) {
    const fs::path root = dir / "assets";
    fs::create_directories(root / "sub");
    fs::copy_file(assettest::fixtureDir() + "/sheet.png", dir / "secret.png");
    eng::FileUtils::getInstance()->setResourceRoots({root.string()});
    const std::string absolute = (dir / "secret.png").string();
    auto sheet = [](const std::string& texture) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
               "<key>f.png</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>"
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>" +
               texture + "</string></dict></dict></plist>";
    };
    auto font = [](const std::string& page) {
        return "info face=\"F\" size=10\ncommon lineHeight=10 base=8 scaleW=32 scaleH=32 "
               "pages=1\npage id=0 file=\"" +
               page + "\"\nchars count=0\n";
    };
    auto loadSheet = [](const std::string& f) {
        return eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(f);
    };
    auto fontPage = [](const std::string& f) {
        eng::BMFont* font = eng::FontCache::getInstance()->getBMFont(f);
        return font && font->pageTexture(0) != nullptr;
    };
    const struct {
        const char* file;
        std::string text;
        const char* name;
        std::function<bool(const std::string&)> loadsTheImage;
    } cases[] = {
        {"sub/up.plist", sheet("../../secret.png"), "../../secret.png", loadSheet},
        {"sub/back.plist", sheet("..\\..\\secret.png"), "..\\..\\secret.png", loadSheet},
        {"abs.plist", sheet(absolute), absolute.c_str(), loadSheet},
        {"sub/up.fnt", font("../../secret.png"), "../../secret.png", fontPage},
        {"abs.fnt", font(absolute), absolute.c_str(), fontPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        clearCaches();
        std::ofstream(root / c.file, std::ios::binary) << c.text;
        assettest::LogCapture logs;
        EXPECT_FALSE(c.loadsTheImage(c.file));
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(logs.contains(c.name)) << logs.lines[0];
        EXPECT_TRUE(logs.contains("refused")) << logs.lines[0];
    }
    // Names inside the folders still resolve, beside the naming file first.
    fs::copy_file(assettest::fixtureDir() + "/sheet.png", root / "sub" / "inside.png");
    std::ofstream(root / "sub" / "fine.plist") << sheet("inside.png");
    EXPECT_TRUE(loadSheet("sub/fine.plist"));
}

// Indices past a short palette come out opaque black, whatever was decoded before, with a line
// naming the file; indices inside it keep their colours.
TEST_F(ContentRejection, PaletteIndicesPastThePaletteAreOpaqueBlack) {
    // A full palette of white decoded first leaves white where a careless decoder looks.
    std::string white;
    for (int i = 0; i < 256; ++i)
        white += "\xff\xff\xff";
    std::ofstream(dir / "white.png", std::ios::binary)
        << palettePng(white, std::string("\x00\x05\x09\xfe", 4));
    std::ofstream(dir / "short.png", std::ios::binary) << palettePng(
        std::string("\xff\x00\x00\x00\xff\x00", 6), std::string("\x00\x01\x02\xfe", 4));
    for (const char* file : {"white.png", "short.png"}) {
        assettest::LogCapture logs;
        eng::Texture2D* t = eng::TextureCache::getInstance()->addImage(file);
        ASSERT_NE(t, nullptr);
        const uint8_t* px = t->getPixels();
        ASSERT_NE(px, nullptr);
        if (std::string(file) == "white.png") {
            EXPECT_TRUE(logs.lines.empty());
            continue;
        }
        const std::vector<uint8_t> got(px, px + 16);
        const std::vector<uint8_t> want = {255, 0, 0, 255, 0, 255, 0, 255,
                                           0,   0, 0, 255, 0, 0,   0, 255};
        EXPECT_EQ(got, want);
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(logs.contains("short.png")) << logs.lines[0];
        EXPECT_TRUE(logs.contains("palette")) << logs.lines[0];
    }
    // A short palette that every pixel stays inside decodes with no word.
    std::ofstream(dir / "inside.png", std::ios::binary)
        << palettePng(std::string("\x10\x20\x30", 3), std::string("\x00\x00", 2));
    assettest::LogCapture logs;
    eng::Texture2D* t = eng::TextureCache::getInstance()->addImage("inside.png");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->getPixels(), nullptr);
    EXPECT_EQ(t->getPixels()[0], 0x10);
    EXPECT_TRUE(logs.lines.empty());
}

// Frames whose rectangle runs past the sheet's texture (turned frames by their turned size) are
// named in one line with the sheet; frames that fit, up to the last pixel, are not.
TEST_F(ContentRejection, FramesPastTheTextureAreNamedWithTheSheet) {
    fs::copy_file(assettest::fixtureDir() + "/sheet.png", dir / "page.png");  // 64x64
    auto frame = [](const char* name, const char* rect, bool rotated) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") + "</dict>";
    };
    const struct {
        std::string frames;
        const char* logged;  // null: nothing
    } cases[] = {
        {frame("edge.png", "{{56,60},{8,4}}", false) + frame("turned.png", "{{60,56},{8,4}}", true),
         nullptr},
        {frame("fine.png", "{{0,0},{8,4}}", false) + frame("wide.png", "{{60,0},{8,4}}", false),
         "wide.png"},
        {frame("turnedpast.png", "{{56,58},{8,4}}", true), "turnedpast.png"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        clearCaches();
        const std::string file = "past" + std::to_string(n++) + ".plist";
        std::ofstream(dir / file) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                     "<key>frames</key><dict>"
                                  << c.frames
                                  << "</dict><key>metadata</key><dict><key>format</key><integer>"
                                     "2</integer><key>textureFileName</key><string>page.png"
                                     "</string></dict></dict></plist>";
        assettest::LogCapture logs;
        EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(file));
        if (!c.logged) {
            EXPECT_TRUE(logs.lines.empty()) << logs.lines[0];
            continue;
        }
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(logs.contains(c.logged)) << logs.lines[0];
        EXPECT_TRUE(logs.contains(file)) << logs.lines[0];
    }
}

// The pixels are looked at in every layout the format has: indices packed below eight bits,
// rows stored through a filter, interlaced passes. Only a pixel past the palette is reported.
TEST_F(ContentRejection, PaletteIndicesAreFoundInEveryLayout) {
    const std::string redGreen("\xff\x00\x00\x00\xff\x00", 6);
    const struct {
        const char* what;
        std::string scanlines;
        uint32_t width, height;
        uint8_t depth;
        bool interlaced;
        std::vector<std::pair<int, int>> black;  // the pixels past the palette
    } cases[] = {
        {"2-bit, four to a byte", std::string("\x00\x1b", 2), 4, 1, 2, false, {{2, 0}, {3, 0}}},
        {"2-bit, all inside", std::string("\x00\x14", 2), 4, 1, 2, false, {}},
        // Stored bytes all inside the palette; the pixels they filter to are not.
        {"sub filter", std::string("\x01\x01\x00\x01", 4), 3, 1, 8, false, {{2, 0}}},
        {"up filter", std::string("\x00\x01\x01\x02\x01\x00", 6), 2, 2, 8, false, {{0, 1}}},
        {"interlaced, past in the last pass",
         std::string("\x00\x00"
                     "\x00\x01"
                     "\x00\x00\x01"
                     "\x00\x01"
                     "\x00\x00"
                     "\x00\x00\x01\x07",
                     16),
         3,
         3,
         8,
         true,
         {{2, 1}}},
        {"interlaced, all inside",
         std::string("\x00\x00"
                     "\x00\x01"
                     "\x00\x00\x01"
                     "\x00\x01"
                     "\x00\x00"
                     "\x00\x00\x01\x01",
                     16),
         3,
         3,
         8,
         true,
         {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "layout" + std::to_string(n++) + ".png";
        std::ofstream(dir / file, std::ios::binary)
            << palettePng(redGreen, c.scanlines, c.width, c.height, c.depth, c.interlaced);
        assettest::LogCapture logs;
        eng::Texture2D* t = eng::TextureCache::getInstance()->addImage(file);
        ASSERT_NE(t, nullptr);
        const uint8_t* px = t->getPixels();
        ASSERT_NE(px, nullptr);
        for (uint32_t y = 0; y < c.height; ++y) {
            for (uint32_t x = 0; x < c.width; ++x) {
                const uint8_t* p = px + (y * c.width + x) * 4;
                const bool past =
                    std::count(c.black.begin(), c.black.end(), std::pair<int, int>(x, y)) != 0;
                EXPECT_EQ(p[3], 255) << x << "," << y;
                if (past) {
                    EXPECT_EQ(p[0] + p[1] + p[2], 0) << x << "," << y;
                } else {
                    EXPECT_EQ(p[0] + p[1], 255) << x << "," << y;  // red or green
                }
            }
        }
        EXPECT_EQ(logs.lines.size(), c.black.empty() ? 0u : 1u);
    }
}

// Textures embedded as TIFF decode to the same straight pixels as the PNG of the same picture;
// a damaged TIFF is refused with one line.
TEST_F(ContentRejection, TiffImagesDecodeAndDamagedOnesAreRefused) {
    auto decode = [](const char* file, std::vector<uint8_t>& rgba) {
        std::vector<uint8_t> bytes =
            eng::FileUtils::getInstance()->getDataFromFile(assettest::fixtureDir() + "/" + file);
        int w = 0, h = 0;
        bool ok = eng::decodeImage(bytes, rgba, w, h);
        EXPECT_EQ(w, 16);
        EXPECT_EQ(h, 16);
        return ok;
    };
    std::vector<uint8_t> png, tiff;
    ASSERT_TRUE(decode("glow.png", png));
    for (const char* file : {"glow_lzw.tiff", "glow_premultiplied.tiff"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(decode(file, tiff));
        ASSERT_EQ(tiff.size(), png.size());
        for (size_t i = 0; i < png.size(); i += 4) {
            EXPECT_EQ(tiff[i + 3], png[i + 3]) << i / 4;
            // Colour went through premultiplied form, which keeps alpha·colour to a step.
            if (png[i + 3] >= 64) {
                for (size_t c = 0; c < 3; ++c)
                    EXPECT_NEAR(tiff[i + c], png[i + c], 1 + 255 / png[i + 3]) << i / 4;
            }
        }
    }
    std::ofstream(dir / "damaged.tiff", std::ios::binary)
        << std::string("II*\0\x40\0\0\0", 8) << std::string(40, '\x7f');
    assettest::LogCapture logs;
    EXPECT_EQ(eng::TextureCache::getInstance()->addImage("damaged.tiff"), nullptr);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.contains("damaged.tiff")) << logs.lines[0];
    EXPECT_TRUE(logs.contains("TIFF")) << logs.lines[0];
}
