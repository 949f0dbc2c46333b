#include "engine/render/PixelBox.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Rasterisers snap vertices to a sub-pixel grid (1/256 of a pixel on llvmpipe, as coarse as 1/16
// on some GPUs): an edge nearer than this to pixel centres may land on either side of them.
constexpr float kCentreMargin = 1.0f / 16;

// The first pixel whose centre lies at or past edge `e` (in pixels, within 0..limit).
bool firstPixelPast(float e, float limit, int& out) {
    e = std::clamp(e, 0.0f, limit);
    if (std::fabs(e - std::floor(e) - 0.5f) < kCentreMargin) return false;
    out = static_cast<int>(std::lround(e));
    return true;
}

}  // namespace

bool PixelMap::centresInside(const Rect& r, PixelBox& out) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float kx = w / world.size.width, ky = h / world.size.height;
    PixelBox b;
    if (!firstPixelPast((r.getMinX() - world.origin.x) * kx, w, b.x0) ||
        !firstPixelPast((r.getMaxX() - world.origin.x) * kx, w, b.x1) ||
        !firstPixelPast(h - (r.getMaxY() - world.origin.y) * ky, h, b.y0) ||
        !firstPixelPast(h - (r.getMinY() - world.origin.y) * ky, h, b.y1) || b.empty()) {
        return false;
    }
    out = b;
    return true;
}

PixelBox PixelMap::touched(float minX, float minY, float maxX, float maxY) const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float kx = w / world.size.width, ky = h / world.size.height;
    auto clampTo = [](float v, float limit) {
        return static_cast<int>(std::clamp(v, 0.0f, limit));
    };
    // A pixel more each way than the bounds reach: snapping may move an edge a little.
    return {clampTo(std::floor((minX - world.origin.x) * kx) - 1, w),
            clampTo(std::floor(h - (maxY - world.origin.y) * ky) - 1, h),
            clampTo(std::ceil((maxX - world.origin.x) * kx) + 1, w),
            clampTo(std::ceil(h - (minY - world.origin.y) * ky) + 1, h)};
}

PixelBox leftUncovered(const PixelBox& box, const PixelBox& cover) {
    PixelBox b = box;
    if (cover.x0 <= b.x0 && cover.x1 >= b.x1) {  // spans it across: may take its top or bottom
        if (cover.y0 <= b.y0 && cover.y1 > b.y0) b.y0 = std::min(cover.y1, b.y1);
        if (cover.y1 >= b.y1 && cover.y0 < b.y1) b.y1 = std::max(cover.y0, b.y0);
    }
    if (cover.y0 <= b.y0 && cover.y1 >= b.y1) {  // spans it up and down: may take a side
        if (cover.x0 <= b.x0 && cover.x1 > b.x0) b.x0 = std::min(cover.x1, b.x1);
        if (cover.x1 >= b.x1 && cover.x0 < b.x1) b.x1 = std::max(cover.x0, b.x0);
    }
    return b;
}

}  // namespace eng
