// Boxes of pixels in a target's window coordinates (GL's: rows count from the target's first
// stored row), from world rectangles, and what a later opaque box leaves of an earlier one.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 past the last pixel
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox&) const = default;
};

// How a target of `width` x `height` pixels shows `world`; stored top row first, so the world's
// top is window row 0.
struct PixelMap {
    Rect world;
    int width = 0, height = 0;

    // The pixels whose centres lie inside `r` (as a rasteriser fills a rectangle drawn over
    // them), clipped to the target; false when an edge lies too near a row or column of pixel
    // centres for the rasteriser's snapping to be sure which side they fall, or none is inside.
    bool centresInside(const Rect& r, PixelBox& out) const;
    // Every pixel anything inside `r` could touch, clipped to the target (maybe empty).
    PixelBox touched(float minX, float minY, float maxX, float maxY) const;
};

// What of `box` is left when everything in `cover` is painted over later, as far as that is a
// box: trimmed where `cover` spans one of its sides, else unchanged.
PixelBox leftUncovered(const PixelBox& box, const PixelBox& cover);

}  // namespace eng
