#include "engine/render/TriangleBatcher.h"

namespace eng {

void TriangleBatcher::add(const BatchKey& key, const Vertex* vertices, const Color4B* dark,
                          size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    if (_batches.empty() || !(_batches.back().key == key) ||
        _batches.back().vertexCount + vertexCount > kMaxBatchVertices) {
        Batch b;
        b.key = key;
        b.firstVertex = static_cast<uint32_t>(_vertices.size());
        b.firstIndex = static_cast<uint32_t>(_indices.size());
        _batches.push_back(b);
    }
    Batch& batch = _batches.back();
    const uint32_t base = batch.vertexCount;
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& in = vertices[i];
        const Color4B d = dark ? dark[i] : Color4B(0, 0, 0, 0);
        _vertices.push_back({in.position.x,
                             in.position.y,
                             {in.color.r, in.color.g, in.color.b, in.color.a},
                             in.u,
                             in.v,
                             {d.r, d.g, d.b, d.a}});
    }
    for (size_t i = 0; i < indexCount; ++i)
        _indices.push_back(static_cast<uint16_t>(base + indices[i]));
    batch.vertexCount += static_cast<uint32_t>(vertexCount);
    batch.indexCount += static_cast<uint32_t>(indexCount);
}

void TriangleBatcher::clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

}  // namespace eng
