// Where a GL ES renderer's context comes from: an EGL surfaceless context (headless), SDL's
// window context, or the one an Android activity made current.
#pragma once

#include <string>

#include "engine/render/GlesApi.h"

namespace eng {

class GlesContext {
  public:
    virtual ~GlesContext() = default;
    // Makes the context current on this thread; false when it cannot be (lost, destroyed).
    virtual bool makeCurrent() = 0;
    // Shows the default framebuffer (windows); nothing for contexts without one.
    virtual void present() {}
    // The default framebuffer's size in pixels; 0 x 0 when there is none (headless).
    virtual void getOutputSize(int& width, int& height) const {
        width = 0;
        height = 0;
    }
    // Looks up a GL ES entry point.
    virtual void* getProcAddress(const char* name) = 0;
    // Loads the entry points; false with a log line naming the first missing one.
    bool loadApi(GlesApi& api);
};

}  // namespace eng
