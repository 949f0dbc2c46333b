#include "ReferenceRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/render/PixelOps.h"

namespace reftest {

using eng::BlendFunc;

Image::Image(int w, int h)
    : width(w),
      height(h),
      rgba(static_cast<size_t>(w) * h * 4, 0.0f),
      edge(static_cast<size_t>(w) * h, 0) {}

std::vector<uint8_t> Image::straightBytes() const {
    std::vector<uint8_t> out(rgba.size());
    for (size_t i = 0; i < rgba.size(); ++i)
        out[i] = static_cast<uint8_t>(std::lround(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f));
    eng::unpremultiplyInPlace(out.data(), out.size());
    return out;
}

void Recorder::record(eng::Texture2D* texture, const eng::Vertex* vertices,
                      const eng::Color4B* dark, size_t vertexCount, const uint16_t* indices,
                      size_t indexCount, BlendFunc blend, bool premultiplied) {
    Op op;
    op.kind = Kind::Draw;
    op.texture = texture;
    bool isTarget = false;
    for (const Op& o : _ops)
        isTarget |= o.kind == Kind::BeginTarget && o.texture == texture;
    if (texture && !isTarget) {
        if (const uint8_t* p = texture->getPixels()) {
            op.texW = texture->getPixelsWide();
            op.texH = texture->getPixelsHigh();
            op.pixels.assign(p, p + static_cast<size_t>(op.texW) * op.texH * 4);
        }
    }
    op.vertices.assign(vertices, vertices + vertexCount);
    if (dark) op.dark.assign(dark, dark + vertexCount);
    op.indices.assign(indices, indices + indexCount);
    op.blend = blend;
    op.premultipliedTexture = premultiplied;
    _ops.push_back(std::move(op));
}

void Recorder::drawTriangles(eng::Texture2D* texture, const eng::Vertex* vertices,
                             size_t vertexCount, const uint16_t* indices, size_t indexCount,
                             BlendFunc blend) {
    record(texture, vertices, nullptr, vertexCount, indices, indexCount, blend, false);
    _next.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
}

void Recorder::drawTwoColorTriangles(eng::Texture2D* texture, const eng::Vertex* vertices,
                                     const eng::Color4B* dark, size_t vertexCount,
                                     const uint16_t* indices, size_t indexCount, BlendFunc blend,
                                     bool premultipliedTexture) {
    record(texture, vertices, dark, vertexCount, indices, indexCount, blend, premultipliedTexture);
    _next.drawTwoColorTriangles(texture, vertices, dark, vertexCount, indices, indexCount, blend,
                                premultipliedTexture);
}

void Recorder::beginFrame(const eng::Color4B& clear) {
    _ops.clear();
    Op op;
    op.kind = Kind::Clear;
    op.color = clear;
    _ops.push_back(op);
    _next.beginFrame(clear);
}

void Recorder::setWorldRect(const eng::Rect& r) {
    _frameWorld = r;
    _next.setWorldRect(r);
}

bool Recorder::beginRenderTarget(eng::Texture2D* target, const eng::Rect& worldRect) {
    if (!_next.beginRenderTarget(target, worldRect)) return false;
    Op op;
    op.kind = Kind::BeginTarget;
    op.texture = target;
    op.world = worldRect;
    op.texW = target->getPixelsWide();
    op.texH = target->getPixelsHigh();
    _ops.push_back(op);
    return true;
}

void Recorder::clear(const eng::Color4B& color) {
    Op op;
    op.kind = Kind::Clear;
    op.color = color;
    _ops.push_back(op);
    _next.clear(color);
}

void Recorder::endRenderTarget() {
    Op op;
    op.kind = Kind::EndTarget;
    _ops.push_back(op);
    _next.endRenderTarget();
}

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

float quantize(float v) {
    return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

// A texture to sample: recorded straight bytes, or an image the reference drew into.
struct Source {
    const std::vector<uint8_t>* bytes = nullptr;
    const Image* image = nullptr;
    int w = 1, h = 1;
    Rgba texel(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        if (image) {
            const float* p = image->at(x, y);
            return {p[0], p[1], p[2], p[3]};
        }
        if (!bytes) return {1, 1, 1, 1};
        const uint8_t* p = &(*bytes)[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    bool nearEdge(int x, int y) const {
        if (!image) return false;
        for (int dy = 0; dy <= 1; ++dy)
            for (int dx = 0; dx <= 1; ++dx) {
                int cx = std::clamp(x + dx, 0, w - 1), cy = std::clamp(y + dy, 0, h - 1);
                if (image->edge[static_cast<size_t>(cy) * w + cx]) return true;
            }
        return false;
    }
    Rgba sample(float u, float v, bool& edge) const {
        float x = u * static_cast<float>(w) - 0.5f, y = v * static_cast<float>(h) - 0.5f;
        int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        Rgba a = texel(x0, y0), b = texel(x0 + 1, y0), c = texel(x0, y0 + 1),
             d = texel(x0 + 1, y0 + 1);
        auto mix = [&](float p, float q, float r, float s) {
            return (p * (1 - fx) + q * fx) * (1 - fy) + (r * (1 - fx) + s * fx) * fy;
        };
        Rgba t{mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
               mix(a.a, b.a, c.a, d.a)};
        edge |= nearEdge(x0, y0);
        if (image && t.a > 0) t.r /= t.a, t.g /= t.a, t.b /= t.a;  // drawn into: premultiplied
        return t;
    }
};

float factor(uint32_t f, float s, float sa, float d, float da) {
    switch (f) {
        case BlendFunc::ZERO:
            return 0;
        case BlendFunc::ONE:
            return 1;
        case BlendFunc::SRC_COLOR:
            return s;
        case BlendFunc::ONE_MINUS_SRC_COLOR:
            return 1 - s;
        case BlendFunc::SRC_ALPHA:
            return sa;
        case BlendFunc::ONE_MINUS_SRC_ALPHA:
            return 1 - sa;
        case BlendFunc::DST_ALPHA:
            return da;
        case BlendFunc::ONE_MINUS_DST_ALPHA:
            return 1 - da;
        case BlendFunc::DST_COLOR:
            return d;
        case BlendFunc::ONE_MINUS_DST_COLOR:
            return 1 - d;
        default:
            return 0;
    }
}

void blend(float* dst, const Rgba& s, BlendFunc b) {
    const float sc[3] = {s.r, s.g, s.b};
    float out[4];
    for (int c = 0; c < 3; ++c) {
        out[c] = sc[c] * factor(b.src, sc[c], s.a, dst[c], dst[3]) +
                 dst[c] * factor(b.dst, sc[c], s.a, dst[c], dst[3]);
    }
    bool copy = b.src == BlendFunc::ONE && b.dst == BlendFunc::ZERO;
    out[3] = copy ? s.a : s.a + dst[3] * (1 - s.a);
    for (int c = 0; c < 4; ++c)
        dst[c] = quantize(out[c]);
}

struct Level {
    Image* image;
    eng::Rect world;
};

}  // namespace

Image Recorder::reference(int width, int height) {
    Image frame(width, height);
    std::map<eng::Texture2D*, Image> targets;
    std::vector<Level> levels{{&frame, _frameWorld}};
    for (const Op& op : _ops) {
        if (op.kind == Kind::Clear) {
            Image& im = *levels.back().image;
            const float c[4] = {op.color.r / 255.0f, op.color.g / 255.0f, op.color.b / 255.0f,
                                op.color.a / 255.0f};
            for (size_t i = 0; i < im.rgba.size(); ++i)
                im.rgba[i] = c[i % 4];
            std::fill(im.edge.begin(), im.edge.end(), 0);
            continue;
        }
        if (op.kind == Kind::BeginTarget) {
            auto [it, fresh] = targets.try_emplace(op.texture, op.texW, op.texH);
            levels.push_back({&it->second, op.world});
            continue;
        }
        if (op.kind == Kind::EndTarget) {
            levels.pop_back();
            continue;
        }
        Image& im = *levels.back().image;
        const eng::Rect& world = levels.back().world;
        Source src;
        if (op.texture) {
            auto t = targets.find(op.texture);
            if (t != targets.end()) {
                src.image = &t->second;
                src.w = t->second.width;
                src.h = t->second.height;
            } else {
                if (op.pixels.empty()) continue;  // the backend draws nothing either
                src.bytes = &op.pixels;
                src.w = op.texW;
                src.h = op.texH;
            }
        }
        const float sx = static_cast<float>(im.width) / world.size.width;
        const float sy = static_cast<float>(im.height) / world.size.height;
        for (size_t t = 0; t + 2 < op.indices.size(); t += 3) {
            const eng::Vertex* v[3];
            float px[3], py[3];
            for (int k = 0; k < 3; ++k) {
                v[k] = &op.vertices[op.indices[t + k]];
                px[k] = (v[k]->position.x - world.origin.x) * sx;
                py[k] = static_cast<float>(im.height) - (v[k]->position.y - world.origin.y) * sy;
            }
            float area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
            if (std::fabs(area) < 1e-6f) continue;
            int x0 = std::max(0, static_cast<int>(std::floor(std::min({px[0], px[1], px[2]}))) - 1);
            int x1 = std::min(im.width - 1,
                              static_cast<int>(std::ceil(std::max({px[0], px[1], px[2]}))) + 1);
            int y0 = std::max(0, static_cast<int>(std::floor(std::min({py[0], py[1], py[2]}))) - 1);
            int y1 = std::min(im.height - 1,
                              static_cast<int>(std::ceil(std::max({py[0], py[1], py[2]}))) + 1);
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                    float w[3];
                    float nearest = 1e9f;
                    for (int k = 0; k < 3; ++k) {
                        int a = (k + 1) % 3, b = (k + 2) % 3;
                        float e = (px[b] - px[a]) * (cy - py[a]) - (py[b] - py[a]) * (cx - px[a]);
                        w[k] = e / area;
                        float len = std::hypot(px[b] - px[a], py[b] - py[a]);
                        nearest = std::min(nearest, std::fabs(e) / len);
                    }
                    bool inside = w[0] >= 0 && w[1] >= 0 && w[2] >= 0;
                    if (nearest < 0.75f) {
                        im.edge[static_cast<size_t>(y) * im.width + x] = 1;
                    }
                    if (!inside) continue;
                    auto lerp = [&](float a, float b, float c) {
                        return w[0] * a + w[1] * b + w[2] * c;
                    };
                    float u = lerp(v[0]->u, v[1]->u, v[2]->u);
                    float vv = lerp(v[0]->v, v[1]->v, v[2]->v);
                    Rgba light{lerp(v[0]->color.r, v[1]->color.r, v[2]->color.r) / 255.0f,
                               lerp(v[0]->color.g, v[1]->color.g, v[2]->color.g) / 255.0f,
                               lerp(v[0]->color.b, v[1]->color.b, v[2]->color.b) / 255.0f,
                               lerp(v[0]->color.a, v[1]->color.a, v[2]->color.a) / 255.0f};
                    bool edge = false;
                    Rgba tex = src.sample(u, vv, edge);
                    if (edge) im.edge[static_cast<size_t>(y) * im.width + x] = 1;
                    Rgba s;
                    if (op.dark.empty()) {
                        s = {light.r * tex.r, light.g * tex.g, light.b * tex.b, light.a * tex.a};
                    } else {
                        const eng::Color4B *d0 = &op.dark[op.indices[t]],
                                           *d1 = &op.dark[op.indices[t + 1]],
                                           *d2 = &op.dark[op.indices[t + 2]];
                        float dr = lerp(d0->r, d1->r, d2->r) / 255.0f;
                        float dg = lerp(d0->g, d1->g, d2->g) / 255.0f;
                        float db = lerp(d0->b, d1->b, d2->b) / 255.0f;
                        float k = op.premultipliedTexture ? tex.a : 1.0f;
                        s = {light.r * tex.r + dr * (k - tex.r), light.g * tex.g + dg * (k - tex.g),
                             light.b * tex.b + db * (k - tex.b), light.a * tex.a};
                    }
                    s = {std::clamp(s.r, 0.0f, 1.0f), std::clamp(s.g, 0.0f, 1.0f),
                         std::clamp(s.b, 0.0f, 1.0f), std::clamp(s.a, 0.0f, 1.0f)};
                    blend(im.at(x, y), s, op.blend);
                }
            }
        }
    }
    return frame;
}

int countDifferences(const Image& want, const std::vector<uint8_t>& got, int tolerance,
                     std::string& firstBad, int* compared) {
    std::vector<uint8_t> expected = want.straightBytes();
    int bad = 0, seen = 0;
    for (int y = 0; y < want.height; ++y) {
        for (int x = 0; x < want.width; ++x) {
            size_t p = static_cast<size_t>(y) * want.width + x;
            if (want.edge[p]) continue;
            ++seen;
            // Colour read back straight from a translucent pixel carries the stored rounding
            // magnified by 1 / alpha.
            int a = std::max<int>(1, expected[p * 4 + 3]);
            int colourTolerance = std::min(255, tolerance * 255 / a);
            bool ok = std::abs(int(expected[p * 4 + 3]) - int(got[p * 4 + 3])) <= tolerance;
            for (int c = 0; c < 3; ++c)
                ok &= std::abs(int(expected[p * 4 + c]) - int(got[p * 4 + c])) <= colourTolerance;
            if (ok) continue;
            if (bad++ == 0) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "at %d,%d want (%d,%d,%d,%d) got (%d,%d,%d,%d)", x,
                              y, expected[p * 4], expected[p * 4 + 1], expected[p * 4 + 2],
                              expected[p * 4 + 3], got[p * 4], got[p * 4 + 1], got[p * 4 + 2],
                              got[p * 4 + 3]);
                firstBad = buf;
            }
        }
    }
    if (compared) *compared = seen;
    return bad;
}

}  // namespace reftest
