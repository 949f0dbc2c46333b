// Texture cache: one texture per file, size from the header, pixels decoded on first use or
// ahead on a worker thread, in-memory images, and bad images.
#include "engine/assets/TextureCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "AssetTestSupport.h"

namespace {

class TextureCacheTest : public assettest::AssetTest {
  protected:
    eng::TextureCache* cache = eng::TextureCache::getInstance();
};

TEST_F(TextureCacheTest, OneTexturePerFileDecodedOnFirstUse) {
    eng::Texture2D* t = cache->addImage("sheet.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(cache->addImage("sheet.png"), t);
    EXPECT_EQ(cache->addImage(assettest::fixtureDir() + "/sheet.png"),
              t);  // same file, same texture
    EXPECT_EQ(cache->getTextureForKey("sheet.png"), t);
    EXPECT_EQ(t->getContentSize(), eng::Size(64, 64));
    EXPECT_FALSE(t->isDecoded());
    const uint8_t* px = t->getPixels();
    ASSERT_TRUE(px);
    EXPECT_TRUE(t->isDecoded());
    EXPECT_EQ(px[0], 255);  // the red corner of the plain picture
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[3], 255);
    cache->removeTextureForKey("sheet.png");
    EXPECT_EQ(cache->size(), 0u);
}

TEST_F(TextureCacheTest, InMemoryImagesByKey) {
    std::vector<uint8_t> png = eng::FileUtils::getInstance()->getDataFromFile("particle.png");
    eng::Texture2D* t = cache->addImageData("mem:particle", png);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPixelsWide(), 4);
    EXPECT_EQ(cache->addImageData("mem:particle", {}), t);  // the key wins
    assettest::LogCapture logs;
    EXPECT_EQ(cache->addImageData("mem:junk", {1, 2, 3}), nullptr);
    EXPECT_TRUE(logs.contains("mem:junk"));
}

TEST_F(TextureCacheTest, BadImagesLogOneLineEach) {
    struct Case {
        const char* file;
        const char* logged;
    } cases[] = {{"nothing.png", "image not found: nothing.png"}, {"font.fnt", "image unreadable"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        assettest::LogCapture logs;
        EXPECT_EQ(cache->addImage(c.file), nullptr);
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_TRUE(logs.contains(c.logged)) << logs.lines[0];
    }
}

TEST_F(TextureCacheTest, ImageWhoseBodyIsBrokenFailsWhenDecoded) {
    std::vector<uint8_t> png = eng::FileUtils::getInstance()->getDataFromFile("sheet.png");
    png.resize(40);  // header intact, data cut
    eng::Texture2D* t = cache->addImageData("mem:cut", png);
    ASSERT_TRUE(t);
    assettest::LogCapture logs;
    EXPECT_EQ(t->getPixels(), nullptr);
    EXPECT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(t->getPixels(), nullptr);  // decoded once: no second attempt, no second line
    EXPECT_EQ(logs.lines.size(), 1u);
}

// Pixels decoded ahead are the ones a decode on first use makes, for every format the cache
// reads; once taken they behave as any others (released and made again by the decoder).
TEST_F(TextureCacheTest, PixelsDecodedAheadAreThoseDecodedOnUse) {
    for (const char* file : {"sheet.png", "particle.png", "baseline.jpg", "glow_lzw.tiff"}) {
        SCOPED_TRACE(file);
        std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getDataFromFile(file);
        eng::Texture2D* onUse = cache->addImageData(std::string("mem:") + file, bytes);
        eng::Texture2D* ahead = cache->decodeAhead(file);
        ASSERT_TRUE(onUse && ahead);
        EXPECT_TRUE(ahead->isDecodingAhead());
        const size_t n = static_cast<size_t>(onUse->getPixelsWide()) * onUse->getPixelsHigh() * 4;
        const uint8_t* want = onUse->getPixels();
        const uint8_t* got = ahead->getPixels();
        ASSERT_TRUE(want && got);
        EXPECT_FALSE(ahead->isDecodingAhead());
        EXPECT_TRUE(std::equal(want, want + n, got));
        EXPECT_TRUE(ahead->releasePixels());
        got = ahead->getPixels();
        ASSERT_TRUE(got);
        EXPECT_TRUE(std::equal(want, want + n, got));
    }
}

// Only files are decoded ahead (their bytes can be read again for the worker); asking twice,
// or for pixels already there, starts nothing.
TEST_F(TextureCacheTest, DecodeAheadOnlyForFilesAndOnce) {
    std::vector<uint8_t> png = eng::FileUtils::getInstance()->getDataFromFile("sheet.png");
    eng::Texture2D* inMemory = cache->addImageData("mem:sheet", png);
    cache->decodeAhead(inMemory);
    EXPECT_FALSE(inMemory->isDecodingAhead());
    eng::Texture2D* file = cache->addImage("particle.png");
    file->getPixels();
    cache->decodeAhead(file);
    EXPECT_FALSE(file->isDecodingAhead());
    assettest::LogCapture logs;
    EXPECT_EQ(cache->decodeAhead("nothing.png"), nullptr);
    EXPECT_EQ(logs.lines.size(), 1u);
}

// A file whose body is damaged fails on the worker; the decode on use then says so in one
// line, once, as without the worker.
TEST_F(TextureCacheTest, DamagedFileDecodedAheadFailsWithOneLine) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hs_ahead_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> png = eng::FileUtils::getInstance()->getDataFromFile("sheet.png");
    png.resize(40);  // header intact, data cut
    const std::string path = (dir / "cut.png").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), 40);
    eng::Texture2D* t = cache->decodeAhead(path);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isDecodingAhead());
    assettest::LogCapture logs;
    EXPECT_EQ(t->getPixels(), nullptr);
    EXPECT_EQ(t->getPixels(), nullptr);
    EXPECT_EQ(logs.lines.size(), 1u);
    std::filesystem::remove_all(dir);
}

// A worker decodes the bytes read when the image was loaded, as a decode on use does, rather
// than reading the file a second time; once the texture has let them go, it reads the file.
TEST_F(TextureCacheTest, DecodingAheadReadsTheFileOnlyWhenTheBytesAreGone) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hs_ahead_bytes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto write = [&dir](const char* name, const char* fixture) {
        std::vector<uint8_t> png = eng::FileUtils::getInstance()->getDataFromFile(fixture);
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
        return path;
    };
    // Loaded as the 64x64 sheet; a second read would find the 16x16 glow.
    eng::Texture2D* held = cache->addImage(write("held.png", "sheet.png"));
    eng::Texture2D* gone = cache->addImage(write("gone.png", "sheet.png"));
    ASSERT_TRUE(held && gone);
    ASSERT_TRUE(gone->getPixels());  // decoded on use, which lets the bytes go
    ASSERT_TRUE(gone->releasePixels());
    write("held.png", "glow.png");
    write("gone.png", "glow.png");
    for (eng::Texture2D* t : {held, gone}) {
        cache->decodeAhead(t);
        EXPECT_TRUE(t->isDecodingAhead());
        ASSERT_TRUE(t->getPixels());
    }
    EXPECT_EQ(held->getPixelsWide(), 64);
    EXPECT_EQ(gone->getPixelsWide(), 16);
    std::filesystem::remove_all(dir);
}

// Textures dropped while their workers still decode leave them be: nothing waits, nothing is
// touched after the texture has gone (the sanitizer builds check).
TEST_F(TextureCacheTest, TexturesDroppedWhileDecodingAhead) {
    for (int i = 0; i < 8; ++i) {
        cache->decodeAhead("sheet.png");
        cache->decodeAhead("baseline.jpg");
        cache->removeAllTextures();
        eng::AutoreleasePool::shared().drain();
    }
    EXPECT_EQ(cache->size(), 0u);
}

}  // namespace
