#include "engine/render/TriangleBatcher.h"

#include <algorithm>

namespace eng {

void TriangleBatcher::setLimits(int slots, float multiTextureArea) {
    _slots = std::clamp(slots, 1, kMaxTextureSlots);
    _multiTextureArea = multiTextureArea;
}

int TriangleBatcher::slotFor(const Pending& p, GLuint texture, float area,
                             size_t vertexCount) const {
    if (p.vertices.size() + vertexCount > kMaxBatchVertices) return -1;
    int slot = 0;
    while (slot < p.textureCount && p.textures[slot] != texture)
        ++slot;
    const int count = slot < p.textureCount ? p.textureCount : p.textureCount + 1;
    if (count > _slots) return -1;
    if (count > 1 && p.area + area > _multiTextureArea) return -1;
    return slot;
}

void TriangleBatcher::add(const BatchKey& key, GLuint texture, const Vertex* vertices,
                          const Color4B* dark, size_t vertexCount, const uint16_t* indices,
                          size_t indexCount) {
    float minX = vertices[0].position.x, maxX = minX;
    float minY = vertices[0].position.y, maxY = minY;
    for (size_t i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, vertices[i].position.x),
        maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y),
        maxY = std::max(maxY, vertices[i].position.y);
    }
    const float area = (maxX - minX) * (maxY - minY);
    // The latest batch with this key that the draw can join without passing over anything
    // it covers. Touching edges do not overlap: no pixel centre lies in both.
    Pending* target = nullptr;
    int slot = 0;
    const size_t stop = _count > kLookBack ? _count - kLookBack : 0;
    for (size_t j = _count; j-- > stop;) {
        Pending& p = _pending[j];
        if (p.key == key && (slot = slotFor(p, texture, area, vertexCount)) >= 0) {
            target = &p;
            break;
        }
        if (p.minX < maxX && minX < p.maxX && p.minY < maxY && minY < p.maxY) break;
    }
    if (!target) {
        if (_count == _pending.size()) _pending.emplace_back();
        target = &_pending[_count++];
        target->key = key;
        target->textureCount = 0;
        target->area = 0;
        target->vertices.clear();
        target->indices.clear();
        target->minX = minX, target->minY = minY, target->maxX = maxX, target->maxY = maxY;
        slot = 0;
    } else {
        target->minX = std::min(target->minX, minX), target->minY = std::min(target->minY, minY);
        target->maxX = std::max(target->maxX, maxX), target->maxY = std::max(target->maxY, maxY);
    }
    if (slot == target->textureCount) target->textures[target->textureCount++] = texture;
    target->area += area;
    const auto base = static_cast<uint32_t>(target->vertices.size());
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& in = vertices[i];
        const Color4B d = dark ? dark[i] : Color4B(0, 0, 0, 0);
        target->vertices.push_back({in.position.x,
                                    in.position.y,
                                    {in.color.r, in.color.g, in.color.b, in.color.a},
                                    in.u,
                                    in.v,
                                    {d.r, d.g, d.b, static_cast<uint8_t>(slot)}});
    }
    for (size_t i = 0; i < indexCount; ++i)
        target->indices.push_back(static_cast<uint16_t>(base + indices[i]));
}

void TriangleBatcher::assemble() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    for (size_t j = 0; j < _count; ++j) {
        const Pending& p = _pending[j];
        Batch b;
        b.key = p.key;
        std::copy(p.textures, p.textures + p.textureCount, b.textures);
        b.textureCount = p.textureCount;
        b.firstVertex = static_cast<uint32_t>(_vertices.size());
        b.vertexCount = static_cast<uint32_t>(p.vertices.size());
        b.firstIndex = static_cast<uint32_t>(_indices.size());
        b.indexCount = static_cast<uint32_t>(p.indices.size());
        _vertices.insert(_vertices.end(), p.vertices.begin(), p.vertices.end());
        _indices.insert(_indices.end(), p.indices.begin(), p.indices.end());
        _batches.push_back(b);
    }
}

void TriangleBatcher::clear() {
    _count = 0;
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

}  // namespace eng
