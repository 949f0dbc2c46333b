// The renderer's one shader program family: textured, vertex-coloured triangles, in three
// shadings, sampling one of 1, 2, 4 or 8 textures (the vertex names its slot). GLSL ES 1.00,
// which ES 2.0 and 3.x contexts both take.
#pragma once

#include <cstdint>

#include "engine/render/GlesApi.h"

namespace eng {

enum class Shade : uint8_t {
    Tinted = 0,                 // texel times vertex colour
    TwoColorStraight = 1,       // light lights the texel, dark fills what it leaves unlit
    TwoColorPremultiplied = 2,  // the same for textures holding premultiplied colour
};
constexpr int kShadeCount = 3;

// Texture slots one draw may sample: ES 2.0 promises 8 units to a fragment shader. A program
// with more slots picks its texture through a chain of comparisons, and a software rasteriser
// runs every link of it for every pixel, so each size has its own program.
constexpr int kMaxTextureSlots = 8;
constexpr int kSlotVariantCount = 4;  // 1, 2, 4, 8 slots
constexpr int slotsOfVariant(int variant) {
    return 1 << variant;
}
constexpr int variantForSlots(int slots) {
    return slots <= 1 ? 0 : slots <= 2 ? 1 : slots <= 4 ? 2 : 3;
}

// Attribute slots, bound before linking.
enum : GLuint { kAttrPosition = 0, kAttrColor = 1, kAttrUv = 2, kAttrDark = 3 };

struct GlesProgram {
    GLuint id = 0;
    GLint projection = -1;  // vec4: scale xy, offset zw, world to clip space
    bool failed = false;    // did not build: not tried again
};

// Compiles and links one shading; unpremultiply: the texture holds premultiplied colour (a
// render target) and is sampled straight; slots: how many textures (units 0..slots-1) it
// samples from. Each variant is its own program, branch-free for one slot, which software
// rasterisers run fastest. False with a log line naming the stage (vertex shader, fragment
// shader, link) and the driver's message.
bool buildProgram(const GlesApi& gl, Shade shade, bool unpremultiply, int slots, GlesProgram& out);

}  // namespace eng
