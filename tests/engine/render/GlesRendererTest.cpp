// The GL ES backend's own rules: how draws batch, how it is chosen over the software
// renderer, and what it does with bad input (failed shaders, a lost context, oversized
// textures and empty targets).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "BackendParam.h"
#include "PixelHelpers.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/base/Log.h"
#include "engine/render/RendererFactory.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {

using eng::BlendFunc;
using eng::Color4B;
using eng::Texture2D;

struct LogLines {
    LogLines() {
        eng::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogLines() { eng::setLogSink({}); }
    bool any(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

Texture2D* solidTexture(int w, int h, Color4B c) {
    return Texture2D::createWithPixels(w, h, solidPixels(w, h, c), "solid");
}

// An 8x8 picture in one colour that decodes like a file, counting its decodes.
Texture2D* countedLazyTexture(int& decodes, Color4B c) {
    return Texture2D::createLazy(
        8, 8,
        [&decodes, c](std::vector<uint8_t>& rgba, int& w, int& h) {
            ++decodes;
            w = h = 8;
            rgba = solidPixels(8, 8, c);
            return true;
        },
        "lazy.png");
}

void expectSamePixels(const std::vector<uint8_t>& got, const std::vector<uint8_t>& want) {
    ASSERT_EQ(got.size(), want.size());
    const auto bad = std::mismatch(got.begin(), got.end(), want.begin());
    EXPECT_TRUE(bad.first == got.end())
        << "first difference at pixel " << (bad.first - got.begin()) / 4;
}

class GlesRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gles = makeGles(64, 64);
        ASSERT_NE(gles, nullptr) << "no headless GL ES on this machine";
    }
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }
    std::unique_ptr<eng::GlesRenderer> gles;
};

// A node list as letters: a, b, d sprites from three sheets; + an additive sprite of sheet a;
// c a colour layer.
struct BatchCase {
    const char* nodes;
    float spacing;  // between node origins; the sprites are 8 points wide
    int slots;      // textures one draw may sample
    size_t drawCalls;
};

TEST_F(GlesRendererTest, ConsecutiveDrawsSharingTextureBlendAndShaderBatch) {
    const BatchCase cases[] = {
        {"aaaaaaaaaa", 6, 1, 1},  // one sheet: one draw
        {"aaabbb", 6, 1, 2},      // grouped by sheet
        {"ababab", 6, 1, 6},      // overlapping, alternating sheets break every time
        {"ababab", 10, 1, 2},     // apart, each joins its sheet's batch: nothing changes on screen
        {"aa+aa", 6, 1, 3},       // a blend change breaks
        {"aa+aa", 10, 1, 2},      // unless the additive one covers none of the rest
        {"aacaa", 6, 1, 3},       // so does solid colour between them
        {"cccc", 6, 1, 1},        // colour layers batch among themselves
        {"", 6, 1, 0},
        // Several textures per draw: sheets in turn share one, colour layers too.
        {"ababab", 6, 8, 1},
        {"abdcabd", 6, 8, 1},
        {"aa+aa", 6, 8, 3},   // blend changes still break
        {"abdabd", 6, 2, 3},  // [a b] [d a] [b d]: each batch holds two
        // A batch of several textures stops growing at an eighth of the target (8 sprites of
        // 8x8 in 64x64); one of a single texture does not.
        {"ababababab", 6, 8, 2},
        {"aaaaaaaaaaaa", 4, 8, 1},
    };
    Texture2D* sheetA = solidTexture(32, 32, Color4B(255, 0, 0, 255));
    Texture2D* sheetB = solidTexture(32, 32, Color4B(0, 0, 255, 255));
    Texture2D* sheetD = solidTexture(32, 32, Color4B(0, 255, 0, 255));
    for (const BatchCase& c : cases) {
        gles->setTextureSlots(c.slots);
        auto* root = eng::Node::create();
        float x = 2;
        for (const char* k = c.nodes; *k; ++k, x += c.spacing) {
            eng::Node* n = nullptr;
            if (*k == 'c') {
                n = eng::LayerColor::create(Color4B(0, 255, 0, 255), 4, 4);
            } else {
                Texture2D* sheet = *k == 'b' ? sheetB : *k == 'd' ? sheetD : sheetA;
                auto* s = eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create(
                    sheet, eng::Rect(*k == '+' ? 8 : 0, 0, 8, 8), false, {0, 0}, {8, 8}));
                if (*k == '+') s->setBlendFunc(BlendFunc::ADDITIVE);
                n = s;
            }
            n->setPosition(x, 10);
            root->addChild(n);
        }
        gles->beginFrame(Color4B(0, 0, 0, 255));
        root->visit(*gles, eng::AffineTransform::IDENTITY);
        gles->endFrame();
        EXPECT_EQ(gles->getStats().drawCalls, c.drawCalls)
            << c.nodes << " " << c.spacing << " slots " << c.slots;
    }
}

TEST_F(GlesRendererTest, TwoColourShadingAndRenderTargetsEndABatch) {
    Texture2D* t = solidTexture(4, 4, Color4B::WHITE);
    Quad q(0, 0, 8, 8, Color4B::WHITE);
    const Color4B dark[4] = {};
    // All at one place, so no draw may move past another.
    gles->beginFrame(Color4B(0, 0, 0, 255));
    q.draw(*gles, t);
    gles->drawTwoColorTriangles(t, q.v, dark, 4, Quad::kIndices, 6,
                                BlendFunc::ALPHA_NON_PREMULTIPLIED, false);
    gles->drawTwoColorTriangles(t, q.v, dark, 4, Quad::kIndices, 6,
                                BlendFunc::ALPHA_NON_PREMULTIPLIED, false);
    q.draw(*gles, t);
    auto* target = solidTexture(8, 8, Color4B(0, 0, 0, 0));
    ASSERT_TRUE(gles->beginRenderTarget(target, eng::Rect(0, 0, 8, 8)));
    q.draw(*gles, t);
    gles->endRenderTarget();
    q.draw(*gles, t);
    gles->endFrame();
    // tinted | two-colour x2 | tinted | (target) tinted | tinted again after the target
    EXPECT_EQ(gles->getStats().drawCalls, 5u);
}

// A large rectangle of one colour that replaces its pixels is cleared into place instead of
// drawn when its edges are clear of pixel centres: the pixels are those of the same rectangle drawn
// from a white sheet, in order with the draws under and over it, in the frame and in a target
// whose world is scaled.
TEST_F(GlesRendererTest, LargeColourRectanglesClearOfPixelCentresAreClearedIntoPlace) {
    const Color4B teal(0, 128, 128, 255), seeThrough(200, 40, 90, 100);
    const BlendFunc copy{BlendFunc::ONE, BlendFunc::ZERO};
    struct Case {
        const char* what;
        Quad rect;
        BlendFunc blend;
        bool inTarget;  // a 64x64 target showing 32x32 points
        bool fills;
        float worldShift = 0;  // the frame's world moved right after the rectangle
    } cases[] = {
        {"beyond the frame", Quad(-4, -4, 70, 70, teal), BlendFunc::ALPHA_NON_PREMULTIPLIED, false,
         true},
        {"inside, on whole pixels", Quad(8, 10, 40, 40, teal), BlendFunc::ALPHA_PREMULTIPLIED,
         false, true},
        {"a see-through colour copied", Quad(8, 10, 40, 40, seeThrough), copy, false, true},
        {"half points on whole pixels", Quad(4.5f, 8, 20, 24.5f, teal),
         BlendFunc::ALPHA_NON_PREMULTIPLIED, true, true},
        {"edges off whole pixels, clear of their centres", Quad(8.3f, 9.8f, 40.4f, 39.6f, teal),
         BlendFunc::ALPHA_NON_PREMULTIPLIED, false, true},
        {"the same in a scaled target", Quad(4.3f, 5.1f, 20.2f, 19.8f, teal),
         BlendFunc::ALPHA_NON_PREMULTIPLIED, true, true},
        {"an edge on pixel centres", Quad(8.5f, 10, 40, 40, teal),
         BlendFunc::ALPHA_NON_PREMULTIPLIED, false, false},
        {"an edge too near pixel centres to be sure", Quad(8, 10, 40, 40.47f, teal),
         BlendFunc::ALPHA_NON_PREMULTIPLIED, false, false},
        {"a see-through colour blended", Quad(8, 10, 40, 40, seeThrough),
         BlendFunc::ALPHA_NON_PREMULTIPLIED, false, false},
        {"too small to pay", Quad(8, 8, 20, 20, teal), BlendFunc::ALPHA_NON_PREMULTIPLIED, false,
         false},
        {"the world moved half a pixel before it was drawn", Quad(8, 10, 40, 40, teal),
         BlendFunc::ALPHA_NON_PREMULTIPLIED, false, false, 0.5f},
    };
    Texture2D* white = solidTexture(2, 2, Color4B::WHITE);
    Texture2D* under = solidTexture(8, 8, Color4B(255, 0, 0, 160));
    Texture2D* over = solidTexture(8, 8, Color4B(0, 0, 255, 120));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto draw = [&](Texture2D* sheet, std::vector<std::string>& log) {
            std::vector<uint8_t> px;
            Texture2D* target = solidTexture(64, 64, Color4B(0, 0, 0, 0));
            gles->setDrawLog(&log);
            gles->beginFrame(Color4B(30, 30, 30, 255));
            if (c.inTarget) {
                EXPECT_TRUE(gles->beginRenderTarget(target, eng::Rect(0, 0, 32, 32)));
            }
            Quad(0, 0, 30, 30, Color4B::WHITE).draw(*gles, under);
            c.rect.draw(*gles, sheet, c.blend);
            if (c.worldShift != 0) gles->setWorldRect(eng::Rect(c.worldShift, 0, 64, 64));
            Quad(20, 20, 60, 60, Color4B::WHITE).draw(*gles, over);
            if (c.inTarget) {
                gles->endRenderTarget();
                const uint8_t* p = target->getPixels();
                px.assign(p, p + 64 * 64 * 4);
            }
            gles->endFrame();
            if (!c.inTarget) {
                EXPECT_TRUE(gles->readFramePixels(px));
            }
            gles->setDrawLog(nullptr);
            gles->setWorldRect(eng::Rect(0, 0, 64, 64));
            return px;
        };
        std::vector<std::string> filled, drawn;
        const std::vector<uint8_t> got = draw(nullptr, filled), want = draw(white, drawn);
        expectSamePixels(got, want);
        auto fills = [](const std::vector<std::string>& lines) {
            return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.find(" fill ") != std::string::npos;
            });
        };
        EXPECT_EQ(fills(filled), c.fills ? 1 : 0);
        EXPECT_EQ(fills(drawn), 0);
    }
}

// What a later fill paints over is not drawn: a draw it covers along one side is cut to the
// rest (a scissor), one it hides entirely is left out, one it covers across its middle is
// drawn whole. The pixels are those of the same frame with the fill drawn from a white sheet.
TEST_F(GlesRendererTest, DrawsUnderALaterFillAreDrawnOnlyWhereItLeavesThem) {
    Texture2D* white = solidTexture(2, 2, Color4B::WHITE);
    Texture2D* red = solidTexture(8, 8, Color4B(255, 0, 0, 160));
    Texture2D* blue = solidTexture(8, 8, Color4B(0, 0, 255, 120));
    Texture2D* green = solidTexture(8, 8, Color4B(0, 255, 0, 200));
    const Color4B teal(0, 128, 128, 255);
    gles->setTextureSlots(1);  // a draw each
    auto draw = [&](Texture2D* fillSheet, std::vector<std::string>& log) {
        gles->setDrawLog(&log);
        gles->beginFrame(Color4B(30, 30, 30, 255));
        Quad(-4, -4, 70, 70, Color4B(90, 60, 30, 255)).draw(*gles, fillSheet);  // stays whole
        Quad(4, 4, 30, 40, Color4B::WHITE).draw(*gles, red);      // its top half covered
        Quad(12, 30, 20, 45, Color4B::WHITE).draw(*gles, blue);   // all covered
        Quad(40, 10, 60, 58, Color4B::WHITE).draw(*gles, green);  // covered in its middle
        Quad(-2, 20.2f, 50, 50, teal).draw(*gles, fillSheet);
        Quad(10, 10, 50, 50, Color4B::WHITE).draw(*gles, blue);  // over it all
        gles->endFrame();
        gles->setDrawLog(nullptr);
        std::vector<uint8_t> px;
        EXPECT_TRUE(gles->readFramePixels(px));
        return px;
    };
    std::vector<std::string> filled, drawn;
    const std::vector<uint8_t> got = draw(nullptr, filled), want = draw(white, drawn);
    expectSamePixels(got, want);
    // Filled: the frame's fill whole (a whole target clears fastest), the red one cut to the
    // rows below the fill's edge (window rows count from the top; the fill's lower edge at
    // 20.2 leaves rows 44 on), the blue one gone, the green one whole, the fill, the blue one
    // over all.
    ASSERT_EQ(filled.size(), 5u);
    EXPECT_NE(filled[0].find(" fill "), std::string::npos) << filled[0];
    EXPECT_EQ(filled[0].find(" scissor "), std::string::npos) << filled[0];
    EXPECT_NE(filled[1].find(" scissor 3,44-31,61 "), std::string::npos) << filled[1];
    EXPECT_EQ(filled[2].find(" scissor "), std::string::npos) << filled[2];
    EXPECT_NE(filled[3].find(" fill "), std::string::npos) << filled[3];
    for (const std::string& line : drawn)
        EXPECT_EQ(line.find(" scissor "), std::string::npos) << line;
}

TEST_F(GlesRendererTest, TexturesKeepNoCpuCopyUnlessTheyCanNotBeMadeAgain) {
    int decodes = 0;
    auto* lazy = countedLazyTexture(decodes, Color4B(10, 20, 30, 255));
    auto* made = solidTexture(8, 8, Color4B(1, 2, 3, 255));
    gles->beginFrame(Color4B(0, 0, 0, 255));
    Quad(0, 0, 8, 8, Color4B::WHITE).draw(*gles, lazy);
    Quad(8, 0, 16, 8, Color4B::WHITE).draw(*gles, made);
    gles->endFrame();
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(lazy->getCpuBytes(), 0u);          // decoded, uploaded, dropped
    EXPECT_EQ(made->getCpuBytes(), 8u * 8 * 4);  // its only source
    EXPECT_EQ(gles->getTextureBytes(), 2u * 8 * 8 * 4);
    // Someone reading the pixels gets them decoded again.
    ASSERT_NE(lazy->getPixels(), nullptr);
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(lazy->getPixels()[2], 30);
}

TEST_F(GlesRendererTest, PiecesWhollyOffTheTargetAreNeitherDecodedNorUploaded) {
    struct Case {
        const char* what;
        Quad quad;
        bool inTarget;  // a 16x16 target showing the points 40..56 x 40..56
        bool drawn;
    } cases[] = {
        {"below the frame", Quad(10, -30, 30, -2, Color4B::WHITE), false, false},
        {"right of the frame, touching its edge", Quad(64, 10, 90, 30, Color4B::WHITE), false,
         false},
        {"above the frame", Quad(10, 64, 30, 200, Color4B::WHITE), false, false},
        {"one pixel into the frame", Quad(-20, -20, 1, 1, Color4B::WHITE), false, true},
        {"across the whole frame", Quad(-100, -100, 200, 200, Color4B::WHITE), false, true},
        {"inside the frame, outside the target", Quad(4, 4, 30, 30, Color4B::WHITE), true, false},
        {"outside the frame, inside the target", Quad(44, 44, 50, 50, Color4B::WHITE), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int decodes = 0;
        auto* lazy = countedLazyTexture(decodes, Color4B(200, 20, 30, 255));
        Texture2D* target = solidTexture(16, 16, Color4B(0, 0, 0, 0));
        gles->setWorldRect(eng::Rect(0, 0, 64, 64));
        gles->beginFrame(Color4B(0, 0, 0, 255));
        if (c.inTarget) {
            ASSERT_TRUE(gles->beginRenderTarget(target, eng::Rect(40, 40, 16, 16)));
            gles->clear(Color4B(0, 0, 0, 0));
        }
        c.quad.draw(*gles, lazy);
        if (c.inTarget) gles->endRenderTarget();
        gles->endFrame();
        std::vector<uint8_t> px;
        if (c.inTarget) {
            px.assign(target->getPixels(), target->getPixels() + 16 * 16 * 4);
        } else {
            ASSERT_TRUE(gles->readFramePixels(px));
        }
        size_t shown = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            shown += px[i] == 200;
        EXPECT_EQ(shown > 0, c.drawn);
        EXPECT_EQ(decodes, c.drawn ? 1 : 0);
        // (A target is uploaded as one too.)
        if (!c.inTarget) {
            EXPECT_EQ(gles->getStats().textureUploads, c.drawn ? 1u : 0u);
        }
    }
}

// A picture a worker still holds is drawn with its worker's pixels whatever size they come in
// (the storage made before the wait has the size read at load), and not at all when neither
// the worker nor the decoder gives any: copied over the clear colour, empty storage would show.
TEST_F(GlesRendererTest, APictureStillWithItsWorkerDrawsItsPixelsOrNothing) {
    const Color4B clear(30, 60, 90, 255), green(0, 200, 0, 255);
    const BlendFunc copy{BlendFunc::ONE, BlendFunc::ZERO};
    struct Case {
        const char* what;
        int decodedSide;  // 0: the worker and the decoder fail
        bool drawn;
    } cases[] = {
        {"the size read at load", 8, true},
        {"another size than read at load", 16, true},
        {"no pixels at all", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogLines log;
        const int side = c.decodedSide;
        Texture2D* picture = Texture2D::createLazy(
            8, 8, [](std::vector<uint8_t>&, int&, int&) { return false; }, "ahead.png");
        picture->decodeAhead([side, green] {
            Texture2D::Decoded d;
            d.width = d.height = side;
            d.rgba = solidPixels(side, side, green);
            d.ok = side > 0;
            return d;
        });
        ASSERT_TRUE(picture->isDecodingAhead());
        for (int frame = 0; frame < 2; ++frame) {
            gles->beginFrame(clear);
            Quad(0, 0, 64, 64, Color4B::WHITE).draw(*gles, picture, copy);
            gles->endFrame();
            std::vector<uint8_t> px;
            ASSERT_TRUE(gles->readFramePixels(px));
            const Color4B want = c.drawn ? green : clear;
            EXPECT_TRUE(near(pixelAt(px, 64, 32, 32), {want.r, want.g, want.b, want.a}, 0))
                << "frame " << frame;
        }
        EXPECT_EQ(log.any("upload failed"), false);
        EXPECT_EQ(log.any("could not be decoded"), !c.drawn);
    }
}

TEST_F(GlesRendererTest, RenderTargetPixelsAreReadBackOnlyWhenAskedAndSurviveTheRenderer) {
    eng::RefPtr<Texture2D> target = solidTexture(4, 4, Color4B(0, 0, 0, 0));
    gles->beginFrame(Color4B(0, 0, 0, 255));
    ASSERT_TRUE(gles->beginRenderTarget(target.get(), eng::Rect(0, 0, 4, 4)));
    gles->clear(Color4B(0, 0, 0, 0));
    Quad(0, 0, 4, 4, Color4B(0, 255, 0, 128)).draw(*gles);
    gles->endRenderTarget();
    gles->endFrame();
    EXPECT_EQ(target->getCpuBytes(), 0u);  // on the GPU only
    gles.reset();                          // brought home before the context goes
    ASSERT_NE(target->getPixels(), nullptr);
    std::vector<uint8_t> px(target->getPixels(), target->getPixels() + 64);
    EXPECT_TRUE(near(pixelAt(px, 4, 1, 1), {0, 255, 0, 128}, 2));
}

TEST(RendererChoiceTest, GlesWhenEglWorksSoftwareWhenMissingOrAskedFor) {
    struct Case {
        const char* name;
        eng::RendererChoice choice;
        const char* backend;
        const char* logged;
    } cases[] = {
        {"default", {}, "gles", "renderer: gles (OpenGL ES"},
        {"no EGL",
         {false, "libEGL-missing.so.9"},
         "software",
         "renderer: no GL ES (no EGL library (libEGL-missing.so.9)); drawing with SDL's software"},
        {"--software", {true}, "software", "renderer: software, frame 32x16"},
    };
    for (const Case& c : cases) {
        LogLines log;
        auto r = eng::createHeadlessRenderer(32, 16, c.choice);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_STREQ(r->getBackendName(), c.backend) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;  // one line says which, and why
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
        // Either way the frame draws.
        r->beginFrame(Color4B(0, 0, 0, 255));
        Quad(0, 0, 8, 8, Color4B(255, 0, 0, 255)).draw(*r);
        r->endFrame();
        std::vector<uint8_t> px;
        ASSERT_TRUE(r->readFramePixels(px));
        EXPECT_TRUE(near(pixelAt(px, 32, 2, 12), {255, 0, 0, 255}, 0)) << c.name;
    }
}

// A driver that refuses to compile one stage, or to link, with its own message.
eng::GlesApi faultyApi(GLenum failingStage, bool failLink) {
    static GLenum stage;
    static bool link;
    static void(GL_APIENTRY * realGetShaderiv)(GLuint, GLenum, GLint*);
    static void(GL_APIENTRY * realGetProgramiv)(GLuint, GLenum, GLint*);
    static std::map<GLuint, GLenum> stages;
    static GLuint(GL_APIENTRY * realCreate)(GLenum);
    auto context = eng::EglHeadlessContext::create();
    eng::GlesApi api;
    EXPECT_TRUE(context && context->loadApi(api));
    stage = failingStage;
    link = failLink;
    realGetShaderiv = api.GetShaderiv;
    realGetProgramiv = api.GetProgramiv;
    realCreate = api.CreateShader;
    api.CreateShader = [](GLenum s) {
        GLuint id = realCreate(s);
        stages[id] = s;
        return id;
    };
    api.GetShaderiv = [](GLuint id, GLenum what, GLint* out) {
        realGetShaderiv(id, what, out);
        if (what == GL_COMPILE_STATUS && stages[id] == stage) *out = GL_FALSE;
        if (what == GL_INFO_LOG_LENGTH && stages[id] == stage) *out = 20;
    };
    api.GetShaderInfoLog = [](GLuint, GLsizei size, GLsizei*, GLchar* text) {
        std::snprintf(text, static_cast<size_t>(size), "0:3: syntax error");
    };
    api.GetProgramiv = [](GLuint id, GLenum what, GLint* out) {
        realGetProgramiv(id, what, out);
        if (what == GL_LINK_STATUS && link) *out = GL_FALSE;
        if (what == GL_INFO_LOG_LENGTH && link) *out = 20;
    };
    api.GetProgramInfoLog = [](GLuint, GLsizei size, GLsizei*, GLchar* text) {
        std::snprintf(text, static_cast<size_t>(size), "varyings differ");
    };
    return api;
}

TEST(GlesProgramsTest, AShadingIsCompiledTheFirstTimeADrawUsesItAndOnce) {
    static int links;
    static void(GL_APIENTRY * realLink)(GLuint);
    links = 0;
    auto context = eng::EglHeadlessContext::create();
    ASSERT_NE(context, nullptr);
    eng::GlesApi api;
    ASSERT_TRUE(context->loadApi(api));
    realLink = api.LinkProgram;
    api.LinkProgram = [](GLuint program) {
        ++links;
        realLink(program);
    };
    auto gles = eng::GlesRenderer::create(std::move(context), 32, 32, &api);
    ASSERT_NE(gles, nullptr);
    gles->setTextureSlots(1);
    const int atStart = links;
    EXPECT_EQ(atStart, 1);  // the plain shading of one texture, which proves the driver
    Texture2D* t = solidTexture(4, 4, Color4B(200, 200, 200, 255));
    const Color4B dark[4] = {Color4B(0, 0, 90, 255), Color4B(0, 0, 90, 255), Color4B(0, 0, 90, 255),
                             Color4B(0, 0, 90, 255)};
    Quad q(0, 0, 16, 16, Color4B(255, 0, 0, 255));
    for (int frame = 0; frame < 2; ++frame) {
        gles->beginFrame(Color4B(0, 0, 0, 255));
        q.draw(*gles, t);
        gles->drawTwoColorTriangles(t, q.v, dark, 4, Quad::kIndices, 6,
                                    BlendFunc::ALPHA_NON_PREMULTIPLIED, false);
        gles->endFrame();
        EXPECT_EQ(links, atStart + 1) << "frame " << frame;  // the two-colour one, once
        std::vector<uint8_t> px;
        ASSERT_TRUE(gles->readFramePixels(px));
        // Light red lights the grey texel's red, the dark blue fills what it leaves.
        EXPECT_TRUE(near(pixelAt(px, 32, 8, 24), {200, 0, 19, 255}, 2)) << "frame " << frame;
    }
    eng::AutoreleasePool::shared().drain();
}

TEST(GlesFaultTest, AFailedShaderNamesItsStageAndTheDriverAndFallsBackToSoftware) {
    struct Case {
        GLenum stage;
        bool link;
        const char* logged;
    } cases[] = {
        {GL_VERTEX_SHADER, false, "renderer: the vertex shader did not compile: 0:3: syntax error"},
        {GL_FRAGMENT_SHADER, false,
         "renderer: the fragment shader did not compile: 0:3: syntax error"},
        {0, true, "renderer: the shader program did not link: varyings differ"},
    };
    for (const Case& c : cases) {
        eng::GlesApi api = faultyApi(c.stage, c.link);
        eng::RendererChoice choice;
        choice.glesApi = &api;
        LogLines log;
        auto r = eng::createHeadlessRenderer(16, 16, choice);
        ASSERT_NE(r, nullptr);
        EXPECT_STREQ(r->getBackendName(), "software");
        EXPECT_TRUE(log.any(c.logged)) << c.logged;
        EXPECT_TRUE(log.any("drawing with SDL's software renderer"));
    }
}

TEST_F(GlesRendererTest, ALostContextDropsDrawsThenComesBackWithItsTextures) {
    Texture2D* t = solidTexture(4, 4, Color4B(0, 0, 255, 255));
    eng::RefPtr<Texture2D> picture = solidTexture(4, 4, Color4B(0, 0, 0, 0));
    gles->beginFrame(Color4B(0, 0, 0, 255));
    ASSERT_TRUE(gles->beginRenderTarget(picture.get(), eng::Rect(0, 0, 4, 4)));
    Quad(0, 0, 4, 4, Color4B(255, 0, 0, 255)).draw(*gles);
    gles->endRenderTarget();
    Quad(0, 0, 8, 8, Color4B::WHITE).draw(*gles, t);
    gles->endFrame();

    LogLines log;
    gles->contextLost();
    EXPECT_TRUE(log.any("the GL ES context was lost"));
    Quad(0, 0, 8, 8, Color4B::WHITE).draw(*gles, t);  // dropped, no crash
    EXPECT_FALSE(gles->beginRenderTarget(picture.get(), eng::Rect(0, 0, 4, 4)));
    std::vector<uint8_t> px;
    EXPECT_FALSE(gles->readFramePixels(px));
    // The picture that lived only on the GPU reads as transparent, not as garbage.
    ASSERT_NE(picture->getPixels(), nullptr);
    EXPECT_EQ(picture->getPixels()[3], 0);

    // The next frame finds the context working again: everything uploads anew.
    gles->beginFrame(Color4B(0, 0, 0, 255));
    EXPECT_FALSE(gles->isContextLost());
    EXPECT_TRUE(log.any("the GL ES context is back"));
    Quad(0, 0, 8, 8, Color4B::WHITE).draw(*gles, t);
    gles->endFrame();
    ASSERT_TRUE(gles->readFramePixels(px));
    EXPECT_TRUE(near(pixelAt(px, 64, 2, 62), {0, 0, 255, 255}, 0));
    EXPECT_EQ(gles->getStats().textureUploads, 1u);
}

TEST_F(GlesRendererTest, OversizedTexturesAreScaledDownAndEmptyTargetsRefused) {
    const int side = gles->getMaxTextureSize() * 2;
    std::vector<uint8_t> wide = solidPixels(side, 2, Color4B(0, 255, 0, 255));
    auto* big = Texture2D::createWithPixels(side, 2, std::move(wide), "huge.png");
    LogLines log;
    gles->beginFrame(Color4B(0, 0, 0, 255));
    Quad(0, 0, 64, 64, Color4B::WHITE).draw(*gles, big);
    gles->endFrame();
    EXPECT_TRUE(log.any("texture huge.png: " + std::to_string(side) + "x2 is above the " +
                        std::to_string(gles->getMaxTextureSize()) +
                        " pixel limit; drawn scaled down"));
    std::vector<uint8_t> px;
    ASSERT_TRUE(gles->readFramePixels(px));
    EXPECT_TRUE(near(pixelAt(px, 64, 32, 32), {0, 255, 0, 255}, 0));

    auto* empty = Texture2D::createLazy(
        0, 0, [](std::vector<uint8_t>&, int&, int&) { return false; }, "empty target");
    EXPECT_FALSE(gles->beginRenderTarget(empty, eng::Rect(0, 0, 4, 4)));
    EXPECT_TRUE(log.any("render target empty target: 0x0 pixels cannot be drawn into"));
    Quad(0, 0, 4, 4, Color4B::WHITE).draw(*gles);  // and the frame still draws
}

}  // namespace
