// A small frame on one backend, begun when the test starts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BackendParam.h"
#include "PixelHelpers.h"
#include "engine/render/Texture2D.h"

// A test calls start() to make a renderer and open an opaque black frame, draws through renderer,
// then calls frame() once to close it and get the pixels.
class FrameTest : public ::testing::Test {
  protected:
    static constexpr int kW = 64, kH = 48;

    void start(Backend backend) {
        renderer = makeRenderer(backend, kW, kH);
        ASSERT_NE(renderer, nullptr);
        renderer->beginFrame(eng::Color4B(0, 0, 0, 255));
    }
    // Ends the frame and reads it back.
    std::vector<uint8_t> frame() {
        renderer->endFrame();
        std::vector<uint8_t> px;
        EXPECT_TRUE(renderer->readFramePixels(px));
        // Four bytes a pixel: 64 * 48 * 4 = 12288.
        EXPECT_EQ(px.size(), static_cast<size_t>(kW * kH * 4));
        return px;
    }
    eng::Texture2D* texture(int w, int h, eng::Color4B c) {
        return eng::Texture2D::createWithPixels(w, h, solidPixels(w, h, c), "test");
    }
    // Runs before the fixture's members are destroyed, so the pool drains while the renderer still
    // exists.
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }

    std::unique_ptr<eng::FrameRenderer> renderer;
};
