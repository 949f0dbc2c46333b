/*
 * Fills the GL ES function table by name through the caller's lookup, stopping at the first
 * required function that is missing.
 */
#include "engine/render/GlesApi.h"

namespace eng {

bool GlesApi::load(Lookup lookup, void* user, std::string& missing) {
#define ENG_GLES_LOAD(fn, ret, args)                                       \
    fn = reinterpret_cast<ret(GL_APIENTRY*) args>(lookup("gl" #fn, user)); \
    if (!fn) {                                                             \
        missing = "gl" #fn;                                                \
        return false;                                                      \
    }
    // Expands to one lookup and one early return per row of the list.
    ENG_GLES_FUNCTIONS(ENG_GLES_LOAD)
#undef ENG_GLES_LOAD
    for (const char* name : {"glGetGraphicsResetStatus", "glGetGraphicsResetStatusKHR",
                             "glGetGraphicsResetStatusEXT"}) {
        // Tries the core name before the extension forms; if all are absent the pointer stays null
        // and load still succeeds.
        GetGraphicsResetStatus = reinterpret_cast<GLenum(GL_APIENTRY*)(void)>(lookup(name, user));
        if (GetGraphicsResetStatus) break;
    }
    InvalidateFramebuffer = reinterpret_cast<void(GL_APIENTRY*)(GLenum, GLsizei, const GLenum*)>(
        lookup("glInvalidateFramebuffer", user));
    return true;
}

}  // namespace eng
