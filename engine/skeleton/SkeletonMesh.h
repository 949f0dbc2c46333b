// The triangles a posed skeleton draws: world-space vertices with page UVs and tinted
// colours (and a dark colour for two-colour slots), clipped by clipping attachments, grouped
// into batches of one texture, blend mode and tint kind in draw order. Buffers are
// sized once for the largest pose the skeleton data allows, so building never allocates.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonClipping.h"

namespace eng {

class Atlas;
class Skeleton;
class SkeletonData;
struct Attachment;
struct Slot;
class Texture2D;

struct SkeletonBatch {
    Texture2D* texture = nullptr;  // null: untextured (atlas page without an image)
    BlendFunc blend;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;  // indices count from firstVertex
    bool twoColor = false;                    // drawn with the dark colours
    bool premultiplied = false;               // the page's colours are premultiplied by alpha
};

class SkeletonMesh {
  public:
    // Sizes the buffers for every attachment any skin can put in each slot.
    void reserveFor(const SkeletonData& data);
    // Rebuilds from the skeleton's current world transforms. toWorld maps skeleton space to
    // the renderer's world; tint multiplies every colour (the node's displayed colour).
    void build(const Skeleton& skeleton, const AffineTransform& toWorld, Color4F tint);
    void draw(Renderer& renderer) const;

    const std::vector<Vertex>& getVertices() const { return _vertices; }

  private:
    void addAttachment(const Skeleton& skeleton, const Slot& slot, const Attachment& att,
                       const Atlas* atlas, const AffineTransform& toWorld, Color4F tint);

    std::vector<Vertex> _vertices;
    std::vector<Color4B> _dark;
    std::vector<uint16_t> _indices;
    SkeletonClipping _clipping;
    std::vector<SkeletonBatch> _batches;
    std::vector<float> _world;  // scratch: skeleton-space positions of one attachment
};

}  // namespace eng
