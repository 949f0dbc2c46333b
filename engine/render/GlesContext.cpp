/*
 * Fills a GL function table through the context's own getProcAddress and logs the name of a
 * required function that is missing.
 */
#include "engine/render/GlesContext.h"

#include "engine/base/Log.h"

namespace eng {

bool GlesContext::loadApi(GlesApi& api) {
    std::string missing;
    auto lookup = [](const char* name, void* self) {
        return static_cast<GlesContext*>(self)->getProcAddress(name);
    };
    if (api.load(lookup, this, missing)) return true;
    log("renderer: the GL ES library has no %s", missing.c_str());
    return false;
}

}  // namespace eng
