#include "engine/render/ImageWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PixelHelpers.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace {

std::vector<uint8_t> gradient(int w, int h) {
    std::vector<uint8_t> p(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>((y * w + x) * 4);
            p[i] = static_cast<uint8_t>(x * 40);
            p[i + 1] = static_cast<uint8_t>(y * 60);
            p[i + 2] = 200;
            p[i + 3] = static_cast<uint8_t>(255 - x * 50);
        }
    }
    return p;
}

class ImageWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("hs_imgwriter_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::vector<std::string> logLines;
};

TEST_F(ImageWriterTest, PngKeepsEveryPixelAndAlpha) {
    auto src = gradient(5, 3);
    auto png = eng::encodePng(src.data(), 5, 3, true);
    ASSERT_FALSE(png.empty());
    std::vector<uint8_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(eng::decodeImage(png, back, w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(back, src);
}

TEST_F(ImageWriterTest, WithoutAlphaEveryPixelIsOpaque) {
    auto src = gradient(4, 2);
    auto png = eng::encodePng(src.data(), 4, 2, false);
    std::vector<uint8_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(eng::decodeImage(png, back, w, h));
    for (int x = 0; x < 4; ++x) {
        Pixel p = pixelAt(back, w, x, 1);
        Pixel s = pixelAt(src, 4, x, 1);
        EXPECT_TRUE(near(p, {s.r, s.g, s.b, 255}, 0));
    }
}

TEST_F(ImageWriterTest, BadArgumentsAndPathsFailWithOneLine) {
    auto src = gradient(2, 2);
    EXPECT_TRUE(eng::encodePng(nullptr, 2, 2, true).empty());
    EXPECT_TRUE(eng::encodePng(src.data(), 0, 2, true).empty());

    struct Case {
        std::string path;
        const char* expectInLog;
    };
    const Case cases[] = {
        {(dir / "no/such/folder/x.png").string(), "cannot be opened"},
        {(dir / "picture.bmp").string(), "unknown image format"},
        {(dir / "noextension").string(), "unknown image format"},
    };
    for (const Case& c : cases) {
        logLines.clear();
        EXPECT_FALSE(eng::saveImage(c.path, src.data(), 2, 2, true)) << c.path;
        ASSERT_EQ(logLines.size(), 1u) << c.path;
        EXPECT_NE(logLines[0].find(c.expectInLog), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find(c.path), std::string::npos) << logLines[0];
    }
}

TEST_F(ImageWriterTest, ExtensionChoosesTheFormat) {
    auto src = gradient(4, 4);
    for (const char* name : {"a.png", "b.PNG", "c.jpg", "d.jpeg"}) {
        std::string path = (dir / name).string();
        ASSERT_TRUE(eng::saveImage(path, src.data(), 4, 4, true)) << name;
        std::vector<uint8_t> bytes(std::filesystem::file_size(path));
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
        bool isPng = bytes.size() > 4 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
        bool isJpeg = bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
        std::string n = name;
        bool wantPng = n.find(".png") != std::string::npos || n.find(".PNG") != std::string::npos;
        EXPECT_EQ(isPng, wantPng) << name;
        EXPECT_EQ(isJpeg, !wantPng) << name;
    }
}

}  // namespace
