// The GL ES context of an SDL window (made with the flags windowFlagsForGles gives).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/GlesContext.h"

struct SDL_Window;

namespace eng {

class SdlGlesContext : public GlesContext {
  public:
    // Asks SDL for GL ES 3.0 (2.0 when 3.0 is refused) for windows made from now on, and gives
    // the window flags they need.
    static uint32_t windowFlagsForGles();
    // Null, with the reason in `whyNot`, when the window has no GL ES context to give.
    static std::unique_ptr<SdlGlesContext> create(SDL_Window* window, std::string& whyNot);
    ~SdlGlesContext() override;

    bool makeCurrent() override;
    void present() override;
    void getOutputSize(int& width, int& height) const override;
    void* getProcAddress(const char* name) override;

  private:
    SdlGlesContext() = default;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace eng
