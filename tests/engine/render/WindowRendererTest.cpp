// The window path: SDL's GL ES context on a window (SDL's offscreen video driver, so no
// display is needed), or SDL's software renderer when asked for.
#include <SDL.h>
#include <gtest/gtest.h>

#include "PixelHelpers.h"
#include "engine/base/Log.h"
#include "engine/render/RendererFactory.h"

namespace {

using eng::Color4B;

class WindowRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    }
    // Video stays up: quitting it unloads the GL driver, whose own allocations would then
    // look like leaks of nobody's.
    void TearDown() override {
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
    }
    void open(const eng::RendererChoice& choice) {
        window = SDL_CreateWindow("test", 0, 0, 40, 60, eng::windowFlagsForRenderer(choice));
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = eng::createWindowRenderer(window, 20, 30, choice);
        ASSERT_NE(renderer, nullptr);
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<eng::FrameRenderer> renderer;
};

TEST_F(WindowRendererTest, TheWindowDrawsWithGlesOrSoftwareWhenAskedAndShowsItsFrame) {
    for (bool software : {false, true}) {
        open(eng::RendererChoice{software});
        EXPECT_STREQ(renderer->getBackendName(), software ? "software" : "gles");
        EXPECT_FALSE(renderer->isHeadless());
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        Quad(0, 0, 10, 30, Color4B(255, 0, 0, 255)).draw(*renderer);
        renderer->endFrame();  // shown in the window
        std::vector<uint8_t> px;
        ASSERT_TRUE(renderer->readFramePixels(px));
        EXPECT_TRUE(near(pixelAt(px, 20, 5, 15), {255, 0, 0, 255}, 0)) << software;
        EXPECT_TRUE(near(pixelAt(px, 20, 15, 15), {0, 0, 0, 255}, 0)) << software;
        renderer.reset();
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

}  // namespace
