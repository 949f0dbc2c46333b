// The stand-in for the GL view: it knows the frame size in pixels and the context attributes
// the application asked for. Front-ends create one with the size of their window or surface.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
  public:
    static GLView* create(const std::string& viewName, const Size& frameSizeInPixels);
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const Size& getFrameSize() const { return _frameSize; }
    void setFrameSize(const Size& size) { _frameSize = size; }

  private:
    GLView() = default;
    std::string _viewName;
    Size _frameSize;
};

}  // namespace eng
