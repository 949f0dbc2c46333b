// Small helpers for tests that look at rendered pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"

struct Pixel {
    int r, g, b, a;
};

inline Pixel pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Within `tolerance` per channel: blending rounds differently between SDL paths.
inline ::testing::AssertionResult near(Pixel got, Pixel want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a << ") want ("
           << want.r << "," << want.g << "," << want.b << "," << want.a << ")";
}

// An axis-aligned rectangle in world points as two triangles of one colour, u/v covering the
// whole texture (v = 0 at the top).
struct Quad {
    eng::Vertex v[4];
    static constexpr uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    Quad(float x0, float y0, float x1, float y1, eng::Color4B c) {
        v[0] = {{x0, y0}, c, 0, 1};
        v[1] = {{x1, y0}, c, 1, 1};
        v[2] = {{x0, y1}, c, 0, 0};
        v[3] = {{x1, y1}, c, 1, 0};
    }
    void draw(eng::Renderer& r, eng::Texture2D* texture = nullptr,
              eng::BlendFunc blend = eng::BlendFunc::ALPHA_NON_PREMULTIPLIED) const {
        r.drawTriangles(texture, v, 4, kIndices, 6, blend);
    }
};

inline std::vector<uint8_t> solidPixels(int w, int h, eng::Color4B c) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < p.size(); i += 4) {
        p[i] = c.r;
        p[i + 1] = c.g;
        p[i + 2] = c.b;
        p[i + 3] = c.a;
    }
    return p;
}
