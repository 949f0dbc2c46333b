// The stand-in for the GL view: it knows the frame size in pixels, the edges of the frame that
// the system covers (a notch, rounded corners, a home bar) and the context attributes the
// application asked for. Front-ends create one with the size of their window or surface.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

// How far in from each edge of the frame the system's cutouts and bars reach, in pixels (as an
// Android display cutout reports them, top and bottom as the player holds the phone).
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class GLView : public Ref {
  public:
    static GLView* create(const std::string& viewName, const Size& frameSizeInPixels);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const Size& getFrameSize() const { return _frameSize; }

    // Insets that are negative, not finite or leave no room between opposite edges are outside
    // data gone wrong: one log line, and the frame counts as wholly safe.
    void setSafeAreaInsets(const SafeAreaInsets& insets);
    const SafeAreaInsets& getSafeAreaInsets() const { return _safeInsets; }

  private:
    GLView() = default;
    std::string _viewName;
    Size _frameSize;
    SafeAreaInsets _safeInsets;
};

}  // namespace eng
