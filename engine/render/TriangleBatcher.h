// Collects a pass of triangles into batches that share texture, blend and shading, so each
// batch is one draw. A draw joins the latest batch with its key even past batches of other
// keys, as long as it overlaps none of them on screen: drawing it earlier then changes no
// pixel. Storage is kept between passes, so a steady frame allocates nothing.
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
    uint8_t dark[4];
};
static_assert(sizeof(GpuVertex) == 24);

struct BatchKey {
    GLuint texture = 0;
    BlendFunc blend;
    Shade shade = Shade::Tinted;
    bool unpremultiply = false;
    bool operator==(const BatchKey&) const = default;
};

struct Batch {
    BatchKey key;
    uint32_t firstVertex = 0, vertexCount = 0;  // indices count from firstVertex
    uint32_t firstIndex = 0, indexCount = 0;
};

class TriangleBatcher {
  public:
    // One batch addresses at most this many vertices (16-bit indices).
    static constexpr uint32_t kMaxBatchVertices = 65536;
    // How many batches back a draw may move; bounds the search per draw.
    static constexpr size_t kLookBack = 32;

    // dark may be null (no second colour). Indices must address `vertices`.
    void add(const BatchKey& key, const Vertex* vertices, const Color4B* dark, size_t vertexCount,
             const uint16_t* indices, size_t indexCount);
    bool empty() const { return _count == 0; }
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
        float minX = 0, minY = 0, maxX = 0, maxY = 0;  // what it covers, in world points
        std::vector<GpuVertex> vertices;
        std::vector<uint16_t> indices;
    };
    std::vector<Pending> _pending;  // [0, _count) in use; the rest keep their storage
    size_t _count = 0;
    std::vector<GpuVertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<Batch> _batches;
};

}  // namespace eng
