/*
 * Saves a frame by reading back its pixels, and computes where a frame fits inside an output.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>

#include "engine/render/ImageWriter.h"

namespace eng {

bool FrameRenderer::saveFrame(const std::string& path) {
    std::vector<uint8_t> rgba;
    if (!readFramePixels(rgba)) return false;
    return saveImage(path, rgba.data(), _width, _height, true);
}

FrameFit fitFrame(int outW, int outH, int frameW, int frameH) {
    FrameFit f;
    if (outW <= 0 || outH <= 0 || frameW <= 0 || frameH <= 0) return f;
    // The smaller ratio makes both sides fit: a 400x300 frame in 1000x600 gets min(2.5, 2) = 2, so
    // 800x600 at x = 100, y = 0.
    float scale = std::min(static_cast<float>(outW) / static_cast<float>(frameW),
                           static_cast<float>(outH) / static_cast<float>(frameH));
    f.w = static_cast<int>(static_cast<float>(frameW) * scale);
    f.h = static_cast<int>(static_cast<float>(frameH) * scale);
    f.x = (outW - f.w) / 2;
    f.y = (outH - f.h) / 2;
    return f;
}

}  // namespace eng
