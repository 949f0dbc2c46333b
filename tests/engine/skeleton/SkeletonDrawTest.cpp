// What a posed skeleton draws: clipping by clipping attachments, two-colour tint, and
// premultiplied pages.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonMesh.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

using namespace eng;
using skeltest::readJson;

namespace {

struct Drawn {
    bool twoColor;
    bool premultiplied;
    std::vector<Vertex> vertices;
    std::vector<Color4B> dark;
    std::vector<uint16_t> indices;
};

class RecordingRenderer : public Renderer {
  public:
    void drawTriangles(Texture2D*, const Vertex* v, size_t n, const uint16_t* i, size_t ni,
                       BlendFunc) override {
        calls.push_back({false, false, {v, v + n}, {}, {i, i + ni}});
    }
    void drawTwoColorTriangles(Texture2D*, const Vertex* v, const Color4B* dark, size_t n,
                               const uint16_t* i, size_t ni, BlendFunc,
                               bool premultiplied) override {
        calls.push_back({true, premultiplied, {v, v + n}, {dark, dark + n}, {i, i + ni}});
    }
    int getMaxTextureSize() const override { return 4096; }
    std::vector<Drawn> calls;
};

// Summed area of a call's triangles, and the box around its vertices.
float area(const Drawn& d) {
    float sum = 0;
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
        Vec2 a = d.vertices[d.indices[t]].position, b = d.vertices[d.indices[t + 1]].position;
        Vec2 c = d.vertices[d.indices[t + 2]].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return sum;
}

std::vector<Drawn> draw(const SkeletonData& data) {
    Skeleton skeleton(data);
    SkeletonMesh mesh;
    mesh.reserveFor(data);
    mesh.build(skeleton, AffineTransform::IDENTITY, Color4F());
    RecordingRenderer r;
    mesh.draw(r);
    return r.calls;
}

// Two 20 x 20 images centred on (10, 10), the second on a slot after the clip's end, and a
// clipping polygon in the slot before them.
std::string clipped(const std::string& polygon, int corners) {
    return R"({"bones":[{"name":"root"}],
      "slots":[{"name":"clip","bone":"root","attachment":"c"},
               {"name":"a","bone":"root","attachment":"img"},
               {"name":"b","bone":"root","attachment":"img","color":"ff0000ff"}],
      "skins":[{"name":"default","attachments":{
        "clip":{"c":{"type":"clipping","end":"a","vertexCount":)" +
           std::to_string(corners) + R"(,"vertices":)" + polygon + R"(}},
        "a":{"img":{"x":10,"y":10,"width":20,"height":20}},
        "b":{"img":{"x":10,"y":10,"width":20,"height":20}}}}]})";
}

}  // namespace

TEST(SkeletonClipTest, ConvexPolygonClipsTheFollowingSlotsUntilTheEndSlot) {
    // The square 0..10 over the 0..20 image keeps a quarter: area 100, u and v within half.
    auto data = readJson(clipped("[0,0, 10,0, 10,10, 0,10]", 4));
    ASSERT_NE(data, nullptr);
    auto calls = draw(*data);
    ASSERT_EQ(calls.size(), 1u);  // one batch: both images
    const Drawn& d = calls[0];
    float clippedArea = 0, rest = 0;
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
        Drawn one{false, false, d.vertices, {}, {d.indices.begin() + t, d.indices.begin() + t + 3}};
        bool red = d.vertices[d.indices[t]].color.g == 0;
        (red ? rest : clippedArea) += area(one);
    }
    EXPECT_NEAR(clippedArea, 100, 1e-3);
    EXPECT_NEAR(rest, 400, 1e-3);  // after the end slot nothing is clipped
    for (const Vertex& v : d.vertices) {
        if (v.color.g == 0) continue;
        EXPECT_GE(v.position.x, -1e-4);
        EXPECT_LE(v.position.x, 10 + 1e-4);
        EXPECT_LE(v.position.y, 10 + 1e-4);
        // The image's u runs 0..1 over x 0..20: the clipped part stays within 0..0.5.
        EXPECT_NEAR(v.u, v.position.x / 20, 1e-4);
    }
}

TEST(SkeletonClipTest, ConcavePolygonClipsExactly) {
    // An L: the 20 x 20 square less its top-right quarter, given clockwise: area 300.
    auto data = readJson(clipped("[0,0, 0,20, 10,20, 10,10, 20,10, 20,0]", 6));
    ASSERT_NE(data, nullptr);
    auto calls = draw(*data);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(area(calls[0]), 300 + 400, 1e-2);
}

TEST(SkeletonClipTest, DegenerateClipPolygonsAreSkippedWithALine) {
    for (auto [polygon, corners] : {std::pair{"[0,0, 10,0]", 2}, {"[0,0, 5,5, 10,10]", 3}}) {
        skeltest::LogCapture logs;
        auto data = readJson(clipped(polygon, corners));
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(logs.lines.size(), 1u);
        EXPECT_NE(logs.lines[0].find("test.json"), std::string::npos);
        EXPECT_NE(logs.lines[0].find("clipping 'c' skipped"), std::string::npos) << logs.lines[0];
        auto calls = draw(*data);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(area(calls[0]), 800, 1e-3);  // nothing clipped
    }
}

TEST(SkeletonTintTest, DarkSlotsDrawTwoColourOthersPlain) {
    const char* json = R"({"bones":[{"name":"root"}],
      "slots":[{"name":"plain","bone":"root","attachment":"img"},
               {"name":"tinted","bone":"root","attachment":"img","color":"ffffff80","dark":"204060"}],
      "skins":[{"name":"default","attachments":{"plain":{"img":{"width":2,"height":2}},
                                               "tinted":{"img":{"width":2,"height":2}}}}]})";
    for (bool pma : {false, true}) {
        SCOPED_TRACE(pma ? "premultiplied" : "straight");
        std::string atlas = std::string("t.png\nsize: 8,8\n") + (pma ? "pma: true\n" : "") +
                            "img\n  bounds: 0, 0, 2, 2\n";
        auto data = readJson(json, Atlas::createFromText(atlas, "t.atlas"));
        ASSERT_NE(data, nullptr);
        auto calls = draw(*data);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_FALSE(calls[0].twoColor);
        ASSERT_TRUE(calls[1].twoColor);
        EXPECT_EQ(calls[1].premultiplied, pma);
        ASSERT_EQ(calls[1].dark.size(), 4u);
        const Color4B& dark = calls[1].dark[0];
        const Color4B& light = calls[1].vertices[0].color;
        EXPECT_EQ(light.a, 128);
        if (pma) {
            // Both colours carry the light colour's alpha (128/255).
            EXPECT_EQ(light.r, 128);
            EXPECT_EQ(dark.r, 16);
            EXPECT_EQ(dark.g, 32);
            EXPECT_EQ(dark.b, 48);
        } else {
            EXPECT_EQ(light.r, 255);
            EXPECT_EQ(dark.r, 0x20);
            EXPECT_EQ(dark.g, 0x40);
            EXPECT_EQ(dark.b, 0x60);
        }
    }
}

// A renderer without two-colour support falls back to the light colour, never black.
TEST(SkeletonTintTest, PlainRendererDrawsTheLightColour) {
    auto data = readJson(R"({"bones":[{"name":"root"}],
      "slots":[{"name":"s","bone":"root","attachment":"img","color":"ff8000ff","dark":"000000"}],
      "skins":[{"name":"default","attachments":{"s":{"img":{"width":2,"height":2}}}}]})");
    ASSERT_NE(data, nullptr);
    Skeleton skeleton(*data);
    SkeletonMesh mesh;
    mesh.reserveFor(*data);
    mesh.build(skeleton, AffineTransform::IDENTITY, Color4F());
    struct Plain : Renderer {
        void drawTriangles(Texture2D*, const Vertex* v, size_t, const uint16_t*, size_t,
                           BlendFunc) override {
            color = v[0].color;
        }
        int getMaxTextureSize() const override { return 64; }
        Color4B color;
    } plain;
    mesh.draw(plain);
    EXPECT_EQ(plain.color, Color4B(255, 128, 0, 255));
}
