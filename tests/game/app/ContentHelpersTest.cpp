#include "../gameplay/RoundFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace eng;

TEST_F(RoundTest, SkeletonDataIsParsedOnceAndShared) {
    start();
    const SkeletonData* a = app.getSkeletonData("asteroid.json", "spine.atlas");
    EXPECT_EQ(app.getSkeletonData("asteroid.json", "spine.atlas"), a);
    size_t cached = app.content.skeletonCache.size();
    app.preloadSpineAnimations();
    EXPECT_EQ(app.getSkeletonData("asteroid.json", "spine.atlas"), a);
    EXPECT_GE(app.content.skeletonCache.size(), cached);
    // A missing file yields an empty skeleton once, with one log line, never null.
    size_t lines = logLines.size();
    const SkeletonData* missing = app.getSkeletonData("nope.json", "spine.atlas");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(app.getSkeletonData("nope.json", "spine.atlas"), missing);
    EXPECT_GT(logLines.size(), lines);
    SkeletonAnimation* n = app.createSkeleton("nope.json");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getBoundingBox().size.width, 0);
}

TEST_F(RoundTest, TiledBackgroundFillsTheAreaInStaggeredRows) {
    start();
    Node* parent = Node::create();
    scene()->addChild(parent);
    Size area(1080, 1920);
    app.createTiledBG(parent, area, "bgAsteroid.png", 80);
    const auto& tiles = parent->getChildren();
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.size() % 6, 0u);
    auto* first = dynamic_cast<Sprite*>(tiles[0]);
    ASSERT_NE(first, nullptr);
    float w = first->getBoundingBox().size.width;
    float h = first->getBoundingBox().size.height;
    EXPECT_NEAR(w, area.width / 5.5f, 0.5f);
    EXPECT_EQ(first->getPosition(), Vec2(0, 0));
    EXPECT_NEAR(tiles[6]->getPositionX(), 0.75f * w, 0.01f);  // odd rows shift
    EXPECT_NEAR(tiles[6]->getPositionY(), 1.5f * h, 0.01f);
    EXPECT_EQ(tiles[0]->getOpacity(), 80);
    EXPECT_EQ(tiles[0]->getLocalZOrder(), -3000);
    float lastY = tiles.back()->getPositionY();
    EXPECT_GE(lastY + h, area.height);             // covers the top
    EXPECT_LT(lastY - 1.5f * h + h, area.height);  // and stops after the row that does
}

TEST_F(RoundTest, AsianLabelsUseTheTtfFonts) {
    start();
    app.isJapanese = true;
    Label* ja = app.getAsianLabel("ランク");
    EXPECT_EQ(ja->getFontFile().find("MTLmr3m.ttf") != std::string::npos, true);
    EXPECT_GT(ja->getContentSize().width, 0);
    app.isJapanese = false;
    app.textFont = TextFont::Cyrillic;
    Label* ru = app.getAsianLabel("Пауза");
    EXPECT_NE(ru->getFontFile().find("rounded.ttf"), std::string::npos);
    EXPECT_GT(ru->getContentSize().width, 0);
    EXPECT_NEAR(ru->getTTFFontSize(), app.scaleFactor * 96, 1e-3);
    app.textFont = TextFont::Cjk;
    Label* ko = app.getAsianLabel("게임");
    EXPECT_NE(ko->getFontFile().find("cjk.otf"), std::string::npos);
}
