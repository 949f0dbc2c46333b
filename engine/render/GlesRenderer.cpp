#include "engine/render/GlesRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/PixelOps.h"

namespace eng {

namespace {

constexpr GLenum kContextLost = 0x0507;  // GL_CONTEXT_LOST (ES 3.2)
GlesRenderer* gCurrent = nullptr;        // whose context is current on this thread
// How much of a target a batch of several textures may cover: enough for the sprites a
// frame is made of, not for the layers that fill it.
constexpr float kMultiTextureShare = 0.125f;
// How much of a target a colour rectangle covers before it is cleared into place rather than
// drawn: small ones batch with the draws around them.
constexpr float kFillShare = 0.0625f;
// How many of a pass's last fills trim what is drawn under them: the few large layers.
constexpr size_t kMaxCovers = 8;

// Colour follows the blend function exactly. Alpha accumulates coverage ("over"), so the frame
// stays opaque and a target's alpha tells how much was drawn there; only a plain copy
// (ONE, ZERO) replaces alpha too.
// (ONE, ZERO) is drawn with blending off: the same pixels, without reading what was there.
constexpr BlendFunc kCopy{BlendFunc::ONE, BlendFunc::ZERO};
void applyBlend(const GlesApi& gl, BlendFunc b) {
    if (b == kCopy) {
        gl.Disable(GL_BLEND);
    } else {
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(b.src, b.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Alpha blending of a fully opaque source leaves the source: such draws skip blending (about
// 40 % of a software rasteriser's cost per pixel).
bool coversOpaquely(BlendFunc b, const Vertex* vertices, size_t count) {
    if (!(b == BlendFunc::ALPHA_NON_PREMULTIPLIED) && !(b == BlendFunc::ALPHA_PREMULTIPLIED)) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (vertices[i].color.a != 255) return false;
    }
    return true;
}

bool allOpaque(const uint8_t* rgba, size_t texels) {
    for (size_t i = 0; i < texels; ++i) {
        if (rgba[i * 4 + 3] != 255) return false;
    }
    return true;
}

bool oneColor(const Vertex* vertices, size_t count) {
    for (size_t i = 1; i < count; ++i) {
        if (!(vertices[i].color == vertices[0].color)) return false;
    }
    return true;
}

// True (with the rectangle) when the triangles are the two halves of one axis-aligned
// rectangle: every pixel centre inside it lies in exactly one of them. Anything else (turned,
// more triangles, a rectangle's corners joined the wrong way) answers false.
bool rectangleOf(const Vertex* v, const uint16_t* idx, size_t indexCount, Rect& out) {
    if (indexCount != 6) return false;
    float minX = v[idx[0]].position.x, maxX = minX, minY = v[idx[0]].position.y, maxY = minY;
    for (size_t i = 1; i < 6; ++i) {
        const Vec2& p = v[idx[i]].position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Corners as bits (1: right, 2: top); each triangle leaves one corner out, and the two
    // left out must be opposite for the triangles to share the diagonal between them.
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int k = 0; k < 3; ++k) {
            const Vec2& p = v[idx[t * 3 + k]].position;
            if ((p.x != minX && p.x != maxX) || (p.y != minY && p.y != maxY)) return false;
            seen |= 1 << ((p.x == maxX ? 1 : 0) | (p.y == maxY ? 2 : 0));
        }
        if (__builtin_popcount(static_cast<unsigned>(seen)) != 3) return false;
        missing[t] = __builtin_ctz(static_cast<unsigned>(~seen & 0xf));
    }
    if ((missing[0] ^ missing[1]) != 3) return false;
    out = Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}

// True when the triangles are one axis-aligned rectangle that holds `world`.
bool coversRect(const Vertex* v, const uint16_t* idx, size_t indexCount, const Rect& world) {
    Rect r;
    return rectangleOf(v, idx, indexCount, r) && r.getMinX() <= world.getMinX() &&
           r.getMaxX() >= world.getMaxX() && r.getMinY() <= world.getMinY() &&
           r.getMaxY() >= world.getMaxY();
}

// True when no triangle can reach a pixel of `world`: every corner lies beyond the same edge
// (a triangle that touches an edge from outside covers no pixel centre within).
bool whollyOutside(const Vertex* v, size_t count, const Rect& world) {
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (size_t i = 1; i < count; ++i) {
        const Vec2& p = v[i].position;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return maxX <= world.getMinX() || minX >= world.getMaxX() || maxY <= world.getMinY() ||
           minY >= world.getMaxY();
}

bool knownFactor(uint32_t f) {
    return f == BlendFunc::ZERO || f == BlendFunc::ONE ||
           (f >= BlendFunc::SRC_COLOR && f <= BlendFunc::ONE_MINUS_DST_COLOR);
}

// Box-filters rgba (w x h) down by an integer factor until both sides fit `maxSide`.
void shrinkToFit(const uint8_t* rgba, int& w, int& h, int maxSide, std::vector<uint8_t>& out) {
    int f = 1;
    while ((w + f - 1) / f > maxSide || (h + f - 1) / f > maxSide)
        ++f;
    int nw = (w + f - 1) / f, nh = (h + f - 1) / f;
    out.assign(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4, 0);
    for (int y = 0; y < nh; ++y) {
        for (int x = 0; x < nw; ++x) {
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = y * f; sy < std::min(h, (y + 1) * f); ++sy) {
                for (int sx = x * f; sx < std::min(w, (x + 1) * f); ++sx) {
                    const uint8_t* p = rgba + (static_cast<size_t>(sy) * w + sx) * 4;
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                    ++n;
                }
            }
            uint8_t* o = &out[(static_cast<size_t>(y) * nw + x) * 4];
            for (int c = 0; c < 4; ++c)
                o[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
        }
    }
    w = nw;
    h = nh;
}

}  // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::create(std::unique_ptr<GlesContext> context, int width,
                                                   int height, const GlesApi* api) {
    if (!context) return nullptr;
    if (width <= 0 || height <= 0) {
        log("renderer: a frame of %dx%d pixels is not possible", width, height);
        return nullptr;
    }
    std::unique_ptr<GlesRenderer> r(new GlesRenderer());
    r->_context = std::move(context);
    if (!r->_context->makeCurrent()) {
        log("renderer: the GL ES context cannot be made current");
        return nullptr;
    }
    gCurrent = r.get();
    if (api) {
        r->_gl = *api;
    } else if (!r->_context->loadApi(r->_gl)) {
        return nullptr;
    }
    r->_width = width;
    r->_height = height;
    r->_frameWorld = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
    if (!r->initGl()) return nullptr;
    return r;
}

bool GlesRenderer::initGl() {
    const auto* version = reinterpret_cast<const char*>(_gl.GetString(GL_VERSION));
    _version = version ? version : "";
    // The reset query is core only from ES 3.2; elsewhere a lookup may hand back a stub.
    int major = 0, minor = 0;
    if (std::sscanf(_version.c_str(), "OpenGL ES %d.%d", &major, &minor) != 2 ||
        major * 10 + minor < 32) {
        _gl.GetGraphicsResetStatus = nullptr;
    }
    if (major < 3) _gl.InvalidateFramebuffer = nullptr;
    GLint maxSide = 0;
    _gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    _maxTextureSize = maxSide > 0 ? maxSide : 2048;
    if (_width > _maxTextureSize || _height > _maxTextureSize) {
        log("renderer: a %dx%d frame is above the GL ES limit of %d pixels", _width, _height,
            _maxTextureSize);
        return false;
    }
    GLint units = 0;
    _gl.GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    int variants = 1;  // as many as the driver's sampler units allow
    while (variants < kSlotVariantCount && slotsOfVariant(variants) <= units)
        ++variants;
    _maxSlots = slotsOfVariant(variants - 1);
    // A software rasteriser draws a call cheaply but samples every slot of a program for every
    // pixel (one texture per draw: 85 ms for the heavy round on one core, two: 150 ms); a GPU
    // is the other way round.
    const auto* renderer = reinterpret_cast<const char*>(_gl.GetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    const bool software = name.find("llvmpipe") != std::string::npos ||
                          name.find("softpipe") != std::string::npos ||
                          name.find("SwiftShader") != std::string::npos;
    _slots = software ? 1 : _maxSlots;
    // Only the programs draws will use now: on a software rasteriser each costs a compile (or
    // a shader-cache read) at start, and most of them never run.
    if (!buildProgramsUpTo(variantForSlots(_slots))) return false;
    _gl.GenBuffers(1, &_vbo);
    _gl.GenBuffers(1, &_ibo);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    for (GLuint a : {kAttrPosition, kAttrColor, kAttrUv, kAttrDark})
        _gl.EnableVertexAttribArray(a);

    auto makeTexture = [this](int w, int h, const void* pixels) {
        GLuint id = 0;
        _gl.GenTextures(1, &id);
        _gl.BindTexture(GL_TEXTURE_2D, id);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return id;
    };
    const uint8_t white[4] = {255, 255, 255, 255};
    _white = makeTexture(1, 1, white);
    _frameTexture = makeTexture(_width, _height, nullptr);
    _gl.GenFramebuffers(1, &_frameFbo);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _frameTexture, 0);
    GLenum status = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("renderer: the %dx%d frame buffer is incomplete (0x%x)", _width, _height, status);
        return false;
    }
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_CULL_FACE);  // mirrored sprites turn their triangles over
    _gl.BlendEquation(GL_FUNC_ADD);
    _gl.ActiveTexture(GL_TEXTURE0);
    _gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    _targets.assign(1, {nullptr, _frameWorld, _width, _height, _frameFbo});
    bindLevel(_targets.back());
    _pendingClear = Color4B(0, 0, 0, 255);
    _clearCovered = false;
    _scissor.reset();  // a new context starts without one
    _covers.reserve(kMaxCovers);
    GLenum error = _gl.GetError();
    if (error != GL_NO_ERROR) {
        log("renderer: GL ES setup failed (error 0x%x)", error);
        return false;
    }
    return true;
}

GlesRenderer::~GlesRenderer() {
    if (!_lost && ensureCurrent()) {
        // Pictures that exist only here are brought home before the context goes.
        for (auto& [texture, entry] : _textures) {
            if (entry.gpuOnly) texture->getPixels();
        }
        for (auto& [texture, entry] : _textures) {
            if (entry.fbo) _gl.DeleteFramebuffers(1, &entry.fbo);
            if (entry.id) _gl.DeleteTextures(1, &entry.id);
        }
        for (auto& byUnpremultiply : _programs) {
            for (auto& variants : byUnpremultiply) {
                for (GlesProgram& p : variants) {
                    if (p.id) _gl.DeleteProgram(p.id);
                }
            }
        }
        GLuint buffers[2] = {_vbo, _ibo};
        _gl.DeleteBuffers(2, buffers);
        GLuint textures[2] = {_white, _frameTexture};
        _gl.DeleteTextures(2, textures);
        _gl.DeleteFramebuffers(1, &_frameFbo);
    }
    _textures.clear();
    if (gCurrent == this) gCurrent = nullptr;
    _context.reset();
}

bool GlesRenderer::ensureCurrent() {
    if (gCurrent == this) return true;
    if (!_context->makeCurrent()) return false;
    gCurrent = this;
    return true;
}

bool GlesRenderer::isHeadless() const {
    int w = 0, h = 0;
    _context->getOutputSize(w, h);
    return w <= 0 || h <= 0;
}

void GlesRenderer::forgetTexture(Texture2D* texture) {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return;
    if (!_lost && ensureCurrent()) {
        if (it->second.usedInPass == _pass) submit();  // pending draws still sample it
        if (it->second.fbo) _gl.DeleteFramebuffers(1, &it->second.fbo);
        if (it->second.id) _gl.DeleteTextures(1, &it->second.id);
    }
    _textureBytes -= static_cast<size_t>(it->second.width) * it->second.height * 4;
    _textures.erase(it);
}

GlesRenderer::TextureEntry* GlesRenderer::resident(Texture2D* texture, bool asTarget) {
    auto [it, fresh] = _textures.try_emplace(texture);
    TextureEntry& entry = it->second;
    if (fresh) texture->markHeld();
    bool current = entry.id && entry.version == texture->getVersion();
    if (current && (!asTarget || entry.premultiplied)) return &entry;
    if (entry.version == texture->getVersion() && !entry.id) return nullptr;  // failed before
    if (!upload(texture, entry, asTarget)) return nullptr;
    return &entry;
}

bool GlesRenderer::upload(Texture2D* texture, TextureEntry& entry, bool asTarget) {
    if (entry.usedInPass == _pass) submit();  // draws already made keep the old pixels
    entry.version = texture->getVersion();    // a failed upload is not retried every frame
    // A worker still decoding: the storage is made before waiting for it, as the driver clears
    // fresh storage (mostly page faults), which would otherwise come after the wait.
    const int storageW = texture->getPixelsWide(), storageH = texture->getPixelsHigh();
    const bool madeStorage = !asTarget && !entry.fbo && texture->isDecodingAhead() &&
                             makeStorage(entry, storageW, storageH);
    const uint8_t* pixels = texture->getPixels();
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (!pixels || w <= 0 || h <= 0) {
        if (madeStorage) dropStorage(entry);
        return false;
    }
    std::vector<uint8_t> converted;  // only for the rare cases below
    if (w > _maxTextureSize || h > _maxTextureSize) {
        if (asTarget) {
            log("texture %s: %dx%d is above the %d pixel limit and cannot be drawn into",
                texture->getName().c_str(), w, h, _maxTextureSize);
            return false;
        }
        log("texture %s: %dx%d is above the %d pixel limit; drawn scaled down",
            texture->getName().c_str(), w, h, _maxTextureSize);
        shrinkToFit(pixels, w, h, _maxTextureSize, _scaled);
        pixels = _scaled.data();
    }
    if (asTarget) {
        // Blending into a target leaves premultiplied colour; what was there must match.
        converted.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
        premultiplyInPlace(converted.data(), converted.size());
        pixels = converted.data();
    }
    if (!entry.id) {
        genTexture(entry);
    } else {
        _gl.BindTexture(GL_TEXTURE_2D, entry.id);
    }
    if (madeStorage && w == storageW && h == storageH)
        _gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    else
        _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    entry.opaque = !asTarget && allOpaque(pixels, static_cast<size_t>(w) * h);
    if (!_scaled.empty()) std::vector<uint8_t>().swap(_scaled);
    GLenum error = _gl.GetError();
    if (error != GL_NO_ERROR) {
        log("texture %s: upload failed (GL error 0x%x)", texture->getName().c_str(), error);
        return false;
    }
    _textureBytes -= static_cast<size_t>(entry.width) * entry.height * 4;
    entry.width = w;
    entry.height = h;
    _textureBytes += static_cast<size_t>(w) * h * 4;
    entry.premultiplied = asTarget;
    entry.gpuOnly = false;
    ++_stats.textureUploads;
    if (!asTarget) texture->releasePixels();  // it can decode them again when asked
    return true;
}

void GlesRenderer::genTexture(TextureEntry& entry) {
    _gl.GenTextures(1, &entry.id);
    _gl.BindTexture(GL_TEXTURE_2D, entry.id);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool GlesRenderer::makeStorage(TextureEntry& entry, int w, int h) {
    if (w <= 0 || h <= 0 || w > _maxTextureSize || h > _maxTextureSize) return false;
    if (!entry.id) genTexture(entry);
    _gl.BindTexture(GL_TEXTURE_2D, entry.id);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return true;
}

void GlesRenderer::dropStorage(TextureEntry& entry) {
    // No pixels came: the texture must look failed, not drawable with the empty storage.
    _gl.DeleteTextures(1, &entry.id);
    entry.id = 0;
    _textureBytes -= static_cast<size_t>(entry.width) * entry.height * 4;
    entry.width = entry.height = 0;
}

void GlesRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                                 const uint16_t* indices, size_t indexCount, BlendFunc blend) {
    draw(texture, vertices, nullptr, vertexCount, indices, indexCount, blend, Shade::Tinted);
}

void GlesRenderer::drawTwoColorTriangles(Texture2D* texture, const Vertex* vertices,
                                         const Color4B* dark, size_t vertexCount,
                                         const uint16_t* indices, size_t indexCount,
                                         BlendFunc blend, bool premultipliedTexture) {
    if (!dark) {
        drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
        return;
    }
    draw(texture, vertices, dark, vertexCount, indices, indexCount, blend,
         premultipliedTexture ? Shade::TwoColorPremultiplied : Shade::TwoColorStraight);
}

void GlesRenderer::draw(Texture2D* texture, const Vertex* vertices, const Color4B* dark,
                        size_t vertexCount, const uint16_t* indices, size_t indexCount,
                        BlendFunc blend, Shade shade) {
    if (!vertices || !indices || vertexCount == 0 || indexCount < 3) return;
    if (!ENG_CHECK(vertexCount <= TriangleBatcher::kMaxBatchVertices,
                   "more vertices than 16-bit indices reach")) {
        return;
    }
    for (size_t i = 0; i < indexCount; ++i) {
        if (!ENG_CHECK(indices[i] < vertexCount, "triangle index past the vertices")) return;
    }
    if (_lost || (!_frameDrawing && _targets.size() <= 1)) return;
    // Pieces wholly off the target (a panel waiting below the screen) change no pixel; skipped,
    // a sheet only they use is neither decoded nor uploaded before something shows it.
    const TargetLevel& level = _targets.back();
    if (whollyOutside(vertices, vertexCount, worldOf(level))) return;
    if (!knownFactor(blend.src) || !knownFactor(blend.dst)) {
        blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;  // a content file's unknown factor
    }
    if (!ensureCurrent()) return;
    BatchKey key{blend, shade, false, false};
    GLuint id = _white;
    bool opaque = true;
    if (texture) {
        TextureEntry* entry = resident(texture, false);
        if (!entry) return;
        entry->usedInPass = _pass;
        id = entry->id;
        key.unpremultiply = entry->premultiplied;
        opaque = entry->opaque;
    }
    if (opaque && coversOpaquely(blend, vertices, vertexCount)) key.blend = kCopy;
    // A large rectangle replacing its pixels with one colour is cleared into place: a software
    // rasteriser fills memory where a draw shades every pixel, and the pixels are the same.
    Rect rect;
    PixelBox box;
    if (!texture && key.blend == kCopy && shade == Shade::Tinted &&
        oneColor(vertices, vertexCount) && rectangleOf(vertices, indices, indexCount, rect) &&
        pixelMap(level).centresInside(rect, box) &&
        static_cast<float>(box.x1 - box.x0) * static_cast<float>(box.y1 - box.y0) >=
            static_cast<float>(level.width) * static_cast<float>(level.height) * kFillShare) {
        key.fill = true;
    }
    // A first draw that replaces every pixel of the frame makes its clear pointless (on a
    // software rasteriser the clear is a full pass over the frame).
    if (_pendingClear && _targets.size() == 1 && _batcher.empty() && key.blend == kCopy &&
        coversRect(vertices, indices, indexCount / 3 * 3, _frameWorld)) {
        _clearCovered = true;
    }
    _batcher.add(key, id, vertices, dark, vertexCount, indices, indexCount / 3 * 3);
    _stats.triangles += indexCount / 3;
}

PixelMap GlesRenderer::pixelMap(const TargetLevel& level) const {
    return {worldOf(level), level.width, level.height};
}

void GlesRenderer::placeBatches(const PixelMap& map) {
    const std::vector<Batch>& batches = _batcher.batches();
    _placements.resize(batches.size());
    _covers.clear();
    for (size_t i = batches.size(); i-- > 0;) {
        const Batch& b = batches[i];
        Placement& p = _placements[i];
        PixelBox exact;
        // A fill whose edges came near pixel centres (the world moved since) is drawn after all.
        p.fill = b.key.fill &&
                 map.centresInside(Rect(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY), exact);
        const PixelBox whole = p.fill ? exact : map.touched(b.minX, b.minY, b.maxX, b.maxY);
        p.box = whole;
        // A fill of the whole target stays whole: drivers clear a whole target fastest.
        const bool everything = p.fill && whole == PixelBox{0, 0, map.width, map.height};
        for (size_t k = 0; k < _covers.size() && !everything; ++k)
            p.box = leftUncovered(p.box, _covers[k]);
        p.trimmed = !(p.box == whole);
        if (p.fill && _covers.size() < kMaxCovers) _covers.push_back(exact);
    }
}

void GlesRenderer::scissor(const PixelBox* box) {
    if (!box) {
        if (_scissor) _gl.Disable(GL_SCISSOR_TEST);
        _scissor.reset();
        return;
    }
    if (!_scissor) _gl.Enable(GL_SCISSOR_TEST);
    if (!_scissor || !(*_scissor == *box)) {
        _gl.Scissor(box->x0, box->y0, box->x1 - box->x0, box->y1 - box->y0);
    }
    _scissor = *box;
}

void GlesRenderer::applyPendingClear() {
    if (!_pendingClear) return;
    const Color4B c = *_pendingClear;
    _pendingClear.reset();
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    if (_clearCovered && !_batcher.empty()) {
        // The old pixels are not needed either: a tiled GPU need not load them.
        const GLenum colour = GL_COLOR_ATTACHMENT0;
        if (_gl.InvalidateFramebuffer) _gl.InvalidateFramebuffer(GL_FRAMEBUFFER, 1, &colour);
    } else {
        _gl.ClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        _gl.Clear(GL_COLOR_BUFFER_BIT);
        ++_stats.frameClears;
    }
    _clearCovered = false;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _targets.back().fbo);
}

void GlesRenderer::submit() {
    if (_batcher.empty()) return;
    const TargetLevel& level = _targets.back();
    if (!level.texture) applyPendingClear();
    const Rect& world = worldOf(level);
    const float sx = 2.0f / world.size.width, sy = -2.0f / world.size.height;
    const float ox = -1.0f - world.origin.x * sx, oy = 1.0f - world.origin.y * sy;

    _batcher.assemble();
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    _gl.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(_batcher.vertices().size() * sizeof(GpuVertex)),
                   _batcher.vertices().data(), GL_STREAM_DRAW);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(_batcher.indices().size() * sizeof(uint16_t)),
                   _batcher.indices().data(), GL_STREAM_DRAW);

    const GlesProgram* program = nullptr;
    bool projectionSet[kShadeCount][2][kSlotVariantCount] = {};
    GLuint bound[kMaxTextureSlots] = {};
    bool firstBlend = true;
    BlendFunc blend;
    const PixelMap map = pixelMap(level);
    placeBatches(map);
    for (size_t i = 0; i < _batcher.batches().size(); ++i) {
        const Batch& b = _batcher.batches()[i];
        const Placement& place = _placements[i];
        if (place.box.empty()) continue;  // outside the target, or painted over later
        if (place.fill) {
            const uint8_t* c = _batcher.vertices()[b.firstVertex].color;
            const bool everything = place.box == PixelBox{0, 0, map.width, map.height};
            scissor(everything ? nullptr : &place.box);
            _gl.ClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f);
            _gl.Clear(GL_COLOR_BUFFER_BIT);
            ++_stats.drawCalls;
            if (_drawLog) logDraw(b, place);
            continue;
        }
        scissor(place.trimmed ? &place.box : nullptr);
        const int s = static_cast<int>(b.key.shade), u = b.key.unpremultiply ? 1 : 0;
        const int v = variantForSlots(b.textureCount);
        const GlesProgram* p = programFor(b.key.shade, b.key.unpremultiply, v);
        if (!p) continue;
        if (program != p) {
            _gl.UseProgram(p->id);
            program = p;
        }
        if (!projectionSet[s][u][v]) {
            _gl.Uniform4f(p->projection, sx, sy, ox, oy);
            projectionSet[s][u][v] = true;
        }
        // Slots the program has beyond the batch's textures sample the white texture: no
        // pixel uses them, but a software rasteriser still reads them.
        for (int t = 0; t < slotsOfVariant(v); ++t) {
            const GLuint id = t < b.textureCount ? b.textures[t] : _white;
            if (bound[t] == id) continue;
            _gl.ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(t));
            _gl.BindTexture(GL_TEXTURE_2D, id);
            bound[t] = id;
        }
        if (firstBlend || !(blend == b.key.blend)) {
            applyBlend(_gl, b.key.blend);
            blend = b.key.blend;
            firstBlend = false;
        }
        const auto* base = reinterpret_cast<const char*>(static_cast<uintptr_t>(b.firstVertex) *
                                                         sizeof(GpuVertex));
        constexpr GLsizei stride = sizeof(GpuVertex);
        _gl.VertexAttribPointer(kAttrPosition, 2, GL_FLOAT, GL_FALSE, stride,
                                base + offsetof(GpuVertex, x));
        _gl.VertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                base + offsetof(GpuVertex, color));
        _gl.VertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride,
                                base + offsetof(GpuVertex, u));
        _gl.VertexAttribPointer(kAttrDark, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                base + offsetof(GpuVertex, dark));
        _gl.DrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint16_t)));
        ++_stats.drawCalls;
        if (_drawLog) logDraw(b, place);
    }
    scissor(nullptr);
    _gl.ActiveTexture(GL_TEXTURE0);
    _batcher.clear();
    ++_pass;
}

void GlesRenderer::logDraw(const Batch& b, const Placement& place) {
    std::string names;
    for (int t = 0; t < b.textureCount; ++t) {
        std::string name = b.textures[t] == _white ? "(colour)" : "?";
        for (const auto& [texture, entry] : _textures) {
            if (entry.id == b.textures[t]) name = texture->getName();
        }
        names += (t ? "," : "") + name;
    }
    char scissored[64] = "";
    if (place.trimmed) {
        std::snprintf(scissored, sizeof scissored, " scissor %d,%d-%d,%d", place.box.x0,
                      place.box.y0, place.box.x1, place.box.y1);
    }
    char line[512];
    std::snprintf(line, sizeof line,
                  "blend %x/%x shade %d%s%s vertices %u at %.0f,%.0f-%.0f,%.0f%s textures %s",
                  b.key.blend.src, b.key.blend.dst, static_cast<int>(b.key.shade),
                  b.key.unpremultiply ? " unpremultiply" : "", place.fill ? " fill" : "",
                  b.vertexCount, b.minX, b.minY, b.maxX, b.maxY, scissored, names.c_str());
    _drawLog->push_back(line);
}

void GlesRenderer::setTextureSlots(int slots) {
    _slots = std::clamp(slots, 1, _maxSlots);
    // A program that does not build keeps the draws at the slots that did.
    if (!buildProgramsUpTo(variantForSlots(_slots))) _slots = slotsOfVariant(_builtVariants - 1);
    if (!_targets.empty()) applyBatchLimits(_targets.back());
}

bool GlesRenderer::buildProgramsUpTo(int variant) {
    for (int v = _builtVariants; v <= variant; ++v) {
        if (!programFor(Shade::Tinted, false, v)) return false;
        _builtVariants = v + 1;
    }
    return true;
}

const GlesProgram* GlesRenderer::programFor(Shade shade, bool unpremultiply, int variant) {
    GlesProgram& p = _programs[static_cast<int>(shade)][unpremultiply ? 1 : 0][variant];
    if (p.id) return &p;
    if (p.failed) return nullptr;
    if (!buildProgram(_gl, shade, unpremultiply, slotsOfVariant(variant), p)) {
        p.failed = true;
        return nullptr;
    }
    return &p;
}

void GlesRenderer::applyBatchLimits(const TargetLevel& level) {
    const Rect& world = worldOf(level);
    _batcher.setLimits(_slots, world.size.width * world.size.height * kMultiTextureShare);
}

void GlesRenderer::bindLevel(const TargetLevel& level) {
    _gl.BindFramebuffer(GL_FRAMEBUFFER, level.fbo);
    _gl.Viewport(0, 0, level.width, level.height);
    applyBatchLimits(level);
}

void GlesRenderer::beginFrame(const Color4B& clearColor) {
    if (_lost) restoreContext();
    _stats = {};
    if (_lost || !ensureCurrent()) return;
    submit();
    while (_targets.size() > 1)
        endRenderTarget();
    bindLevel(_targets.back());
    _pendingClear = clearColor;  // done when something is drawn or the frame is read or shown
    _clearCovered = false;
}

void GlesRenderer::clear(const Color4B& c) {
    if (_lost || !ensureCurrent()) return;
    if (_targets.size() <= 1) {
        _batcher.clear();  // everything drawn so far is covered anyway
        _pendingClear = c;
        _clearCovered = false;
        return;
    }
    submit();
    _gl.ClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    _gl.Clear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderer::endFrame() {
    if (_lost || !ensureCurrent()) return;
    while (_targets.size() > 1)
        endRenderTarget();
    submit();
    if (!isHeadless()) present();
    _gl.Flush();
    checkForReset();
}

void GlesRenderer::finish() {
    if (!_lost && ensureCurrent()) _gl.Finish();
}

void GlesRenderer::present() {
    if (_frameDrawing) applyPendingClear();
    int outW = 0, outH = 0;
    _context->getOutputSize(outW, outH);
    FrameFit fit = fitFrame(outW, outH, _width, _height);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    _gl.Viewport(0, 0, outW, outH);
    _gl.ClearColor(0, 0, 0, 1);
    _gl.Clear(GL_COLOR_BUFFER_BIT);
    // The default framebuffer has y up: the frame's top row (texture row 0) goes on top.
    _gl.Viewport(fit.x, outH - fit.y - fit.h, fit.w, fit.h);
    const GlesProgram& p = _programs[0][0][0];
    _gl.UseProgram(p.id);
    _gl.Uniform4f(p.projection, 2.0f, 2.0f, -1.0f, -1.0f);  // unit square to the viewport
    _gl.BindTexture(GL_TEXTURE_2D, _frameTexture);
    applyBlend(_gl, kCopy);
    const Color4B white = Color4B::WHITE;
    const Vertex quad[4] = {
        {{0, 0}, white, 0, 1}, {{1, 0}, white, 1, 1}, {{0, 1}, white, 0, 0}, {{1, 1}, white, 1, 0}};
    static const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
    _batcher.add({kCopy, Shade::Tinted, false, false}, _frameTexture, quad, nullptr, 4, idx, 6);
    _batcher.assemble();
    // Drawn by hand: submit() would aim it at the frame.
    _gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    _gl.BufferData(GL_ARRAY_BUFFER, sizeof(GpuVertex) * 4, _batcher.vertices().data(),
                   GL_STREAM_DRAW);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(idx), _batcher.indices().data(), GL_STREAM_DRAW);
    _batcher.clear();
    constexpr GLsizei stride = sizeof(GpuVertex);
    _gl.VertexAttribPointer(kAttrPosition, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
    _gl.VertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
    _gl.VertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
    _gl.VertexAttribPointer(kAttrDark, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<const void*>(offsetof(GpuVertex, dark)));
    _gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    _context->present();
    bindLevel(_targets.back());
}

bool GlesRenderer::beginRenderTarget(Texture2D* target, const Rect& worldRect) {
    if (!ENG_CHECK(target != nullptr, "render target of null")) return false;
    if (worldRect.size.width <= 0 || worldRect.size.height <= 0) return false;
    if (target->getPixelsWide() <= 0 || target->getPixelsHigh() <= 0) {
        log("render target %s: %dx%d pixels cannot be drawn into", target->getName().c_str(),
            target->getPixelsWide(), target->getPixelsHigh());
        return false;
    }
    if (_lost || !ensureCurrent()) return false;
    submit();
    TextureEntry* entry = resident(target, true);
    if (!entry) return false;
    if (!entry->fbo) {
        _gl.GenFramebuffers(1, &entry->fbo);
        _gl.BindFramebuffer(GL_FRAMEBUFFER, entry->fbo);
        _gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry->id, 0);
        GLenum status = _gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            log("render target %s: the frame buffer is incomplete (0x%x)",
                target->getName().c_str(), status);
            _gl.DeleteFramebuffers(1, &entry->fbo);
            entry->fbo = 0;
            bindLevel(_targets.back());
            return false;
        }
    }
    _targets.push_back({target, worldRect, entry->width, entry->height, entry->fbo});
    bindLevel(_targets.back());
    return true;
}

void GlesRenderer::endRenderTarget() {
    if (!ENG_CHECK(_targets.size() > 1, "endRenderTarget without beginRenderTarget")) return;
    TargetLevel level = _targets.back();
    if (!_lost && ensureCurrent()) submit();
    _targets.pop_back();
    if (_lost) return;
    bindLevel(_targets.back());
    auto it = _textures.find(level.texture);
    if (it == _textures.end()) return;
    // The picture stays on the GPU; its pixels are read back only when someone asks.
    Texture2D* texture = level.texture;
    texture->movePixelsTo([this, texture](std::vector<uint8_t>& rgba, int& w, int& h) {
        return readTargetBack(texture, rgba, w, h);
    });
    it->second.version = texture->getVersion();
    it->second.gpuOnly = true;
}

bool GlesRenderer::readTargetBack(Texture2D* texture, std::vector<uint8_t>& rgba, int& width,
                                  int& height) {
    auto it = _textures.find(texture);
    if (it == _textures.end() || !it->second.fbo || _lost || !ensureCurrent()) return false;
    if (_targets.back().texture == texture) submit();
    width = it->second.width;
    height = it->second.height;
    bool ok = readPixels(it->second.fbo, width, height, rgba);
    if (ok) it->second.gpuOnly = false;  // the CPU copy now exists too
    return ok;
}

bool GlesRenderer::readPixels(GLuint fbo, int width, int height, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    _gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    _gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _targets.back().fbo);
    GLenum error = _gl.GetError();
    if (error != GL_NO_ERROR) {
        log("renderer: reading pixels failed (GL error 0x%x)", error);
        return false;
    }
    unpremultiplyInPlace(rgba.data(), rgba.size());
    return true;
}

bool GlesRenderer::readFramePixels(std::vector<uint8_t>& rgba) {
    if (_lost || !ensureCurrent()) {
        log("renderer: the frame cannot be read: the GL ES context is lost");
        return false;
    }
    if (_targets.size() == 1) submit();
    applyPendingClear();
    return readPixels(_frameFbo, _width, _height, rgba);
}

void GlesRenderer::checkForReset() {
    GLenum status = _gl.GetGraphicsResetStatus ? _gl.GetGraphicsResetStatus() : GL_NO_ERROR;
    if (status == GL_NO_ERROR && _gl.GetError() != kContextLost) return;
    log("renderer: the GL ES context was lost (reset 0x%x); drawing stops until it returns",
        status);
    _toldLost = true;
    contextLost();
}

void GlesRenderer::contextLost() {
    if (_lost) return;
    if (!_toldLost) log("renderer: the GL ES context was lost; drawing stops until it returns");
    _lost = true;
    _batcher.clear();
    for (auto& [texture, entry] : _textures) {
        // A picture that lived only on the GPU is gone; it reads as transparent.
        if (entry.gpuOnly) {
            texture->setPixels(
                entry.width, entry.height,
                std::vector<uint8_t>(static_cast<size_t>(entry.width) * entry.height * 4));
        }
    }
    _textures.clear();
    _textureBytes = 0;
    for (auto& byUnpremultiply : _programs) {
        for (auto& variants : byUnpremultiply) {
            for (GlesProgram& p : variants)
                p = {};
        }
    }
    _builtVariants = 0;
    _vbo = _ibo = _white = _frameTexture = _frameFbo = 0;
    _targets.clear();
    if (gCurrent == this) gCurrent = nullptr;
}

bool GlesRenderer::restoreContext(std::unique_ptr<GlesContext> replacement) {
    if (replacement) {
        contextLost();
        _context = std::move(replacement);
    }
    if (!_lost) return true;
    if (!_context->makeCurrent()) return false;
    gCurrent = this;
    _lost = false;
    if (!initGl()) {
        log("renderer: the GL ES context did not come back");
        contextLost();
        return false;
    }
    _toldLost = false;
    log("renderer: the GL ES context is back");
    return true;
}

}  // namespace eng
