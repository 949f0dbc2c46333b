// The renderer's one shader program family: textured, vertex-coloured triangles, in three
// shadings. GLSL ES 1.00, which ES 2.0 and 3.x contexts both take.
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

// Attribute slots, bound before linking.
enum : GLuint { kAttrPosition = 0, kAttrColor = 1, kAttrUv = 2, kAttrDark = 3 };

struct GlesProgram {
    GLuint id = 0;
    GLint projection = -1;     // vec4: scale xy, offset zw, world to clip space
    GLint texture = -1;        // sampler on unit 0
    GLint unpremultiply = -1;  // 1: the texture holds premultiplied colour, sample it straight
};

// Compiles and links one shading; unpremultiply: the texture holds premultiplied colour (a
// render target) and is sampled straight. Each variant is its own program with no branches,
// which software rasterisers run fastest. False with a log line naming the stage (vertex
// shader, fragment shader, link) and the driver's message.
bool buildProgram(const GlesApi& gl, Shade shade, bool unpremultiply, GlesProgram& out);

}  // namespace eng
