#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "FrameTest.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace {

using eng::BlendFunc;
using eng::Color4B;
using eng::SdlRenderer;

struct BlendCase {
    const char* name;
    BlendFunc blend;
    Pixel expected;  // half-transparent red over opaque blue (0, 0, 255)
};

class SdlBlendTest : public FrameTest, public ::testing::WithParamInterface<BlendCase> {
  protected:
    void SetUp() override { start(Backend::Sdl); }
};

TEST_P(SdlBlendTest, HalfRedOverBlue) {
    const BlendCase& c = GetParam();
    Quad(0, 0, kW, kH, Color4B(0, 0, 255, 255)).draw(*renderer);
    // Both solid colour and textured paths blend the same way.
    eng::Texture2D* white = texture(2, 2, Color4B(255, 255, 255, 255));
    Quad(0, 0, 20, 20, Color4B(255, 0, 0, 128)).draw(*renderer, nullptr, c.blend);
    Quad(30, 0, 50, 20, Color4B(255, 0, 0, 128)).draw(*renderer, white, c.blend);
    auto px = frame();
    EXPECT_TRUE(near(pixelAt(px, kW, 10, kH - 10), c.expected)) << c.name << " solid";
    EXPECT_TRUE(near(pixelAt(px, kW, 40, kH - 10), c.expected)) << c.name << " textured";
    EXPECT_TRUE(near(pixelAt(px, kW, 25, kH - 10), {0, 0, 255, 255}, 0)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SdlBlendTest,
    ::testing::Values(BlendCase{"normal", BlendFunc::ALPHA_NON_PREMULTIPLIED, {128, 0, 127, 255}},
                      BlendCase{
                          "premultiplied", BlendFunc::ALPHA_PREMULTIPLIED, {128, 0, 127, 255}},
                      BlendCase{"additive", BlendFunc::ADDITIVE, {128, 0, 255, 255}},
                      BlendCase{"one-one", {BlendFunc::ONE, BlendFunc::ONE}, {128, 0, 255, 255}},
                      BlendCase{"opaque", {BlendFunc::ONE, BlendFunc::ZERO}, {255, 0, 0, 128}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            ch = (ch == '-') ? '_' : ch;
        return n;
    });

// Large pieces drawn from far into a large sheet: SDL's software rasteriser goes wrong when a
// triangle's area times its texel coordinates grows too large, so these must still show the
// texels their corners name. The texture's columns carry their own number in red and green.
class SdlLargeTriangles : public ::testing::Test {
  protected:
    // The sheet goes while the renderer that holds it is still there.
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlLargeTriangles, SampleTheTexelsTheirCornersName) {
    constexpr int kFrame = 640, kTexW = 2048, kTexH = 4;
    constexpr float kU0 = 1900.f / kTexW, kU1 = 2000.f / kTexW;
    renderer = SdlRenderer::createHeadless(kFrame, kFrame);
    ASSERT_NE(renderer, nullptr);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kTexH; ++y) {
        for (int x = 0; x < kTexW; ++x) {
            for (int b : {x & 255, (x >> 8) * 32, 0, 255})
                pixels.push_back(static_cast<uint8_t>(b));
        }
    }
    auto* sheet = eng::Texture2D::createWithPixels(kTexW, kTexH, pixels, "sheet");
    auto column = [](Pixel p) { return p.r + (p.g + 16) / 32 * 256; };

    struct Shape {
        const char* name;
        std::vector<eng::Vertex> corners;
        std::vector<uint16_t> indices;
        float x0, x1;  // the world x range the u range spans
        bool (*inside)(float x, float y);
    };
    const Color4B white = Color4B::WHITE;
    auto inQuad = [](float x, float y) { return x > 14 && x < 626 && y > 14 && y < 626; };
    // Most of the frame, the u range running from the left edge to the right one.
    auto quad = [&](const char* name, float uLeft, float uRight) {
        return Shape{name,
                     {{{10, 10}, white, uLeft, 1},
                      {{630, 10}, white, uRight, 1},
                      {{10, 630}, white, uLeft, 0},
                      {{630, 630}, white, uRight, 0}},
                     {0, 1, 2, 2, 1, 3},
                     uLeft < uRight ? 10.f : 630.f,
                     uLeft < uRight ? 630.f : 10.f,
                     inQuad};
    };
    const Shape shapes[] = {
        quad("a quad of most of the frame", kU0, kU1),
        quad("a mirrored quad", kU1, kU0),
        {"one slanted triangle",
         {{{10, 10}, white, kU0, 1}, {{630, 10}, white, kU1, 1}, {{10, 630}, white, kU0, 0}},
         {0, 1, 2},
         10,
         630,
         [](float x, float y) { return x > 14 && y > 14 && x + y < 634; }},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        renderer->drawTriangles(sheet, shape.corners.data(), shape.corners.size(),
                                shape.indices.data(), shape.indices.size(),
                                BlendFunc::ALPHA_NON_PREMULTIPLIED);
        renderer->endFrame();
        std::vector<uint8_t> px;
        ASSERT_TRUE(renderer->readFramePixels(px));
        int wrong = 0, seen = 0;
        for (int py = 0; py < kFrame; py += 7) {
            for (int pxl = 0; pxl < kFrame; pxl += 7) {
                const float x = pxl + 0.5f, y = kFrame - py - 0.5f;  // world, y up
                if (!shape.inside(x, y)) continue;
                ++seen;
                const float want = 1900 + (x - shape.x0) / (shape.x1 - shape.x0) * 100;
                if (std::abs(column(pixelAt(px, kFrame, pxl, py)) - want) > 2) ++wrong;
            }
        }
        EXPECT_GT(seen, 3000);
        EXPECT_EQ(wrong, 0) << "of " << seen << " pixels";
    }
}

TEST(SdlBlendMapping, KnownPairsMapOntoSdlModes) {
    using F = BlendFunc;
    struct Row {
        BlendFunc blend;
        eng::SdlBlend mode;
    };
    const Row rows[] = {
        {F::ALPHA_NON_PREMULTIPLIED, eng::SdlBlend::Blend},
        {F::ALPHA_PREMULTIPLIED, eng::SdlBlend::Blend},
        {F::ADDITIVE, eng::SdlBlend::Add},
        {{F::ONE, F::ONE}, eng::SdlBlend::Add},
        {{F::ONE, F::ONE_MINUS_SRC_COLOR}, eng::SdlBlend::Add},  // screen, approximated
        {{F::DST_COLOR, F::ONE_MINUS_SRC_ALPHA}, eng::SdlBlend::Mul},
        {{F::DST_COLOR, F::ZERO}, eng::SdlBlend::Mod},
        {{F::ONE, F::ZERO}, eng::SdlBlend::None},
        {{F::DST_ALPHA, F::ONE_MINUS_DST_ALPHA}, eng::SdlBlend::Blend},  // unknown: over
    };
    for (const Row& r : rows) {
        EXPECT_EQ(eng::sdlBlendModeFor(r.blend), r.mode) << r.blend.src << "/" << r.blend.dst;
    }
}

}  // namespace
