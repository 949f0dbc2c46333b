// Sprites from files and sheet frames: content size, texture mapping of rotated and trimmed
// frames (checked by sampling the sheet's pixels), tint, frame changes and missing content.
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../assets/AssetTestSupport.h"
#include "engine/assets/TextureCache.h"

using eng::Color4B;
using eng::Rect;
using eng::Size;
using eng::Sprite;
using eng::Vec2;

namespace {

// Both sheets are loaded before each test, so their frames can be looked up by name. Tests check a
// sprite in two ways: by visiting it with a RecordingRenderer and reading the vertices of the
// recorded call, or by sample(), which follows quad() back to a pixel of the sheet. The second way
// compares pictures instead of texture coordinates, so one expectation serves plain, rotated and
// trimmed frames alike.
class SpriteTest : public assettest::AssetTest {
  protected:
    void SetUp() override {
        AssetTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // sheet that did not load.
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet2.plist"));
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet3.plist"));
    }

    // The sheet pixel a content point of the sprite shows.
    static Color4B sample(Sprite* s, Vec2 p) {
        // Corners come as bottom-left, bottom-right, top-left, top-right, with y pointing up.
        Vec2 c[4];
        float u[4], v[4];
        EXPECT_TRUE(s->quad(c, u, v));
        // a and b say how far p lies across and up the quad, from 0 to 1: for an 8x4 quad at the
        // origin, (0.5, 3.5) gives 0.0625 and 0.875. This needs an upright quad of non-zero size.
        float a = (p.x - c[0].x) / (c[1].x - c[0].x);
        float b = (p.y - c[0].y) / (c[2].y - c[0].y);
        // Blends the four corner values by a and b. A rotated frame needs no special case, since
        // its turn is already in the u and v of each corner.
        auto mix = [&](const float* t) {
            return (1 - a) * (1 - b) * t[0] + a * (1 - b) * t[1] + (1 - a) * b * t[2] +
                   a * b * t[3];
        };
        eng::Texture2D* tex = s->getTexture();
        // For the whole 64x64 image, point (1, 1) has u = 1/64 and v = 63/64, which is column 1 of
        // row 63. Points must lie inside the quad: at u = 1 the column would be 64, one past the
        // row.
        int x = static_cast<int>(std::floor(mix(u) * tex->getPixelsWide()));
        int y = static_cast<int>(std::floor(mix(v) * tex->getPixelsHigh()));
        const uint8_t* px = tex->getPixels();
        EXPECT_TRUE(px);
        if (!px) return {};
        // Four bytes per pixel, row by row: column 1 of row 63 starts at (63 * 64 + 1) * 4 =
        // 16132.
        const uint8_t* q = px + (static_cast<size_t>(y) * tex->getPixelsWide() + x) * 4;
        return {q[0], q[1], q[2], q[3]};
    }
};

TEST_F(SpriteTest, FromAFileShowsTheWholeImageCentred) {
    Sprite* s = Sprite::create("sheet.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(64, 64));
    EXPECT_EQ(s->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    s->setPosition(100, 50);
    // The anchor is the middle, so half the size is taken off the position: 100 - 32 = 68 and 50 -
    // 32 = 18.
    EXPECT_EQ(s->getBoundingBox(), Rect(68, 18, 64, 64));
    assettest::RecordingRenderer r;
    s->visit(r, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].position, Vec2(68, 18));
    EXPECT_EQ(v[3].position, Vec2(132, 82));
    EXPECT_EQ(v[0].u, 0);
    EXPECT_EQ(v[0].v, 1);  // bottom-left shows the bottom row
    EXPECT_EQ(v[3].u, 1);
    EXPECT_EQ(v[3].v, 0);
    EXPECT_EQ(r.calls[0].blend, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(r.calls[0].texture, s->getTexture());
}

TEST_F(SpriteTest, FromATextureShowsAllOfItAsTheFileDoes) {
    eng::Texture2D* tex = eng::TextureCache::getInstance()->addImage("sheet.png");
    ASSERT_TRUE(tex);
    Sprite* s = Sprite::createWithTexture(tex);
    ASSERT_EQ(s->getTexture(), tex);
    EXPECT_EQ(s->getContentSize(), Size(64, 64));
    // The two points lie near opposite corners, so a flipped or partial mapping would read
    // different pixels of the sheet.
    EXPECT_EQ(sample(s, {1, 1}), sample(Sprite::create("sheet.png"), {1, 1}));
    EXPECT_EQ(sample(s, {62, 62}), sample(Sprite::create("sheet.png"), {62, 62}));
}

TEST_F(SpriteTest, EveryFrameKindShowsThePictureUprightAndInPlace) {
    // The trimmed frames have uneven margins, so an offset applied with the wrong sign or to the
    // wrong axis shows up: with the picture at (1, 4) in 12x10, 1 is left on the left, 3 on the
    // right, 4 below and 2 above.
    struct Case {
        const char* frame;
        Size content;
        Rect picture;  // where the 8x4 picture sits in the content
    } cases[] = {
        {"plain.png", Size(8, 4), Rect(0, 0, 8, 4)},
        {"rot.png", Size(8, 4), Rect(0, 0, 8, 4)},
        {"trim.png", Size(12, 10), Rect(1, 4, 8, 4)},
        {"trimrot.png", Size(12, 10), Rect(4, 2, 8, 4)},
        {"plain3.png", Size(8, 4), Rect(0, 0, 8, 4)},
        {"rot3.png", Size(8, 4), Rect(0, 0, 8, 4)},
        {"trim3.png", Size(12, 10), Rect(1, 4, 8, 4)},
        {"trimrot3.png", Size(12, 10), Rect(4, 2, 8, 4)},
    };
    // The picture's corners each have their own colour, so a turned or mirrored mapping puts a
    // wrong colour in at least one of them.
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255),
        grey(128, 128, 128, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getContentSize(), c.content);
        Vec2 corners[4];
        float u[4], v[4];
        ASSERT_TRUE(s->quad(corners, u, v));
        EXPECT_EQ(corners[0], c.picture.origin);
        EXPECT_EQ(corners[3], Vec2(c.picture.getMaxX(), c.picture.getMaxY()));
        const Rect& p = c.picture;
        // Half a pixel in from the edge is a pixel centre, which keeps the sample clear of
        // neighbouring pixels. The top is getMaxY(), as y points up.
        EXPECT_EQ(sample(s, {p.getMinX() + 0.5f, p.getMaxY() - 0.5f}), red);
        EXPECT_EQ(sample(s, {p.getMaxX() - 0.5f, p.getMaxY() - 0.5f}), green);
        EXPECT_EQ(sample(s, {p.getMinX() + 0.5f, p.getMinY() + 0.5f}), blue);
        EXPECT_EQ(sample(s, {p.getMaxX() - 0.5f, p.getMinY() + 0.5f}), grey);
        // One pixel diagonally inwards the red has ended, which catches a mapping that is off by a
        // pixel or stretched.
        EXPECT_EQ(sample(s, {p.getMinX() + 1.5f, p.getMaxY() - 1.5f}), grey);
    }
}

TEST_F(SpriteTest, ChangingTheFrameChangesSizeAndPicture) {
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    s->setSpriteFrame("trimrot.png");
    EXPECT_EQ(s->getContentSize(), Size(12, 10));
    EXPECT_TRUE(s->isFrameDisplayed(
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("trimrot.png")));
    // Capturing starts after the valid change, so only the unknown name is counted.
    assettest::LogCapture logs;
    s->setSpriteFrame("ghost.png");  // unknown: logged, the sprite keeps its frame
    EXPECT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(s->getContentSize(), Size(12, 10));
}

TEST_F(SpriteTest, TintAndOpacityColourTheVertices) {
    eng::RefPtr<eng::Node> parent = eng::Node::create();
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    parent->addChild(s);
    // The parent's opacity reaches the child only with this on: 255 * 128 / 255 = 128. The colour
    // channels keep their values, so they are not multiplied by the opacity.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    s->setColor({255, 100, 0});
    s->setOpacity(255);
    assettest::RecordingRenderer r;
    parent->visit(r, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(r.calls.size(), 1u);
    for (const auto& v : r.calls[0].vertices)
        EXPECT_EQ(v.color, Color4B(255, 100, 0, 128));
    s->setOpacity(0);
    // Drops the call from the first visit, so the check below is about the second one alone.
    r.calls.clear();
    parent->visit(r, eng::AffineTransform::IDENTITY);
    EXPECT_TRUE(r.calls.empty());
}

TEST_F(SpriteTest, NegativeScaleMirrorsTheQuad) {
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    s->setScaleX(-2);
    assettest::RecordingRenderer r;
    s->visit(r, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    // The 8 wide quad is centred on the origin, so its left edge at -4 lands at -4 * -2 = 8. The
    // bounding box still has a positive width of 16.
    EXPECT_FLOAT_EQ(v[0].position.x, 8);  // bottom-left of the picture is now on the right
    EXPECT_FLOAT_EQ(v[1].position.x, -8);
    EXPECT_EQ(s->getBoundingBox().size, Size(16, 4));
}

TEST_F(SpriteTest, MissingContentGivesAnEmptySpriteAndOneLogLine) {
    // These two folders are also the ones the message at the end of the test has to list.
    eng::FileUtils::getInstance()->setSearchPaths({"common", "fonts"});
    struct Case {
        const char* name;
        Sprite* (*make)();
        // Null where no message is expected: a null frame or texture gives an empty sprite
        // silently, while a name that cannot be loaded is logged once.
        const char* logged;
    } cases[] = {
        {"file", [] { return Sprite::create("nothing.png"); }, "nothing.png"},
        {"not an image", [] { return Sprite::create("font.fnt"); }, "font.fnt"},
        {"frame", [] { return Sprite::createWithSpriteFrameName("nothing.png"); }, "nothing.png"},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }, nullptr},
        {"null texture", [] { return Sprite::createWithTexture(nullptr); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assettest::LogCapture logs;
        Sprite* s = c.make();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getContentSize(), Size::ZERO);
        EXPECT_EQ(s->getTexture(), nullptr);
        EXPECT_EQ(logs.lines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_TRUE(logs.contains(c.logged));
        }
        assettest::RecordingRenderer r;
        s->visit(r, eng::AffineTransform::IDENTITY);
        EXPECT_TRUE(r.calls.empty());
    }
    assettest::LogCapture logs;
    Sprite::create("ghost.png");
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.contains("common, fonts"));  // the search paths are named
}

}  // namespace
