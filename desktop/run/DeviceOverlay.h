// What a phone's hardware hides, drawn over the frame on the desktop only: a black notch at the
// top when the frame has a top inset, and a home indicator over the bottom inset, so a window or
// a screenshot shows which part of the screen the safe area keeps clear. The game never sees it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/GLView.h"

namespace eng {
class Renderer;
}

namespace desktop {

// The notch's and the home indicator's rectangles in world points (y up) for a frame of
// `win` points with those insets; empty where the inset is zero.
struct DeviceShapes {
    eng::Rect notch, homeIndicator;
};
DeviceShapes deviceShapes(const eng::Size& win, const eng::SafeAreaInsets& insets);

// Draws them into the frame being drawn (between beginFrame and endFrame).
void drawDeviceOverlay(eng::Renderer& renderer, const eng::Size& win,
                       const eng::SafeAreaInsets& insets);

}  // namespace desktop
