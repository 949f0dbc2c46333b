// Texture cache: one texture per file, size from the header, pixels decoded on first use,
// in-memory images, and bad images.
#include "engine/assets/TextureCache.h"

#include <gtest/gtest.h>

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

}  // namespace
