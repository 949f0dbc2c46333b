// Collects a pass of triangles into batches that share blend and shading, so each batch is one
// draw. A batch samples up to a few textures (each vertex names its slot), so sprites from
// different sheets drawn in turn still share a draw. A draw joins the latest batch with its
// key even past batches it cannot join, as long as it overlaps none of them on screen: drawing
// it earlier then changes no pixel. Draws are staged in the order they come, in storage shared
// by all batches and kept between passes: once a pass as large as the frame's has been seen, a
// frame allocates nothing, however its draws fall into batches.
//
// A batch of several textures costs more per pixel on a software rasteriser (it runs the
// sampling of every slot its program has), so only batches covering little of the target take
// a second texture: full-screen layers keep their cheap one-texture draw.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/GlesPrograms.h"
#include "engine/render/Renderer.h"

namespace eng {

struct GpuVertex {
    float x, y;
    uint8_t color[4];
    float u, v;
    uint8_t dark[4];  // alpha: the batch's texture slot
};
static_assert(sizeof(GpuVertex) == 24);

struct BatchKey {
    BlendFunc blend;
    Shade shade = Shade::Tinted;
    bool unpremultiply = false;
    bool fill = false;  // one opaque rectangle of one colour on whole pixels, cleared into place
    bool operator==(const BatchKey&) const = default;
};

struct Batch {
    BatchKey key;
    GLuint textures[kMaxTextureSlots] = {};  // by slot
    int textureCount = 0;
    uint32_t firstVertex = 0, vertexCount = 0;  // indices count from firstVertex
    uint32_t firstIndex = 0, indexCount = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // what it covers, in world points
};

class TriangleBatcher {
  public:
    // One batch addresses at most this many vertices (16-bit indices).
    static constexpr uint32_t kMaxBatchVertices = 65536;
    // How many batches back a draw may move; bounds the search per draw.
    static constexpr size_t kLookBack = 32;

    // slots: textures one batch may sample (1..kMaxTextureSlots); multiTextureArea: how much
    // a batch of more than one texture may cover, in world points squared (summed over its
    // draws' bounds). Kept until changed.
    void setLimits(int slots, float multiTextureArea);
    // Reserves room for a busy frame, so the first frames of a game do not grow it.
    TriangleBatcher();
    // dark may be null (no second colour). Indices must address `vertices`.
    void add(const BatchKey& key, GLuint texture, const Vertex* vertices, const Color4B* dark,
             size_t vertexCount, const uint16_t* indices, size_t indexCount);
    bool empty() const { return _pending.empty(); }
    void clear();

    // Lays the batches out in draw order in one vertex and one index array.
    void assemble();
    // After assemble.
    const std::vector<GpuVertex>& vertices() const { return _vertices; }
    const std::vector<uint16_t>& indices() const { return _indices; }
    const std::vector<Batch>& batches() const { return _batches; }

  private:
    struct Pending {
        BatchKey key;
        GLuint textures[kMaxTextureSlots] = {};
        int textureCount = 0;
        float area = 0;                                // its draws' bounds, summed
        float minX = 0, minY = 0, maxX = 0, maxY = 0;  // what it covers, in world points
        uint32_t vertexCount = 0, indexCount = 0;
    };
    struct StagedDraw {
        uint32_t batch;
        uint32_t firstVertex, vertexCount;  // in _staged
        uint32_t firstIndex, indexCount;    // in _stagedIndices, from the draw's first vertex
    };
    // The slot `texture` gets in `p` for a draw covering `area`; -1: it may not join.
    int slotFor(const Pending& p, GLuint texture, float area, size_t vertexCount) const;

    int _slots = 1;
    float _multiTextureArea = 0;
    std::vector<Pending> _pending;
    std::vector<StagedDraw> _draws;
    std::vector<GpuVertex> _staged;
    std::vector<uint16_t> _stagedIndices;
    std::vector<GpuVertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<Batch> _batches;
};

}  // namespace eng
