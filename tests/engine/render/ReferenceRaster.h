// A reference for golden-image tests: records what a scene asks a renderer to draw (while
// passing it on), then draws the same in plain floating point — pixel centres, bilinear
// sampling with clamped edges, blend functions as the formats define them, 8-bit storage
// after each blend — to compare with a backend's pixels. Pixels within a pixel of a triangle
// edge are left out of the comparison: rasterisers may round coverage there either way.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace reftest {

struct Image {
    int width = 0, height = 0;
    std::vector<float> rgba;    // as stored after blending (premultiplied where blended so)
    std::vector<uint8_t> edge;  // 1: near a triangle edge, not compared
    Image() = default;
    Image(int w, int h);
    float* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const float* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    // Straight 8-bit RGBA, as a backend reads its pixels back.
    std::vector<uint8_t> straightBytes() const;
};

// Passes every call on to `next` and keeps it for the reference.
class Recorder : public eng::Renderer {
  public:
    explicit Recorder(eng::Renderer& next) : _next(next) {}

    void drawTriangles(eng::Texture2D* texture, const eng::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, eng::BlendFunc blend) override;
    void drawTwoColorTriangles(eng::Texture2D* texture, const eng::Vertex* vertices,
                               const eng::Color4B* dark, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount, eng::BlendFunc blend,
                               bool premultipliedTexture) override;
    int getMaxTextureSize() const override { return _next.getMaxTextureSize(); }
    void beginFrame(const eng::Color4B& clear) override;
    void endFrame() override { _next.endFrame(); }
    void setWorldRect(const eng::Rect& r) override;
    bool supportsRenderTargets() const override { return _next.supportsRenderTargets(); }
    bool beginRenderTarget(eng::Texture2D* target, const eng::Rect& worldRect) override;
    void clear(const eng::Color4B& color) override;
    void endRenderTarget() override;

    // Draws everything recorded into a frame of width x height pixels.
    Image reference(int width, int height);

  private:
    enum class Kind { Draw, BeginTarget, EndTarget, Clear };
    struct Op {
        Kind kind = Kind::Draw;
        eng::Texture2D* texture = nullptr;
        std::vector<uint8_t> pixels;  // the texture as it was drawn (straight RGBA)
        int texW = 0, texH = 0;
        std::vector<eng::Vertex> vertices;
        std::vector<eng::Color4B> dark;  // empty: one colour
        std::vector<uint16_t> indices;
        eng::BlendFunc blend;
        bool premultipliedTexture = false;
        eng::Rect world;
        eng::Color4B color;
    };
    void record(eng::Texture2D* texture, const eng::Vertex* vertices, const eng::Color4B* dark,
                size_t vertexCount, const uint16_t* indices, size_t indexCount,
                eng::BlendFunc blend, bool premultiplied);

    eng::Renderer& _next;
    eng::Rect _frameWorld;
    std::vector<Op> _ops;
};

// Per channel within `tolerance` (colour: scaled by 1 / alpha) on every pixel the reference does
// not mark as an edge; returns how many pixels differ and fills `firstBad` with a description of
// the first.
int countDifferences(const Image& want, const std::vector<uint8_t>& got, int tolerance,
                     std::string& firstBad, int* compared = nullptr);

}  // namespace reftest
