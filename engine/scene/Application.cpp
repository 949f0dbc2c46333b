#include "engine/scene/Application.h"

#include "engine/base/Log.h"

namespace eng {

namespace {
Application* gInstance = nullptr;
}

Application::Application() {
    ENG_ASSERT(gInstance == nullptr, "only one application object may exist");
    gInstance = this;
}

Application::~Application() {
    if (gInstance == this) gInstance = nullptr;
}

Application* Application::getInstance() {
    return gInstance;
}

}  // namespace eng
