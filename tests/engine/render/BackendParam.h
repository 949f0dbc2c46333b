// The headless backends tests run on.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/EglHeadlessContext.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/SdlRenderer.h"

enum class Backend { Gles, Sdl };

inline std::unique_ptr<eng::GlesRenderer> makeGles(int w, int h) {
    auto context = eng::EglHeadlessContext::create();
    if (!context) return nullptr;
    return eng::GlesRenderer::create(std::move(context), w, h);
}

inline std::unique_ptr<eng::FrameRenderer> makeRenderer(Backend b, int w, int h) {
    if (b == Backend::Sdl) return eng::SdlRenderer::createHeadless(w, h);
    return makeGles(w, h);
}

inline auto allBackends() {
    return ::testing::Values(Backend::Gles, Backend::Sdl);
}

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Gles ? "gles" : "sdl";
}
