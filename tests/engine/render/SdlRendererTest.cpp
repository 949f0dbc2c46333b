#include "engine/render/SdlRenderer.h"

#include <gtest/gtest.h>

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
