// The GL ES backend against a reference drawn in the test, pixel by pixel: one fixed scene
// with upright and turned sprites, rotated atlas frames, every blend mode over a known
// background, two-colour tint, a render target drawn back, and a label.
#include <gtest/gtest.h>

#include <cmath>

#include "BackendParam.h"
#include "PixelHelpers.h"
#include "ReferenceRaster.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/render/PixelOps.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

using eng::BlendFunc;
using eng::Color4B;
using eng::Texture2D;
using eng::Vertex;

constexpr int kSide = 160;
constexpr int kTolerance = 3;  // llvmpipe filters with 8-bit weights

// A w x h picture whose every texel differs: colour ramps, alpha falling off to the right.
Texture2D* patterned(int w, int h, bool premultiply = false) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(40 + 200 * x / std::max(1, w - 1));
            p[1] = static_cast<uint8_t>(230 - 180 * y / std::max(1, h - 1));
            p[2] = static_cast<uint8_t>((x * 37 + y * 91) % 256);
            p[3] = static_cast<uint8_t>(255 - 150 * x / std::max(1, w - 1));
        }
    }
    if (premultiply) eng::premultiplyInPlace(px.data(), px.size());
    return Texture2D::createWithPixels(w, h, std::move(px), "pattern");
}

// An axis-aligned rectangle turned by `degrees` about its centre, u/v over the texture.
struct TurnedQuad {
    Vertex v[4];
    static constexpr uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    TurnedQuad(float cx, float cy, float w, float h, float degrees, Color4B c) {
        float a = degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
        const float corners[4][4] = {
            {-0.5f, -0.5f, 0, 1}, {0.5f, -0.5f, 1, 1}, {-0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 1, 0}};
        for (int i = 0; i < 4; ++i) {
            float x = corners[i][0] * w, y = corners[i][1] * h;
            v[i] = {{cx + x * cs - y * sn, cy + x * sn + y * cs}, c, corners[i][2], corners[i][3]};
        }
    }
};

class GlesGoldenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gles = makeGles(kSide, kSide);
        ASSERT_NE(gles, nullptr) << "no headless GL ES on this machine";
        eng::FileUtils::getInstance()->setResourceRoots({HS_FIXTURE_DIR});
    }
    void TearDown() override {
        eng::AutoreleasePool::shared().drain();
        eng::FileUtils::getInstance()->setResourceRoots({});
    }
    void expectMatches(reftest::Recorder& rec) {
        std::vector<uint8_t> got;
        ASSERT_TRUE(gles->readFramePixels(got));
        reftest::Image want = rec.reference(kSide, kSide);
        std::string firstBad;
        int compared = 0;
        int bad = reftest::countDifferences(want, got, kTolerance, firstBad, &compared);
        EXPECT_EQ(bad, 0) << firstBad;
        EXPECT_GT(compared, kSide * kSide / 2);  // the edges left out are not most of it
    }
    std::unique_ptr<eng::GlesRenderer> gles;
};

// Drawn with one texture per draw and with up to eight: the picture is the same.
class GlesGoldenSlotsTest : public GlesGoldenTest, public ::testing::WithParamInterface<int> {};

TEST_P(GlesGoldenSlotsTest, FixedSceneMatchesTheReference) {
    gles->setTextureSlots(GetParam());
    reftest::Recorder r(*gles);
    r.setWorldRect(eng::Rect(0, 0, kSide, kSide));
    r.beginFrame(Color4B(0, 0, 0, 255));
    // The known background: four bands.
    const Color4B bands[4] = {
        {200, 40, 40, 255}, {40, 180, 60, 255}, {50, 60, 210, 255}, {128, 128, 128, 255}};
    for (int i = 0; i < 4; ++i)
        Quad(i * 40.0f, 0, i * 40.0f + 40, kSide, bands[i]).draw(r);

    // Every blend mode, half transparent, each square over two bands.
    Texture2D* straight = patterned(8, 8);
    Texture2D* premultiplied = patterned(8, 8, true);
    struct Mode {
        BlendFunc blend;
        bool pma;
    } modes[] = {
        {BlendFunc::ALPHA_NON_PREMULTIPLIED, false},
        {BlendFunc::ALPHA_PREMULTIPLIED, true},
        {BlendFunc::ADDITIVE, false},
        {{BlendFunc::ONE, BlendFunc::ONE}, true},
        {{BlendFunc::DST_COLOR, BlendFunc::ONE_MINUS_SRC_ALPHA}, true},  // multiply
        {{BlendFunc::ONE, BlendFunc::ONE_MINUS_SRC_COLOR}, true},        // screen
        {{BlendFunc::ONE, BlendFunc::ZERO}, false},                      // copy
    };
    for (int i = 0; i < 7; ++i) {
        const Color4B tint = modes[i].pma ? Color4B(110, 90, 70, 180) : Color4B(160, 128, 100, 180);
        float x = 10.0f + static_cast<float>(i) * 21.0f;
        Quad(x, 130, x + 20, 150, tint)
            .draw(r, modes[i].pma ? premultiplied : straight, modes[i].blend);
    }

    // Sprites: upright at twice the size, turned by 30 degrees.
    Texture2D* pic = patterned(16, 16);
    TurnedQuad upright(30, 100, 32, 32, 0, Color4B::WHITE);
    r.drawTriangles(pic, upright.v, 4, TurnedQuad::kIndices, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    TurnedQuad turned(80, 100, 32, 24, 30, Color4B(255, 200, 255, 230));
    r.drawTriangles(pic, turned.v, 4, TurnedQuad::kIndices, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED);

    // A frame stored turned in its sheet, through the sprite node, upright and at 3 degrees.
    Texture2D* sheet = patterned(32, 32);
    auto* frame = eng::SpriteFrame::create(sheet, eng::Rect(4, 6, 20, 12), true, {0, 0}, {20, 12});
    auto* atlasSprite = eng::Sprite::createWithSpriteFrame(frame);
    atlasSprite->setPosition(125, 100);
    atlasSprite->setScale(2);
    atlasSprite->visit(r, eng::AffineTransform::IDENTITY);
    atlasSprite->setPosition(125, 70);
    atlasSprite->setRotation(3);
    atlasSprite->visit(r, eng::AffineTransform::IDENTITY);

    // Two-colour tint, straight and premultiplied.
    Quad dark(10, 40, 40, 70, Color4B(255, 220, 180, 255));
    const Color4B darks[4] = {
        {0, 0, 120, 255}, {0, 0, 120, 255}, {90, 0, 60, 255}, {90, 0, 60, 255}};
    r.drawTwoColorTriangles(pic, dark.v, darks, 4, Quad::kIndices, 6,
                            BlendFunc::ALPHA_NON_PREMULTIPLIED, false);
    Quad darkPma(45, 40, 75, 70, Color4B(200, 180, 150, 200));
    r.drawTwoColorTriangles(premultiplied, darkPma.v, darks, 4, Quad::kIndices, 6,
                            BlendFunc::ALPHA_PREMULTIPLIED, true);

    // A render target, drawn back at twice its size.
    auto* target = Texture2D::createWithPixels(16, 16, solidPixels(16, 16, {0, 0, 0, 0}), "rt");
    ASSERT_TRUE(r.beginRenderTarget(target, eng::Rect(0, 0, 16, 16)));
    r.clear(Color4B(0, 0, 0, 0));
    Quad(0, 0, 16, 8, Color4B(255, 255, 0, 160)).draw(r);
    Quad(4, 4, 12, 12, Color4B::WHITE).draw(r, straight);
    r.endRenderTarget();
    Quad(85, 10, 117, 42, Color4B::WHITE).draw(r, target);

    // A label.
    auto* label = eng::Label::createWithTTF("Hi", "DejaVuSansMono.ttf", 20);
    ASSERT_TRUE(label->isTTF());
    label->setColor(eng::Color3B(255, 255, 200));
    label->setPosition(140, 30);
    label->visit(r, eng::AffineTransform::IDENTITY);
    r.endFrame();

    expectMatches(r);
}

// Batching must not change what comes out: squares with alternating textures and blends,
// some overlapping their neighbours (which must keep their order) and some apart (which may
// join an earlier batch), look as drawn one by one.
TEST_P(GlesGoldenSlotsTest, ManyBatchedQuadsMatchTheReference) {
    gles->setTextureSlots(GetParam());
    reftest::Recorder r(*gles);
    r.setWorldRect(eng::Rect(0, 0, kSide, kSide));
    r.beginFrame(Color4B(20, 30, 40, 255));
    Texture2D* a = patterned(4, 4);
    Texture2D* b = patterned(8, 2);
    for (int i = 0; i < 64; ++i) {
        float x = static_cast<float>(i % 8) * 20.0f, y = static_cast<float>(i / 8) * 20.0f;
        float grow = i % 3 == 0 ? 6.0f : 0.0f;  // every third spills onto its neighbours
        Quad(x + 1 - grow, y + 1 - grow, x + 19 + grow, y + 19 + grow,
             Color4B(255, 255, 255, static_cast<uint8_t>(100 + i)))
            .draw(r, (i / 3) % 2 ? a : b,
                  i % 5 == 0 ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    r.endFrame();
    expectMatches(r);
    EXPECT_LT(gles->getStats().drawCalls, 64u);  // some joined
    EXPECT_GT(gles->getStats().drawCalls, 4u);   // the overlapping ones did not all
}

// Opaque sheets and colours under alpha blending are drawn without blending: the picture must
// not change, for sprites upright, turned and scaled, next to a sheet that is not opaque.
TEST_P(GlesGoldenSlotsTest, OpaqueDrawsMatchTheReference) {
    gles->setTextureSlots(GetParam());
    reftest::Recorder r(*gles);
    r.setWorldRect(eng::Rect(0, 0, kSide, kSide));
    r.beginFrame(Color4B(20, 30, 40, 255));
    std::vector<uint8_t> px(12 * 12 * 4);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(i * 53 % 256);
    Texture2D* opaque = Texture2D::createWithPixels(12, 12, std::move(px), "opaque");
    Texture2D* see = patterned(8, 8);
    Quad(0, 0, kSide, 60, Color4B(90, 200, 30, 255)).draw(r);
    for (int i = 0; i < 6; ++i) {
        const float x = 15.0f + static_cast<float>(i) * 24.0f;
        TurnedQuad q(x, 50, 30, 26, static_cast<float>(i) * 17.0f,
                     i % 3 == 2 ? Color4B(255, 255, 255, 200) : Color4B(255, 180, 220, 255));
        r.drawTriangles(
            i % 2 ? see : opaque, q.v, 4, TurnedQuad::kIndices, 6,
            i == 4 ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
    Quad(20, 90, 140, 150, Color4B::WHITE).draw(r, opaque, BlendFunc::ALPHA_PREMULTIPLIED);
    r.endFrame();
    expectMatches(r);
}

// A frame whose first draw paints every pixel opaquely is not cleared first. Each case draws
// over a busy previous frame: where the clear was wrongly left out, old pixels show.
TEST_F(GlesGoldenTest, AFrameIsClearedUnlessItsFirstDrawReplacesEveryPixel) {
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    px[3] = 0;  // one clear texel
    Texture2D* holed = Texture2D::createWithPixels(4, 4, std::move(px), "holed");
    Texture2D* opaque =
        Texture2D::createWithPixels(4, 4, solidPixels(4, 4, {90, 60, 30, 255}), "o");
    const Color4B solid(40, 200, 120, 255), seeThrough(40, 200, 120, 200);
    const float s = kSide;
    struct Case {
        const char* what;
        Quad quad;
        std::vector<uint16_t> indices;
        Texture2D* texture;
        Color4B color;
        BlendFunc blend;
        bool skipsClear;
    } cases[] = {
        {"the frame exactly",
         Quad(0, 0, s, s, solid),
         {0, 1, 2, 2, 1, 3},
         nullptr,
         solid,
         BlendFunc::ALPHA_NON_PREMULTIPLIED,
         true},
        {"beyond the frame, other diagonal",
         Quad(-9, -5, s + 7, s + 3, solid),
         {0, 1, 3, 0, 3, 2},
         nullptr,
         solid,
         BlendFunc::ALPHA_PREMULTIPLIED,
         true},
        {"an opaque sheet",
         Quad(0, 0, s, s, Color4B::WHITE),
         {0, 1, 2, 2, 1, 3},
         opaque,
         Color4B::WHITE,
         BlendFunc::ALPHA_NON_PREMULTIPLIED,
         true},
        {"a copy of a see-through colour",
         Quad(0, 0, s, s, seeThrough),
         {0, 1, 2, 2, 1, 3},
         nullptr,
         seeThrough,
         {BlendFunc::ONE, BlendFunc::ZERO},
         true},
        {"short of the right edge",
         Quad(0, 0, s - 8, s, solid),
         {0, 1, 2, 2, 1, 3},
         nullptr,
         solid,
         BlendFunc::ALPHA_NON_PREMULTIPLIED,
         false},
        {"corners joined the wrong way",
         Quad(0, 0, s, s, solid),
         {0, 1, 2, 0, 1, 3},
         nullptr,
         solid,
         BlendFunc::ALPHA_NON_PREMULTIPLIED,
         false},
        {"see-through",
         Quad(0, 0, s, s, seeThrough),
         {0, 1, 2, 2, 1, 3},
         nullptr,
         seeThrough,
         BlendFunc::ALPHA_NON_PREMULTIPLIED,
         false},
        {"a sheet with a clear texel",
         Quad(0, 0, s, s, Color4B::WHITE),
         {0, 1, 2, 2, 1, 3},
         holed,
         Color4B::WHITE,
         BlendFunc::ALPHA_NON_PREMULTIPLIED,
         false},
        {"additive",
         Quad(0, 0, s, s, solid),
         {0, 1, 2, 2, 1, 3},
         nullptr,
         solid,
         BlendFunc::ADDITIVE,
         false},
    };
    Texture2D* pic = patterned(16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous frame: something everywhere.
        gles->beginFrame(Color4B(255, 0, 255, 255));
        for (int i = 0; i < 8; ++i)
            Quad(i * 20.0f, 0, i * 20.0f + 30, s, Color4B::WHITE).draw(*gles, pic);
        gles->endFrame();

        reftest::Recorder r(*gles);
        r.setWorldRect(eng::Rect(0, 0, s, s));
        r.beginFrame(Color4B(10, 20, 30, 255));
        r.drawTriangles(c.texture, c.quad.v, 4, c.indices.data(), c.indices.size(), c.blend);
        Quad(50, 50, 90, 80, Color4B(255, 255, 255, 160)).draw(r, pic);
        r.endFrame();
        EXPECT_EQ(gles->getStats().frameClears, c.skipsClear ? 0u : 1u);
        expectMatches(r);
    }
}

INSTANTIATE_TEST_SUITE_P(TexturesPerDraw, GlesGoldenSlotsTest, ::testing::Values(1, 2, 8));

}  // namespace
