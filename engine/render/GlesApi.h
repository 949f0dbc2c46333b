// The OpenGL ES entry points the renderer uses, loaded through the context's own lookup
// (eglGetProcAddress, SDL_GL_GetProcAddress), so nothing links against a GL library and a
// machine without one still starts (and draws in software). Everything used is in ES 2.0
// except the optional reset query and framebuffer invalidation.
#pragma once

#include <GLES2/gl2.h>

#include <string>

namespace eng {

#define ENG_GLES_FUNCTIONS(X)                                                              \
    X(GetString, const GLubyte*, (GLenum))                                                 \
    X(GetIntegerv, void, (GLenum, GLint*))                                                 \
    X(GetError, GLenum, (void))                                                            \
    X(CreateShader, GLuint, (GLenum))                                                      \
    X(ShaderSource, void, (GLuint, GLsizei, const GLchar* const*, const GLint*))           \
    X(CompileShader, void, (GLuint))                                                       \
    X(GetShaderiv, void, (GLuint, GLenum, GLint*))                                         \
    X(GetShaderInfoLog, void, (GLuint, GLsizei, GLsizei*, GLchar*))                        \
    X(DeleteShader, void, (GLuint))                                                        \
    X(CreateProgram, GLuint, (void))                                                       \
    X(AttachShader, void, (GLuint, GLuint))                                                \
    X(BindAttribLocation, void, (GLuint, GLuint, const GLchar*))                           \
    X(LinkProgram, void, (GLuint))                                                         \
    X(GetProgramiv, void, (GLuint, GLenum, GLint*))                                        \
    X(GetProgramInfoLog, void, (GLuint, GLsizei, GLsizei*, GLchar*))                       \
    X(DeleteProgram, void, (GLuint))                                                       \
    X(UseProgram, void, (GLuint))                                                          \
    X(GetUniformLocation, GLint, (GLuint, const GLchar*))                                  \
    X(Uniform1i, void, (GLint, GLint))                                                     \
    X(Uniform1f, void, (GLint, GLfloat))                                                   \
    X(Uniform4f, void, (GLint, GLfloat, GLfloat, GLfloat, GLfloat))                        \
    X(GenBuffers, void, (GLsizei, GLuint*))                                                \
    X(DeleteBuffers, void, (GLsizei, const GLuint*))                                       \
    X(BindBuffer, void, (GLenum, GLuint))                                                  \
    X(BufferData, void, (GLenum, GLsizeiptr, const void*, GLenum))                         \
    X(EnableVertexAttribArray, void, (GLuint))                                             \
    X(VertexAttribPointer, void, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*)) \
    X(GenTextures, void, (GLsizei, GLuint*))                                               \
    X(DeleteTextures, void, (GLsizei, const GLuint*))                                      \
    X(BindTexture, void, (GLenum, GLuint))                                                 \
    X(ActiveTexture, void, (GLenum))                                                       \
    X(TexImage2D, void,                                                                    \
      (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))        \
    X(TexSubImage2D, void,                                                                 \
      (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*))        \
    X(TexParameteri, void, (GLenum, GLenum, GLint))                                        \
    X(PixelStorei, void, (GLenum, GLint))                                                  \
    X(GenFramebuffers, void, (GLsizei, GLuint*))                                           \
    X(DeleteFramebuffers, void, (GLsizei, const GLuint*))                                  \
    X(BindFramebuffer, void, (GLenum, GLuint))                                             \
    X(FramebufferTexture2D, void, (GLenum, GLenum, GLenum, GLuint, GLint))                 \
    X(CheckFramebufferStatus, GLenum, (GLenum))                                            \
    X(Viewport, void, (GLint, GLint, GLsizei, GLsizei))                                    \
    X(Scissor, void, (GLint, GLint, GLsizei, GLsizei))                                     \
    X(ClearColor, void, (GLfloat, GLfloat, GLfloat, GLfloat))                              \
    X(Clear, void, (GLbitfield))                                                           \
    X(Enable, void, (GLenum))                                                              \
    X(Disable, void, (GLenum))                                                             \
    X(BlendFuncSeparate, void, (GLenum, GLenum, GLenum, GLenum))                           \
    X(BlendEquation, void, (GLenum))                                                       \
    X(DrawElements, void, (GLenum, GLsizei, GLenum, const void*))                          \
    X(ReadPixels, void, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))           \
    X(Flush, void, (void))                                                                 \
    X(Finish, void, (void))

// A table of GL function pointers that is ready for use only once load has returned true. After a
// false return the entries before the missing one are filled and the later ones are untouched, so
// the table must not be used. The two optional pointers can be null even after success and need a
// test before each call. The table holds no context: its functions act on the one current on the
// calling thread. Lookup is a plain function pointer, so any state it needs travels through
// `user`, where GlesContext::loadApi passes itself.
struct GlesApi {
// Turns a row into a pointer member that starts null; the Clear row becomes void(GL_APIENTRY*
// Clear)(GLbitfield) = nullptr. The parentheses around a row's parameters keep their commas from
// splitting the macro argument, and they then serve as the parameter list itself. GL_APIENTRY
// stands for the platform's calling convention and has to agree with the cast in load.
#define ENG_GLES_MEMBER(name, ret, args) ret(GL_APIENTRY* name) args = nullptr;
    // Members are declared in row order, which is also the order in which load looks them up, so
    // the name it reports is the first missing row. The helper macro is dropped right afterwards
    // to keep it out of the including files, while the list itself stays defined because load
    // expands it again.
    ENG_GLES_FUNCTIONS(ENG_GLES_MEMBER)
#undef ENG_GLES_MEMBER
    // glGetGraphicsResetStatus (ES 3.2) or its EXT/KHR form; null when the driver has none.
    GLenum(GL_APIENTRY* GetGraphicsResetStatus)(void) = nullptr;
    // glInvalidateFramebuffer (ES 3.0); null when the driver has none.
    void(GL_APIENTRY* InvalidateFramebuffer)(GLenum, GLsizei, const GLenum*) = nullptr;

    using Lookup = void* (*)(const char* name, void* user);
    // Fills every entry through `lookup`; false with the first missing name in `missing`.
    bool load(Lookup lookup, void* user, std::string& missing);
};

}  // namespace eng
