// Ear-cutting of the clip polygon and Sutherland-Hodgman clipping against its pieces.
#include "engine/skeleton/SkeletonClipping.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

float cross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

}  // namespace

void SkeletonClipping::begin(const float* polygon, int corners, int endSlot) {
    _active = true;
    _endSlot = endSlot;
    _pieces.clear();
    if (corners < 3) return;
    _work.assign(polygon, polygon + corners * 2);
    double area = 0;
    for (int i = 0; i < corners; ++i) {
        int j = (i + 1) % corners;
        area += static_cast<double>(_work[i * 2]) * _work[j * 2 + 1] -
                static_cast<double>(_work[j * 2]) * _work[i * 2 + 1];
    }
    if (!(std::fabs(area) > 1e-9)) return;  // nothing inside: everything is clipped away
    _ring.resize(static_cast<size_t>(corners));
    for (int i = 0; i < corners; ++i)
        _ring[i] = area > 0 ? i : corners - 1 - i;  // counter-clockwise
    auto px = [&](int k) { return _work[_ring[k] * 2]; };
    auto py = [&](int k) { return _work[_ring[k] * 2 + 1]; };
    // Cut ears until a triangle is left. A corner whose triangle holds no other corner is an
    // ear; a damaged (self-crossing) polygon may have none, then the flattest convex corner
    // is cut so the loop always ends.
    while (_ring.size() > 3) {
        int n = static_cast<int>(_ring.size()), ear = -1, fallback = -1;
        for (int i = 0; i < n && ear < 0; ++i) {
            int a = (i + n - 1) % n, b = i, c = (i + 1) % n;
            float turn = cross(px(a), py(a), px(b), py(b), px(c), py(c));
            if (turn <= 0) continue;
            if (fallback < 0) fallback = i;
            bool empty = true;
            for (int k = 0; k < n && empty; ++k) {
                if (k == a || k == b || k == c) continue;
                empty = !(cross(px(a), py(a), px(b), py(b), px(k), py(k)) >= 0 &&
                          cross(px(b), py(b), px(c), py(c), px(k), py(k)) >= 0 &&
                          cross(px(c), py(c), px(a), py(a), px(k), py(k)) >= 0);
            }
            if (empty) ear = i;
        }
        if (ear < 0) ear = fallback >= 0 ? fallback : 0;
        int a = (ear + n - 1) % n, c = (ear + 1) % n;
        if (cross(px(a), py(a), px(ear), py(ear), px(c), py(c)) > 0)
            _pieces.insert(_pieces.end(), {px(a), py(a), px(ear), py(ear), px(c), py(c)});
        _ring.erase(_ring.begin() + ear);
    }
    if (cross(px(0), py(0), px(1), py(1), px(2), py(2)) > 0)
        _pieces.insert(_pieces.end(), {px(0), py(0), px(1), py(1), px(2), py(2)});
}

void SkeletonClipping::clip(const float* positions, const float* uvs, const uint16_t* triangles,
                            size_t indexCount) {
    _positions.clear();
    _uvs.clear();
    _triangles.clear();
    for (size_t t = 0; t + 2 < indexCount; t += 3) {
        Point corners[3];
        for (int k = 0; k < 3; ++k) {
            int i = triangles[t + k];
            corners[k] = {positions[i * 2], positions[i * 2 + 1], uvs[i * 2], uvs[i * 2 + 1]};
        }
        clipTriangle(corners);
    }
}

void SkeletonClipping::clipTriangle(const Point* corners) {
    for (size_t piece = 0; piece + 5 < _pieces.size(); piece += 6) {
        const float* e = _pieces.data() + piece;
        _in.assign(corners, corners + 3);
        for (int edge = 0; edge < 3 && !_in.empty(); ++edge) {
            float ax = e[edge * 2], ay = e[edge * 2 + 1];
            float bx = e[(edge + 1) % 3 * 2], by = e[(edge + 1) % 3 * 2 + 1];
            _out.clear();
            for (size_t i = 0; i < _in.size(); ++i) {
                const Point& p = _in[i];
                const Point& q = _in[(i + 1) % _in.size()];
                float sp = cross(ax, ay, bx, by, p.x, p.y), sq = cross(ax, ay, bx, by, q.x, q.y);
                if (sp >= 0) _out.push_back(p);
                if ((sp >= 0) != (sq >= 0)) {
                    float f = sp / (sp - sq);
                    _out.push_back({p.x + (q.x - p.x) * f, p.y + (q.y - p.y) * f,
                                    p.u + (q.u - p.u) * f, p.v + (q.v - p.v) * f});
                }
            }
            std::swap(_in, _out);
        }
        if (_in.size() < 3) continue;
        size_t base = _positions.size() / 2;
        if (base + _in.size() > 65535) return;  // indices are 16-bit
        for (const Point& p : _in) {
            _positions.insert(_positions.end(), {p.x, p.y});
            _uvs.insert(_uvs.end(), {p.u, p.v});
        }
        for (size_t i = 1; i + 1 < _in.size(); ++i) {
            _triangles.insert(_triangles.end(),
                              {static_cast<uint16_t>(base), static_cast<uint16_t>(base + i),
                               static_cast<uint16_t>(base + i + 1)});
        }
    }
}

}  // namespace eng
