// The share picture: drawn off screen at the panel's size with only its own four items, saved
// before the share sheet opens, and never a sheet without a picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/assets/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/roundend/GameOverScreen.h"
#include "game/roundend/SharePanel.h"
#include "tests/game/roundend/RoundEndFixture.h"

using namespace eng;

namespace {

class SharePanelTest : public RoundEndTest {
  protected:
    // Draws for real, so the picture has pixels to look at.
    void useRenderer() {
        const Size win = Director::getInstance()->getWinSizeInPixels();
        renderer =
            SdlRenderer::createHeadless(static_cast<int>(win.width), static_cast<int>(win.height));
        ASSERT_NE(renderer, nullptr);
        renderer->setWorldRect(Rect(Vec2::ZERO, Director::getInstance()->getWinSize()));
        Director::getInstance()->setRenderer(renderer.get());
    }
    std::filesystem::path picturePath() const { return dir / SharePanel::kPictureName; }
    bool readPicture(std::vector<uint8_t>& rgba, int& w, int& h) const {
        std::ifstream in(picturePath(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        return !bytes.empty() && decodeImage(bytes, rgba, w, h);
    }
    size_t shareSheets() const { return host->sharedPictures().size(); }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SharePanelTest, ThePictureIsThePanelsSizeAndHoldsOnlyItsOwnItems) {
    start(Videos::None);
    giftJustClaimed();
    reachGameOver(1234);
    useRenderer();
    GameScene* s = scene();
    ASSERT_TRUE(tapTag(GameOverScreen::kShareTag));
    EXPECT_FALSE(s->gameoverTouchEnabled());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(readPicture(rgba, w, h));  // written at once, during the tap
    // Half the screen wide, with the panel art's proportions.
    Sprite* panelArt = Sprite::createWithSpriteFrameName("sharePanel.png");
    const Size art = panelArt->getContentSize();
    EXPECT_EQ(w, static_cast<int>(0.5f * s->playfield.visibleSize.width));
    EXPECT_NEAR(h, 0.5f * s->playfield.visibleSize.width * art.height / art.width, 1.0);
    auto alphaAt = [&](int x, int y) { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
    // The panel's rounded corners stay clear: nothing of the screen behind shows through.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(alphaAt(x, y), 0) << x << "," << y;
    EXPECT_EQ(alphaAt(w / 2, h / 2), 255);
    // Dark pixels of the score and ship lie inside; the grey screen bars behind do not.
    size_t dark = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        dark += rgba[i + 3] == 255 && rgba[i] < 80 && rgba[i + 1] < 80 && rgba[i + 2] < 80;
    EXPECT_GT(dark, 50u);
    // The ship it borrowed waits below the screen; the sheet opens a second later.
    EXPECT_LT(s->lanes.bottomRocket[0]->getPositionY(), 0);
    EXPECT_EQ(shareSheets(), 0u);
    driver.advance(0.95f);
    EXPECT_EQ(shareSheets(), 0u);
    driver.advance(0.1f);
    ASSERT_EQ(shareSheets(), 1u);
    EXPECT_EQ(host->sharedPictures()[0], picturePath().string());
    EXPECT_TRUE(s->gameoverTouchEnabled());

    // Sharing again writes the picture again and opens the sheet again.
    std::filesystem::remove(picturePath());
    ASSERT_TRUE(tapTag(GameOverScreen::kShareTag));
    driver.advance(1.1f);
    EXPECT_TRUE(std::filesystem::exists(picturePath()));
    EXPECT_EQ(shareSheets(), 2u);
    EXPECT_LT(s->lanes.bottomRocket[0]->getPositionY(), 0);
}

TEST_F(SharePanelTest, MeteorAndSeasonalRoundsUseTheMeteorPanel) {
    struct Case {
        int mode;
        const char* panel;
    } cases[] = {{0, "sharePanel.png"}, {1, "sharePanelMeteor.png"}, {2, "sharePanelMeteor.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        app.selectedMode = c.mode;
        start(Videos::None);
        resetSave();
        giftJustClaimed();
        reachGameOver(300);
        ASSERT_TRUE(tapTag(GameOverScreen::kShareTag));
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(readPicture(rgba, w, h));
        const Size art = Sprite::createWithSpriteFrameName(c.panel)->getContentSize();
        EXPECT_NEAR(h, 0.5f * scene()->playfield.visibleSize.width * art.height / art.width, 1.0);
        std::filesystem::remove(picturePath());
    }
}

// The sheet used to open a second later whether or not the picture had been written.
TEST_F(SharePanelTest, AFolderThatCannotBeWrittenMeansNoSheetAndTouchBackAtOnce) {
    start(Videos::None);
    giftJustClaimed();
    reachGameOver(500);
    GameScene* s = scene();
    // A folder below a plain file cannot be made, not even by root.
    std::ofstream(dir / "plain").put('x');
    FileUtils::getInstance()->setWritablePath((dir / "plain" / "pictures").string() + "/");
    const size_t before = logLines.size();
    ASSERT_TRUE(tapTag(GameOverScreen::kShareTag));
    EXPECT_TRUE(s->gameoverTouchEnabled());
    size_t about = 0;
    for (size_t i = before; i < logLines.size(); ++i)
        about += logLines[i].find(SharePanel::kPictureName) != std::string::npos;
    EXPECT_EQ(about, 1u);
    driver.advance(2.0f);
    EXPECT_EQ(shareSheets(), 0u);
    EXPECT_EQ(scene(), s);
    EXPECT_TRUE(tapTag(GameOverScreen::kPlayTag));  // the screen carries on
}

}  // namespace
