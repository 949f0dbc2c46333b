#include "engine/scene/GLView.h"

namespace eng {

namespace {
GLContextAttrs gAttrs;
}

GLView* GLView::create(const std::string& viewName, const Size& frameSizeInPixels) {
    auto* v = new GLView();
    v->_viewName = viewName;
    v->_frameSize = frameSizeInPixels;
    v->autorelease();
    return v;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    gAttrs = attrs;
}
GLContextAttrs GLView::getGLContextAttrs() {
    return gAttrs;
}

}  // namespace eng
