#include "desktop/run/DeviceOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace desktop {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCornerSteps = 8;

// A solid rounded rectangle as a triangle fan around its middle.
void fillRoundedRect(eng::Renderer& renderer, const eng::Rect& r, float radius,
                     eng::Color4B colour) {
    radius = std::min({radius, 0.5f * r.size.width, 0.5f * r.size.height});
    std::vector<eng::Vertex> v;
    v.push_back({{r.getMidX(), r.getMidY()}, colour});
    const eng::Vec2 centres[] = {{r.getMaxX() - radius, r.getMaxY() - radius},
                                 {r.getMinX() + radius, r.getMaxY() - radius},
                                 {r.getMinX() + radius, r.getMinY() + radius},
                                 {r.getMaxX() - radius, r.getMinY() + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kCornerSteps; ++i) {
            const float a =
                0.5f * kPi * (static_cast<float>(corner) + static_cast<float>(i) / kCornerSteps);
            v.push_back(
                {centres[corner] + eng::Vec2(radius * std::cos(a), radius * std::sin(a)), colour});
        }
    }
    std::vector<uint16_t> indices;
    const auto rim = static_cast<uint16_t>(v.size() - 1);
    for (uint16_t i = 1; i <= rim; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i == rim ? 1 : static_cast<uint16_t>(i + 1));
    }
    renderer.drawTriangles(nullptr, v.data(), v.size(), indices.data(), indices.size(),
                           eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace

DeviceShapes deviceShapes(const eng::Size& win, const eng::SafeAreaInsets& insets) {
    DeviceShapes shapes;
    if (insets.top > 0) {
        // The sensor housing: a little over half the width, two thirds of the status bar deep,
        // running up past the top edge so only its lower corners show round.
        const float w = 0.56f * win.width, h = 0.68f * insets.top;
        shapes.notch = eng::Rect(0.5f * (win.width - w), win.height - h, w, h + 0.2f * h);
    }
    if (insets.bottom > 0) {
        // The home indicator: a pill about a third of the width, centred low in its strip.
        const float w = 0.357f * win.width, h = 0.15f * insets.bottom;
        shapes.homeIndicator =
            eng::Rect(0.5f * (win.width - w), 0.25f * insets.bottom - 0.5f * h, w, h);
    }
    return shapes;
}

void drawDeviceOverlay(eng::Renderer& renderer, const eng::Size& win,
                       const eng::SafeAreaInsets& insets) {
    const DeviceShapes shapes = deviceShapes(win, insets);
    if (shapes.notch.size.width > 0)
        fillRoundedRect(renderer, shapes.notch, 0.35f * shapes.notch.size.height,
                        eng::Color4B(0, 0, 0, 255));
    if (shapes.homeIndicator.size.width > 0)
        fillRoundedRect(renderer, shapes.homeIndicator, 0.5f * shapes.homeIndicator.size.height,
                        eng::Color4B(20, 20, 24, 235));
}

}  // namespace desktop
