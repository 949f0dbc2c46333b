// The front-ends' one call for a renderer: GL ES when the machine has it, SDL's software
// renderer otherwise (one log line says which and why) or when asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/EglHeadlessContext.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/GlesApi.h"

struct SDL_Window;

namespace eng {

struct RendererChoice {
    bool software = false;  // SDL's software renderer, GL ES not tried
    std::string eglLibrary = EglHeadlessContext::kDefaultLibrary;  // headless GL ES comes from
    const GlesApi* glesApi = nullptr;  // entry points replacing the context's (tests inject faults)
};

// A frame of width x height pixels without any window. Null only when neither backend starts.
std::unique_ptr<FrameRenderer> createHeadlessRenderer(int width, int height,
                                                      const RendererChoice& choice = {});

// Flags for SDL_CreateWindow so the window can take the renderer `choice` asks for.
uint32_t windowFlagsForRenderer(const RendererChoice& choice);
// Draws a frame of width x height pixels into `window` (not owned; must outlive the renderer).
std::unique_ptr<FrameRenderer> createWindowRenderer(SDL_Window* window, int width, int height,
                                                    const RendererChoice& choice = {});

}  // namespace eng
