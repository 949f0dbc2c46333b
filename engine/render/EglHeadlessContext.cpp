/*
 * Opens the EGL library at run time and provides GL ES contexts through it, either by creating one
 * that has no surface or by taking the one already current on the calling thread. loadEgl resolves
 * the functions; openEgl builds on it and adds the surfaceless display, which only
 * EglHeadlessContext::create needs. Both keep their outcome, good or bad, in one record per
 * library name, and the contexts made from that name share the record without owning it.
 */
#include "engine/render/EglHeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "engine/base/Log.h"

namespace eng {

// The EGL entry points, from the library opened at run time.
struct EglHeadlessContext::Egl {
    PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    PFNEGLGETERRORPROC getError = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLBINDAPIPROC bindApi = nullptr;
    PFNEGLCHOOSECONFIGPROC chooseConfig = nullptr;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;
    PFNEGLGETCURRENTCONTEXTPROC getCurrentContext = nullptr;
    PFNEGLGETCURRENTDISPLAYPROC getCurrentDisplay = nullptr;
    PFNEGLGETCURRENTSURFACEPROC getCurrentSurface = nullptr;
    PFNEGLQUERYSURFACEPROC querySurface = nullptr;
    std::string loadFailure;  // why the library cannot be used at all; empty when it can
    // Stays null until openEgl has seen the surfaceless extension and looked the function up.
    PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = nullptr;
    // Set only after eglInitialize has succeeded, so any value but EGL_NO_DISPLAY is ready for
    // use.
    EGLDisplay display = EGL_NO_DISPLAY;
    std::string failure;  // why this library gives no display; empty when it does
};

namespace {

// Finds a whole name in a space-separated list. A plain substring search is not enough, as one
// name can begin another: looking for EGL_KHR_image in "EGL_KHR_image_base EGL_KHR_image", the
// first hit is followed by '_' and passed over, and the second ends the list and counts. A null
// list has no extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name)) {
        bool startOk = p == list || p[-1] == ' ';
        bool endOk = p[n] == ' ' || p[n] == '\0';
        if (startOk && endOk) return true;
    }
    return false;
}

template <class Fn>
bool sym(void* lib, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(dlsym(lib, name));
    return out != nullptr;
}

// Opens the library once per process; it stays for the process's life, as drivers do not
// expect to be unloaded.
EglHeadlessContext::Egl* loadEgl(const std::string& library) {
    static auto* opened = new std::map<std::string, EglHeadlessContext::Egl*>();
    auto it = opened->find(library);
    if (it != opened->end()) return it->second;
    // The record goes into the map before the library is opened, so a failure is remembered too
    // and later calls get it without another dlopen.
    auto* egl = new EglHeadlessContext::Egl();
    (*opened)[library] = egl;
    // RTLD_LOCAL keeps the library's symbols from resolving references in libraries loaded later.
    void* lib = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        egl->loadFailure = "no EGL library (" + library + ")";
        return egl;
    }
    // The chain stops at the first missing symbol and leaves the later pointers null, so a record
    // with a loadFailure must not be called through.
    bool ok = sym(lib, "eglGetProcAddress", egl->getProcAddress) &&
              sym(lib, "eglQueryString", egl->queryString) &&
              sym(lib, "eglGetError", egl->getError) &&
              sym(lib, "eglInitialize", egl->initialize) && sym(lib, "eglBindAPI", egl->bindApi) &&
              sym(lib, "eglChooseConfig", egl->chooseConfig) &&
              sym(lib, "eglCreateContext", egl->createContext) &&
              sym(lib, "eglDestroyContext", egl->destroyContext) &&
              sym(lib, "eglMakeCurrent", egl->makeCurrent) &&
              sym(lib, "eglGetCurrentContext", egl->getCurrentContext) &&
              sym(lib, "eglGetCurrentDisplay", egl->getCurrentDisplay) &&
              sym(lib, "eglGetCurrentSurface", egl->getCurrentSurface) &&
              sym(lib, "eglQuerySurface", egl->querySurface);
    if (!ok) egl->loadFailure = library + " lacks the EGL 1.4 entry points";
    return egl;
}

// The library with its surfaceless display, made once.
EglHeadlessContext::Egl* openEgl(const std::string& library) {
    EglHeadlessContext::Egl* egl = loadEgl(library);
    if (!egl->loadFailure.empty()) {
        // Copied so that create has a single field to test for both kinds of failure.
        egl->failure = egl->loadFailure;
        return egl;
    }
    // The first outcome is final: a started display is reused, and a failure is returned without a
    // new attempt.
    if (egl->display != EGL_NO_DISPLAY || !egl->failure.empty()) return egl;
    // Without a display the query returns the client extensions; an EGL that does not support such
    // a query returns null, which hasExtension takes as no match.
    const char* clientExtensions = egl->queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        egl->failure = "EGL offers no surfaceless platform";
        return egl;
    }
    // Looked up only after the extension check, because eglGetProcAddress may return a non-null
    // pointer even for a function the library does not support.
    egl->getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        egl->getProcAddress("eglGetPlatformDisplayEXT"));
    if (!egl->getPlatformDisplay) {
        egl->failure = "EGL has no eglGetPlatformDisplayEXT";
        return egl;
    }
    EGLDisplay display =
        egl->getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !egl->initialize(display, &major, &minor)) {
        char why[96];
        std::snprintf(why, sizeof why, "the surfaceless EGL display did not start (error 0x%x)",
                      static_cast<unsigned>(egl->getError()));
        egl->failure = why;
        return egl;
    }
    egl->display = display;
    return egl;
}

}  // namespace

std::unique_ptr<EglHeadlessContext> EglHeadlessContext::create(const std::string& library,
                                                               std::string* whyNot) {
    // Returns a plain nullptr, which converts to the empty unique_ptr, so each failure below is
    // reported and returned in one statement.
    auto fail = [whyNot](const std::string& why) {
        if (whyNot)
            *whyNot = why;
        else
            log("renderer: %s", why.c_str());
        return nullptr;
    };
    Egl* egl = openEgl(library);
    if (!egl->failure.empty()) return fail(egl->failure);
    // The bound API is per-thread state that decides what kind of context eglCreateContext makes,
    // so it is set on every create and not once with the shared display.
    if (!egl->bindApi(EGL_OPENGL_ES_API)) return fail("EGL refuses the GL ES API");
    // From here the object owns whatever context gets created, so an early return destroys it
    // through the destructor.
    std::unique_ptr<EglHeadlessContext> c(new EglHeadlessContext());
    c->_egl = egl;
    c->_display = egl->display;
    // ES 3 first; an ES 2 context draws everything we draw.
    for (int major : {3, 2}) {
        // EGL_SURFACE_TYPE is spelled out as 0 because its default is EGL_WINDOW_BIT, which would
        // leave out configs that cannot draw to windows.
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                        major == 3 ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_ES2_BIT,
                                        EGL_SURFACE_TYPE, 0,  // no surface at all
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // No matching config is not yet an error: the loop moves on to ES 2, and the test after it
        // reports the case where neither version gave a context.
        if (!egl->chooseConfig(egl->display, configAttribs, &config, 1, &count) || count < 1) {
            continue;
        }
        const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, major, EGL_NONE};
        c->_context = egl->createContext(egl->display, config, EGL_NO_CONTEXT, contextAttribs);
        if (c->_context) break;
    }
    char why[96];
    if (!c->_context) {
        std::snprintf(why, sizeof why, "EGL gives no GL ES 2 or 3 context (error 0x%x)",
                      static_cast<unsigned>(egl->getError()));
        return fail(why);
    }
    if (!c->makeCurrent()) {
        // The error code is read before returning, because destroying the object makes further EGL
        // calls, and those replace the stored error.
        std::snprintf(why, sizeof why, "the EGL context cannot be made current (error 0x%x)",
                      static_cast<unsigned>(egl->getError()));
        return fail(why);
    }
    return c;
}

// Releases the context first if it is current on this thread, since EGL puts off destroying a
// context for as long as it is current. The display is left running because other contexts share
// it.
EglHeadlessContext::~EglHeadlessContext() {
    if (!_context) return;
    if (_egl->getCurrentContext() == _context) {
        _egl->makeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    _egl->destroyContext(_display, _context);
}

// Skips the EGL call when the context is already current on this thread. With no surface bound
// there is no default framebuffer to draw to, so drawing has to go to framebuffer objects.
bool EglHeadlessContext::makeCurrent() {
    if (_egl->getCurrentContext() == _context) return true;
    return _egl->makeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context) == EGL_TRUE;
}

void* EglHeadlessContext::getProcAddress(const char* name) {
    return reinterpret_cast<void*>(_egl->getProcAddress(name));
}

// Goes through loadEgl and not openEgl, so it also works where the surfaceless platform is absent.
// The context is only remembered, never destroyed here, as it belongs to whoever made it current.
std::unique_ptr<EglCurrentContext> EglCurrentContext::adopt(std::string& whyNot,
                                                            const std::string& library) {
    EglHeadlessContext::Egl* egl = loadEgl(library);
    if (!egl->loadFailure.empty()) {
        whyNot = egl->loadFailure;
        return nullptr;
    }
    EGLContext current = egl->getCurrentContext();
    if (current == EGL_NO_CONTEXT) {
        whyNot = "no GL ES context is current";
        return nullptr;
    }
    std::unique_ptr<EglCurrentContext> c(new EglCurrentContext());
    c->_egl = egl;
    c->_context = current;
    return c;
}

bool EglCurrentContext::makeCurrent() {
    return _egl->getCurrentContext() == _context;
}

// Reports 0 x 0 when nothing is bound for drawing or either query fails; the local values keep a
// half-finished answer from reaching the caller.
void EglCurrentContext::getOutputSize(int& width, int& height) const {
    width = height = 0;
    EGLDisplay display = _egl->getCurrentDisplay();
    EGLSurface surface = _egl->getCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return;
    EGLint w = 0, h = 0;
    if (_egl->querySurface(display, surface, EGL_WIDTH, &w) &&
        _egl->querySurface(display, surface, EGL_HEIGHT, &h)) {
        width = w;
        height = h;
    }
}

void* EglCurrentContext::getProcAddress(const char* name) {
    return reinterpret_cast<void*>(_egl->getProcAddress(name));
}

}  // namespace eng
