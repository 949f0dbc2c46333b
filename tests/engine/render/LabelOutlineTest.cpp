// Outlined labels on each backend: the rim's pixels round the glyphs, the glyphs drawn over
// it, and the rim keeping to the text through changes of text, scale, colour and opacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BackendParam.h"
#include "PixelHelpers.h"
#include "engine/assets/BMFont.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TTFont.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"

namespace {

using eng::Color3B;
using eng::Color4B;
using eng::Label;

constexpr int kW = 240, kH = 128;
const Color4B kInk(255, 0, 0, 255);

bool isInk(Pixel p) {
    return p.r >= 200 && p.g <= 70 && p.b <= 70;
}

struct Font {
    const char* name;
    bool ttf;
    const char* first;
    const char* second;
    float scale;  // the label's own, at which `width` makes a rim of `rimPixels`
    float width;
    float rimPixels;
};

class LabelOutlineTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        eng::FileUtils::getInstance()->setResourceRoots({HS_FIXTURE_DIR});
        renderer = makeRenderer(GetParam(), kW, kH);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        eng::FontCache::getInstance()->removeAll();
        eng::TTFontCache::getInstance()->removeAll();
        eng::AutoreleasePool::shared().drain();
        eng::FileUtils::getInstance()->setResourceRoots({});
    }
    Label* make(const Font& f, const std::string& text) {
        Label* l =
            f.ttf ? Label::createWithTTF(text, f.name, 36) : Label::createWithBMFont(f.name, text);
        l->setPosition(kW / 2.0f, kH / 2.0f);
        l->setScale(f.scale);
        return l;
    }
    std::vector<uint8_t> render(Label* l) {
        renderer->setWorldRect(eng::Rect(0, 0, kW, kH));
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        l->visit(*renderer, eng::AffineTransform::IDENTITY);
        renderer->endFrame();
        std::vector<uint8_t> px;
        EXPECT_TRUE(renderer->readFramePixels(px));
        return px;
    }
    // The label drawn outlined, then plain: the plain picture has no ink, and the outlined one
    // is the plain one with the ink filling round its glyphs to `rim` pixels and no farther,
    // the glyphs over it. `glyph` is what a pixel well inside a glyph shows (unchecked when its
    // alpha is 0). Pixels are measured from the plain glyphs' centres and a pixel short of both
    // ends of the rim, for the edges' antialiasing and the backends' rounding.
    void expectRimAgainstPlain(Label* l, float rim, Pixel glyph = {255, 255, 255, 255},
                               Pixel ink = {255, 0, 0, 255}) {
        ASSERT_TRUE(l->hasOutline());
        const std::vector<uint8_t> outlined = render(l);
        l->disableOutline();
        EXPECT_FALSE(l->hasOutline());
        const std::vector<uint8_t> plain = render(l);
        std::vector<std::pair<int, int>> glyphPixels;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Pixel p = pixelAt(plain, kW, x, y);
                ASSERT_FALSE(isInk(p))
                    << "ink left after the outline was disabled at " << x << "," << y;
                if (std::max({p.r, p.g, p.b}) > 64) glyphPixels.emplace_back(x, y);
            }
        ASSERT_FALSE(glyphPixels.empty());
        auto wellInside = [&](int x, int y) {
            for (auto [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const int nx = std::clamp(x + dx, 0, kW - 1), ny = std::clamp(y + dy, 0, kH - 1);
                if (!near(pixelAt(plain, kW, nx, ny), glyph, 3)) return false;
            }
            return true;
        };
        // Bitmap pages filtered linearly darken a glyph's edge texels (their clear neighbours
        // are black), so a copy's edge shows a little darker over the one under it.
        auto inked = [&](Pixel p) {
            return std::abs(p.r - ink.r) <= ink.r / 4 + 8 && p.g <= ink.g + 40 && p.b <= ink.b + 40;
        };
        int band = 0, inkInBand = 0, inside = 0, stray = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                float nearest = 1e9f;
                for (const auto& [gx, gy] : glyphPixels)
                    nearest = std::min(nearest, std::hypot(static_cast<float>(x - gx),
                                                           static_cast<float>(y - gy)));
                const Pixel got = pixelAt(outlined, kW, x, y);
                if (nearest == 0 && glyph.a > 0 && wellInside(x, y)) {
                    ++inside;
                    EXPECT_TRUE(near(got, glyph, 8)) << "glyph at " << x << "," << y << " shot ";
                } else if (nearest >= 2 && nearest <= rim - 2) {
                    ++band;
                    if (inked(got)) ++inkInBand;
                } else if (nearest > rim + 3 && std::max({got.r, got.g, got.b}) > 16) {
                    ++stray;
                }
            }
        }
        if (glyph.a > 0) {
            EXPECT_GT(inside, 0);
        }
        ASSERT_GT(band, 0);
        EXPECT_GE(inkInBand, band * 95 / 100) << inkInBand << " of " << band << " rim pixels";
        EXPECT_EQ(stray, 0) << "pixels beyond the rim";
    }

    std::unique_ptr<eng::FrameRenderer> renderer;
};

const Font kFonts[] = {
    // 36 px outline glyphs with a 6 px rim.
    {"DejaVuSansMono.ttf", true, "H", "HIT", 1, 6, 6},
    // The fixture's 5x7 block glyphs twice as large, with a rim of three of their pixels.
    {"font.fnt", false, "A", "ABg", 2, 3, 6},
};

TEST_P(LabelOutlineTest, TheRimLiesRoundTheGlyphsUnderThemAndFollowsTheText) {
    for (const Font& f : kFonts) {
        SCOPED_TRACE(f.name);
        Label* l = make(f, f.first);
        const eng::Size box = l->getContentSize();
        l->enableOutline(kInk, f.width);
        EXPECT_EQ(l->getContentSize(), box);  // the rim is outside the measured box
        expectRimAgainstPlain(l, f.rimPixels);
        {
            SCOPED_TRACE("text changed after the outline was given");
            l->enableOutline(kInk, f.width);
            l->setString(f.second);
            expectRimAgainstPlain(l, f.rimPixels);
        }
        {
            SCOPED_TRACE("scaled twice as large");
            l->setScale(2 * f.scale);
            l->enableOutline(kInk, f.width);
            expectRimAgainstPlain(l, 2 * f.rimPixels);
        }
    }
}

// The node colour tints the glyphs and leaves the rim its ink; the node opacity fades both.
TEST_P(LabelOutlineTest, ColourTintsTheGlyphsAndOpacityFadesTheRim) {
    for (const Font& f : kFonts) {
        SCOPED_TRACE(f.name);
        Label* l = make(f, f.second);
        l->setColor({0, 255, 0});
        l->enableOutline(Color3B(255, 0, 0), f.width);
        EXPECT_EQ(l->getOutlineColor(), kInk);
        expectRimAgainstPlain(l, f.rimPixels, {0, 255, 0, 255});

        l->setOpacity(0);
        l->enableOutline(kInk, f.width);
        const std::vector<uint8_t> none = render(l);
        EXPECT_EQ(std::count(none.begin(), none.end(), 0), kW * kH * 3) << "drawn when see-through";
    }
    // Half faded, the outline-font rim is its ink at half (bitmap glyphs' copies overlap, so
    // their rim fades unevenly).
    Label* l = make(kFonts[0], kFonts[0].second);
    l->setOpacity(128);
    l->enableOutline(kInk, kFonts[0].width);
    expectRimAgainstPlain(l, kFonts[0].rimPixels, {0, 0, 0, 0}, {128, 0, 0, 255});
}

INSTANTIATE_TEST_SUITE_P(Backends, LabelOutlineTest, allBackends(), backendName);

}  // namespace
