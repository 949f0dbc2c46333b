#include "engine/render/RendererFactory.h"

#include "engine/base/Log.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/SdlGlesContext.h"
#include "engine/render/SdlRenderer.h"

namespace eng {

namespace {

void tellChosen(const FrameRenderer& r, const std::string& detail) {
    log("renderer: %s%s, frame %dx%d", r.getBackendName(), detail.c_str(), r.getFrameWidth(),
        r.getFrameHeight());
}

std::unique_ptr<FrameRenderer> chosenGles(std::unique_ptr<GlesRenderer> r) {
    tellChosen(*r, " (" + r->getVersionString() + ")");
    return r;
}

void tellFallback(const std::string& why) {
    log("renderer: no GL ES (%s); drawing with SDL's software renderer", why.c_str());
}

}  // namespace

std::unique_ptr<FrameRenderer> createHeadlessRenderer(int width, int height,
                                                      const RendererChoice& choice) {
    if (!choice.software) {
        std::string why;
        if (auto context = EglHeadlessContext::create(choice.eglLibrary, &why)) {
            if (auto r = GlesRenderer::create(std::move(context), width, height, choice.glesApi)) {
                return chosenGles(std::move(r));
            }
            why = "the GL ES renderer did not start";
        }
        tellFallback(why);
    }
    std::unique_ptr<FrameRenderer> r = SdlRenderer::createHeadless(width, height);
    if (r && choice.software) tellChosen(*r, "");
    return r;
}

uint32_t windowFlagsForRenderer(const RendererChoice& choice) {
    return choice.software ? 0 : SdlGlesContext::windowFlagsForGles();
}

std::unique_ptr<FrameRenderer> createWindowRenderer(SDL_Window* window, int width, int height,
                                                    const RendererChoice& choice) {
    if (!choice.software) {
        std::string why;
        if (auto context = SdlGlesContext::create(window, why)) {
            if (auto r = GlesRenderer::create(std::move(context), width, height, choice.glesApi)) {
                return chosenGles(std::move(r));
            }
            why = "the GL ES renderer did not start";
        }
        tellFallback(why);
    }
    std::unique_ptr<FrameRenderer> r = SdlRenderer::createForWindow(window, width, height, true);
    if (r && choice.software) tellChosen(*r, "");
    return r;
}

}  // namespace eng
