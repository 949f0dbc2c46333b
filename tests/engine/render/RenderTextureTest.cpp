#include "engine/scene/RenderTexture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "PixelHelpers.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

using eng::Color4B;

class RenderTextureTest : public ::testing::Test {
  protected:
    RenderTextureTest() : driver({100, 200}) {
        dir = std::filesystem::temp_directory_path() / ("hs_rt_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        previousWritable = eng::FileUtils::getInstance()->getWritablePath();
        eng::FileUtils::getInstance()->setWritablePath(dir.string());
        eng::setLogSink([this](const std::string& l) { logLines.push_back(l); });
    }
    ~RenderTextureTest() override {
        eng::Director::getInstance()->setRenderer(nullptr);
        eng::setLogSink({});
        eng::FileUtils::getInstance()->setWritablePath(previousWritable);
        std::filesystem::remove_all(dir);
    }
    void useSdl() {
        renderer = eng::SdlRenderer::createHeadless(100, 200);
        ASSERT_NE(renderer, nullptr);
        renderer->setWorldRect(eng::Rect(0, 0, 100, 200));
        eng::Director::getInstance()->setRenderer(renderer.get());
    }
    // Reads back a PNG the render texture wrote.
    std::vector<uint8_t> readPng(const std::string& name, int& w, int& h) {
        std::string path = (dir / name).string();
        std::vector<uint8_t> bytes(std::filesystem::file_size(path));
        FILE* f = std::fopen(path.c_str(), "rb");
        EXPECT_NE(f, nullptr);
        EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(eng::decodeImage(bytes, rgba, w, h));
        return rgba;
    }

    eng::FrameDriver driver;
    std::unique_ptr<eng::SdlRenderer> renderer;
    std::filesystem::path dir;
    std::string previousWritable;
    std::vector<std::string> logLines;
};

TEST_F(RenderTextureTest, SavesAPngOfItsOwnSizeWithAlpha) {
    useSdl();
    auto* rt = eng::RenderTexture::create(30, 20);
    ASSERT_NE(rt, nullptr);
    // A panel whose lower-left corner is at world (50, 60); the picture starts there.
    auto* panel = eng::LayerColor::create(Color4B(255, 0, 0, 255), 15, 20);
    panel->setPosition(50, 60);
    rt->setVirtualViewport({50, 60}, eng::Rect(0, 0, 100, 200), eng::Rect(0, 0, 100, 200));
    rt->beginWithClear(0, 0, 0, 0);
    rt->render(panel);
    rt->end();
    bool called = false;
    ASSERT_TRUE(
        rt->saveToFile("sharePic.png", true, [&](eng::RenderTexture*, const std::string& p) {
            called = true;
            EXPECT_EQ(p, (dir / "sharePic.png").string());
        }));
    EXPECT_TRUE(called);

    int w = 0, h = 0;
    auto px = readPng("sharePic.png", w, h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
    EXPECT_TRUE(near(pixelAt(px, w, 5, 10), {255, 0, 0, 255}, 0));  // the panel: left half
    EXPECT_TRUE(near(pixelAt(px, w, 25, 10), {0, 0, 0, 0}, 0));     // the rest: transparent
}

TEST_F(RenderTextureTest, OnlyTheRenderedNodesAreInThePicture) {
    useSdl();
    auto* scene = eng::Scene::create();
    auto* background = eng::LayerColor::create(Color4B(0, 0, 255, 255), 100, 200);
    auto* item = eng::LayerColor::create(Color4B(0, 255, 0, 255), 10, 10);
    scene->addChild(background);
    scene->addChild(item);
    item->setPosition(5, 5);
    eng::Director::getInstance()->runWithScene(scene);

    auto* rt = eng::RenderTexture::create(20, 20);
    rt->beginWithClear(0, 0, 0, 0);
    rt->render(item);  // a child of the scene: drawn where it stands in the world
    rt->end();
    const uint8_t* p = rt->getTexture()->getPixels();
    std::vector<uint8_t> px(p, p + 20 * 20 * 4);
    EXPECT_TRUE(near(pixelAt(px, 20, 10, 10), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(near(pixelAt(px, 20, 2, 2), {0, 0, 0, 0}, 0));  // no blue background
}

TEST_F(RenderTextureTest, WithoutATargetRendererThePictureStaysEmptyButSaves) {
    eng::NullRenderer null;
    eng::Director::getInstance()->setRenderer(&null);
    auto* rt = eng::RenderTexture::create(8, 6);
    rt->begin();
    rt->render(eng::LayerColor::create(Color4B(255, 0, 0, 255), 8, 6));
    rt->end();
    EXPECT_EQ(null.drawCalls, 0u);
    ASSERT_TRUE(rt->saveToFile("empty.png"));
    int w = 0, h = 0;
    auto px = readPng("empty.png", w, h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 6);
    EXPECT_TRUE(near(pixelAt(px, w, 3, 3), {0, 0, 0, 0}, 0));
}

TEST_F(RenderTextureTest, ClearOutsideBeginFillsThePicture) {
    auto* rt = eng::RenderTexture::create(4, 4);
    rt->clear(1, 1, 0, 0.5f);
    const uint8_t* p = rt->getTexture()->getPixels();
    EXPECT_TRUE(near(pixelAt({p, p + 64}, 4, 1, 1), {255, 255, 0, 128}, 0));
}

TEST_F(RenderTextureTest, BadSizesAndPathsAreRefused) {
    EXPECT_EQ(eng::RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(eng::RenderTexture::create(10, -1), nullptr);
    EXPECT_EQ(eng::RenderTexture::create(100000, 10), nullptr);
    auto* rt = eng::RenderTexture::create(4, 4);
    logLines.clear();
    EXPECT_FALSE(rt->saveToFile("missing/folder/pic.png"));
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(RenderTextureTest, ShownInASceneItDrawsItsPicture) {
    useSdl();
    auto* rt = eng::RenderTexture::create(10, 10);
    rt->clear(1, 0, 0, 1);
    rt->setPosition(50, 100);
    auto* scene = eng::Scene::create();
    scene->addChild(rt);
    eng::Director::getInstance()->runWithScene(scene);
    renderer->beginFrame(Color4B(0, 0, 0, 255));
    eng::Director::getInstance()->drawScene();
    renderer->endFrame();
    std::vector<uint8_t> px;
    ASSERT_TRUE(renderer->readFramePixels(px));
    EXPECT_TRUE(near(pixelAt(px, 100, 50, 100), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(near(pixelAt(px, 100, 60, 100), {0, 0, 0, 255}, 0));
}

}  // namespace
