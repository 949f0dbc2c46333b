// Clipping of drawn triangles by a clipping attachment's polygon. The polygon (any simple
// one, either winding) is cut into triangles once per frame; each drawn triangle is then
// clipped against each of them, so concave polygons clip exactly. Texture coordinates are
// carried along each cut edge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class SkeletonClipping {
  public:
    // Starts clipping by `polygon` (x, y per corner, skeleton space) until the slot
    // `endSlot` has drawn (-1: to the end). A polygon with no area clips everything away.
    void begin(const float* polygon, int corners, int endSlot);
    void end() { _active = false; }
    bool isActive() const { return _active; }
    int getEndSlot() const { return _endSlot; }

    // Clips indexed triangles; the result replaces the previous one.
    void clip(const float* positions, const float* uvs, const uint16_t* triangles,
              size_t indexCount);
    const std::vector<float>& getPositions() const { return _positions; }  // x, y
    const std::vector<float>& getUVs() const { return _uvs; }
    const std::vector<uint16_t>& getTriangles() const { return _triangles; }

  private:
    struct Point {
        float x, y, u, v;
    };
    void clipTriangle(const Point* corners);

    bool _active = false;
    int _endSlot = -1;
    std::vector<float> _pieces;  // counter-clockwise triangles of the polygon, 6 floats each
    std::vector<float> _work;    // polygon corners being cut: x, y
    std::vector<int> _ring;
    std::vector<Point> _in, _out;
    std::vector<float> _positions, _uvs;
    std::vector<uint16_t> _triangles;
};

}  // namespace eng
