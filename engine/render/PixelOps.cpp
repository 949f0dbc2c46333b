/*
 * Converts RGBA bytes between straight and premultiplied colour in place, rounding to nearest and
 * leaving alpha unchanged.
 */
#include "engine/render/PixelOps.h"

#include <algorithm>

namespace eng {

void premultiplyInPlace(uint8_t* rgba, size_t bytes) {
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}

void unpremultiplyInPlace(uint8_t* rgba, size_t bytes) {
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        // No colour survives zero alpha, and the division below needs a nonzero one.
        if (a == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            // Colour above its alpha overshoots: 200 at alpha 100 gives 510, capped to 255.
            unsigned v = (rgba[i + c] * 255u + a / 2) / a;
            rgba[i + c] = static_cast<uint8_t>(std::min(v, 255u));
        }
    }
}

}  // namespace eng
