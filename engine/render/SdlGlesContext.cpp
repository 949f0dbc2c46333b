#include "engine/render/SdlGlesContext.h"

#include <SDL.h>

namespace eng {

namespace {
void askFor(int major) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}
}  // namespace

uint32_t SdlGlesContext::windowFlagsForGles() {
    // The GL library stays loaded for the process's life, as the EGL one does: SDL would
    // otherwise unload the driver with the last GL window, and drivers do not expect that.
    static const bool loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)loaded;
    askFor(3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return SDL_WINDOW_OPENGL;
}

std::unique_ptr<SdlGlesContext> SdlGlesContext::create(SDL_Window* window, std::string& whyNot) {
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        whyNot = "the window was not made for GL";
        return nullptr;
    }
    std::unique_ptr<SdlGlesContext> c(new SdlGlesContext());
    c->_window = window;
    for (int major : {3, 2}) {
        askFor(major);
        c->_context = SDL_GL_CreateContext(window);
        if (c->_context) break;
    }
    if (!c->_context) {
        whyNot = std::string("SDL gives no GL ES context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);  // vsync where the driver offers it
    return c;
}

SdlGlesContext::~SdlGlesContext() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
}

bool SdlGlesContext::makeCurrent() {
    if (SDL_GL_GetCurrentContext() == _context) return true;
    return SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context)) == 0;
}

void SdlGlesContext::present() {
    SDL_GL_SwapWindow(_window);
}

void SdlGlesContext::getOutputSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void* SdlGlesContext::getProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace eng
