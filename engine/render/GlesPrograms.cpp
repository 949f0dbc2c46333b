/*
 * Builds one shader program variant from two fixed GLSL sources and a few generated lines put in
 * front of them. buildProgram writes the slot count, shading and unpremultiply choice as #defines,
 * so the preprocessor settles them and no pixel pays for a test. SLOTS goes to both stages because
 * v_slot must be declared in both or in neither. A GL context must be current on the calling
 * thread throughout.
 */
#include "engine/render/GlesPrograms.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace eng {

namespace {

// The attributes arrive as normalised bytes, so slot 3 reads as 3/255 and the multiplication
// brings it back to about 3.0.
const char* const kVertexSource = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
attribute vec4 a_dark;
uniform vec4 u_projection;
varying vec4 v_color;
varying vec2 v_uv;
varying vec3 v_dark;
#if SLOTS > 1
varying float v_slot;
#endif
void main() {
#if SLOTS > 1
    v_slot = a_dark.a * 255.0;  // the dark colour's alpha carries the texture slot
#endif
    v_color = a_color;
    v_uv = a_uv;
    v_dark = a_dark.rgb;
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
}
)";

// The SHADE numbers are the values of enum Shade and must change with it. The last shading
// subtracts from t.a because premultiplied colour peaks at alpha: a half-transparent white texel
// is 0.5 throughout, so t.a - t.rgb adds no dark, where 1.0 - t.rgb would add half of it.
const char* const kFragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_uv;
varying vec3 v_dark;
#if SLOTS > 1
varying float v_slot;
#endif
void main() {
    vec4 t;
    SAMPLE
#if UNPREMULTIPLY
    if (t.a > 0.0) t.rgb /= t.a;
#endif
#if SHADE == 0
    gl_FragColor = v_color * t;
#elif SHADE == 1
    gl_FragColor = vec4(v_color.rgb * t.rgb + v_dark * (1.0 - t.rgb), v_color.a * t.a);
#else
    gl_FragColor = vec4(v_color.rgb * t.rgb + v_dark * (t.a - t.rgb), v_color.a * t.a);
#endif
}
)";

// Samplers u_texture0.. and the statement that sets t from the vertex's slot.
std::string samplingSource(int slots) {
    std::string decl, pick;
    for (int i = 0; i < slots; ++i) {
        const std::string n = std::to_string(i);
        decl += "uniform sampler2D u_texture" + n + ";\n";
        const std::string fetch = "t = texture2D(u_texture" + n + ", v_uv);";
        // With one slot v_slot is not declared, so the statement must not mention it.
        if (slots == 1) {
            pick = fetch;
        } else if (i + 1 < slots) {
            // Thresholds lie halfway between slots, as an interpolated v_slot may be slightly off
            // a whole number. Four slots test 0.5, 1.5 and 2.5, and the last is the plain else, so
            // t is set on every path.
            pick += (i ? " else if (v_slot < " : "if (v_slot < ") + n + ".5) " + fetch;
        } else {
            pick += " else " + fetch;
        }
    }
    // The whole chain stays on one line because a #define ends at the newline.
    return decl + "#define SAMPLE " + pick + "\n";
}

std::string infoLog(const GlesApi& gl, GLuint object, bool isProgram) {
    GLint length = 0;
    (isProgram ? gl.GetProgramiv : gl.GetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null, so 1 means an empty log.
    if (length <= 1) return "no message from the driver";
    std::vector<GLchar> text(static_cast<size_t>(length));
    (isProgram ? gl.GetProgramInfoLog : gl.GetShaderInfoLog)(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

GLuint compile(const GlesApi& gl, GLenum stage, const std::string& source) {
    const char* name = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    GLuint shader = gl.CreateShader(stage);
    if (!shader) {
        log("renderer: the %s shader could not be created (GL error 0x%x)", name, gl.GetError());
        return 0;
    }
    const GLchar* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log is read before the shader is deleted, since it goes with it.
        log("renderer: the %s shader did not compile: %s", name,
            infoLog(gl, shader, false).c_str());
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Writes to out only after a successful link, so a failed build leaves its id as it was. On
// success the new program stays in use.
bool buildProgram(const GlesApi& gl, Shade shade, bool unpremultiply, int slots, GlesProgram& out) {
    const std::string slotDefine = "#define SLOTS " + std::to_string(slots) + "\n";
    const std::string defines = slotDefine + "#define SHADE " +
                                std::to_string(static_cast<int>(shade)) +
                                "\n#define UNPREMULTIPLY " + (unpremultiply ? "1" : "0") + "\n";
    GLuint vs = compile(gl, GL_VERTEX_SHADER, slotDefine + kVertexSource);
    if (!vs) return false;
    GLuint fs = compile(gl, GL_FRAGMENT_SHADER, defines + samplingSource(slots) + kFragmentSource);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    // Locations take effect only at linking; fixing them lets all variants share one vertex
    // attribute setup.
    gl.BindAttribLocation(program, kAttrPosition, "a_position");
    gl.BindAttribLocation(program, kAttrColor, "a_color");
    gl.BindAttribLocation(program, kAttrUv, "a_uv");
    gl.BindAttribLocation(program, kAttrDark, "a_dark");
    gl.LinkProgram(program);
    gl.DeleteShader(vs);  // kept alive by the program until it goes
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("renderer: the shader program did not link: %s", infoLog(gl, program, true).c_str());
        gl.DeleteProgram(program);
        return false;
    }
    out.id = program;
    out.projection = gl.GetUniformLocation(program, "u_projection");
    // Uniform1i writes to the program in use. The sampler units are stored in the program, so
    // setting them once here is enough.
    gl.UseProgram(program);
    for (int i = 0; i < slots; ++i) {
        const std::string name = "u_texture" + std::to_string(i);
        gl.Uniform1i(gl.GetUniformLocation(program, name.c_str()), i);
    }
    return true;
}

}  // namespace eng
