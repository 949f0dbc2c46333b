#include "engine/render/TriangleBatcher.h"

#include <algorithm>

namespace eng {

namespace {
// A busy game frame: a few thousand vertices in some hundred draws (about 300 KB in all).
constexpr size_t kReservedVertices = 8192, kReservedDraws = 512, kReservedBatches = 64;
}  // namespace

TriangleBatcher::TriangleBatcher() {
    _pending.reserve(kReservedBatches);
    _batches.reserve(kReservedBatches);
    _draws.reserve(kReservedDraws);
    _staged.reserve(kReservedVertices);
    _vertices.reserve(kReservedVertices);
    _stagedIndices.reserve(kReservedVertices * 3 / 2);
    _indices.reserve(kReservedVertices * 3 / 2);
}

void TriangleBatcher::setLimits(int slots, float multiTextureArea) {
    _slots = std::clamp(slots, 1, kMaxTextureSlots);
    _multiTextureArea = multiTextureArea;
}

int TriangleBatcher::slotFor(const Pending& p, GLuint texture, float area,
                             size_t vertexCount) const {
    if (p.key.fill || p.vertexCount + vertexCount > kMaxBatchVertices) return -1;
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
    size_t target = _pending.size();
    int slot = 0;
    const size_t stop = _pending.size() > kLookBack ? _pending.size() - kLookBack : 0;
    for (size_t j = _pending.size(); j-- > stop;) {
        const Pending& p = _pending[j];
        if (p.key == key && (slot = slotFor(p, texture, area, vertexCount)) >= 0) {
            target = j;
            break;
        }
        if (p.minX < maxX && minX < p.maxX && p.minY < maxY && minY < p.maxY) break;
    }
    if (target == _pending.size()) {
        Pending& fresh = _pending.emplace_back();
        fresh.key = key;
        fresh.minX = minX, fresh.minY = minY, fresh.maxX = maxX, fresh.maxY = maxY;
        slot = 0;
    }
    Pending& p = _pending[target];
    p.minX = std::min(p.minX, minX), p.minY = std::min(p.minY, minY);
    p.maxX = std::max(p.maxX, maxX), p.maxY = std::max(p.maxY, maxY);
    if (slot == p.textureCount) p.textures[p.textureCount++] = texture;
    p.area += area;
    p.vertexCount += static_cast<uint32_t>(vertexCount);
    p.indexCount += static_cast<uint32_t>(indexCount);
    _draws.push_back({static_cast<uint32_t>(target), static_cast<uint32_t>(_staged.size()),
                      static_cast<uint32_t>(vertexCount),
                      static_cast<uint32_t>(_stagedIndices.size()),
                      static_cast<uint32_t>(indexCount)});
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& in = vertices[i];
        const Color4B d = dark ? dark[i] : Color4B(0, 0, 0, 0);
        _staged.push_back({in.position.x,
                           in.position.y,
                           {in.color.r, in.color.g, in.color.b, in.color.a},
                           in.u,
                           in.v,
                           {d.r, d.g, d.b, static_cast<uint8_t>(slot)}});
    }
    _stagedIndices.insert(_stagedIndices.end(), indices, indices + indexCount);
}

void TriangleBatcher::assemble() {
    _batches.clear();
    // The laid-out arrays grow with the staged ones, so a pass no larger than the largest seen
    // allocates nothing, even when its draws split into more batches.
    _batches.reserve(_pending.capacity());
    _vertices.reserve(_staged.capacity());
    _indices.reserve(_stagedIndices.capacity());
    uint32_t vertexTotal = 0, indexTotal = 0;
    for (const Pending& p : _pending) {
        Batch& b = _batches.emplace_back();
        b.key = p.key;
        std::copy(p.textures, p.textures + p.textureCount, b.textures);
        b.textureCount = p.textureCount;
        b.firstVertex = vertexTotal;
        b.firstIndex = indexTotal;
        b.minX = p.minX, b.minY = p.minY, b.maxX = p.maxX, b.maxY = p.maxY;
        vertexTotal += p.vertexCount;
        indexTotal += p.indexCount;
    }
    _vertices.resize(vertexTotal);
    _indices.resize(indexTotal);
    // Each draw goes to the end of its batch so far; vertexCount and indexCount count up.
    for (const StagedDraw& d : _draws) {
        Batch& b = _batches[d.batch];
        const uint32_t at = b.firstVertex + b.vertexCount;
        std::copy_n(_staged.begin() + d.firstVertex, d.vertexCount, _vertices.begin() + at);
        const auto base = static_cast<uint16_t>(b.vertexCount);
        uint16_t* out = _indices.data() + b.firstIndex + b.indexCount;
        const uint16_t* in = _stagedIndices.data() + d.firstIndex;
        for (uint32_t i = 0; i < d.indexCount; ++i)
            out[i] = static_cast<uint16_t>(base + in[i]);
        b.vertexCount += d.vertexCount;
        b.indexCount += d.indexCount;
    }
}

void TriangleBatcher::clear() {
    _pending.clear();
    _draws.clear();
    _staged.clear();
    _stagedIndices.clear();
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

}  // namespace eng
