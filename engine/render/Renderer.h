// What nodes draw through: batches of textured, coloured triangles in world coordinates
// (points, y up). The front-end tells the backend which world rectangle the frame shows
// (normally the director's win size from the origin); the backend maps it onto its pixels.
//
// Render targets: between beginRenderTarget and endRenderTarget every draw lands in a texture
// instead of the frame; endRenderTarget reads the pixels back into the texture, so a target can
// be saved or drawn like any other texture. Targets nest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

class Texture2D;

struct Vertex {
    Vec2 position;
    Color4B color;       // straight alpha; multiplied with the texture
    float u = 0, v = 0;  // 0..1, v = 0 at the top row of the texture
};

// Blend factors with the GL enum values content files use.
struct BlendFunc {
    static constexpr uint32_t ZERO = 0, ONE = 1, SRC_COLOR = 0x0300, ONE_MINUS_SRC_COLOR = 0x0301,
                              SRC_ALPHA = 0x0302, ONE_MINUS_SRC_ALPHA = 0x0303, DST_ALPHA = 0x0304,
                              ONE_MINUS_DST_ALPHA = 0x0305, DST_COLOR = 0x0306,
                              ONE_MINUS_DST_COLOR = 0x0307;
    uint32_t src = SRC_ALPHA;
    uint32_t dst = ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;

    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ALPHA_PREMULTIPLIED;      // ONE, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ADDITIVE;                 // SRC_ALPHA, ONE
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // texture may be null for solid colour. Indices address `vertices`, three per triangle.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount, BlendFunc blend) = 0;
    // Two-colour tint: the vertex colour lights the texel and `dark` (one per vertex, alpha
    // ignored) fills what the texel leaves unlit. For a texel t:
    //   straight alpha:    rgb = light·t.rgb + dark·(1 − t.rgb),   a = light.a·t.a
    //   premultiplied:     rgb = light·t.rgb + dark·(t.a − t.rgb), a = light.a·t.a
    // A backend that cannot tint with two colours draws the light colour alone, never black.
    virtual void drawTwoColorTriangles(Texture2D* texture, const Vertex* vertices,
                                       const Color4B* dark, size_t vertexCount,
                                       const uint16_t* indices, size_t indexCount, BlendFunc blend,
                                       bool premultipliedTexture) {
        (void)dark;
        (void)premultipliedTexture;
        drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    // The largest texture side the backend accepts, in pixels.
    virtual int getMaxTextureSize() const = 0;

    // ---- Frames ---------------------------------------------------------------------------
    // Starts a frame: the frame target is cleared to `clear`.
    virtual void beginFrame(const Color4B& clear) { (void)clear; }
    // Ends a frame (a window backend shows it here).
    virtual void endFrame() {}
    // The world rectangle (points, y up) that the frame shows across all its pixels.
    virtual void setWorldRect(const Rect& worldRect) { (void)worldRect; }

    // ---- Render targets -------------------------------------------------------------------
    virtual bool supportsRenderTargets() const { return false; }
    // Draws go into `target` (its pixel size), which shows `worldRect`. False when the backend
    // has no targets or the texture cannot be one; nothing is drawn until the matching end.
    virtual bool beginRenderTarget(Texture2D* target, const Rect& worldRect) {
        (void)target;
        (void)worldRect;
        return false;
    }
    // Fills the current target (or the frame) with one colour, alpha included.
    virtual void clear(const Color4B& color) { (void)color; }
    // Reads the target's pixels back into its texture and returns to the previous target.
    virtual void endRenderTarget() {}
};

// Draws nothing; counts what it was given. For tests and runs that never render.
class NullRenderer : public Renderer {
  public:
    void drawTriangles(Texture2D*, const Vertex*, size_t, const uint16_t*, size_t indexCount,
                       BlendFunc) override {
        ++drawCalls;
        triangles += indexCount / 3;
    }
    int getMaxTextureSize() const override { return 4096; }

    size_t drawCalls = 0;
    size_t triangles = 0;
};

}  // namespace eng
