// The OpenGL ES renderer: every frame and render target is a texture-backed framebuffer drawn
// through one shader family, with blend functions applied exactly as given. Consecutive draws
// sharing texture, blend and shading become one GL draw; a pass (everything until the target
// changes, pixels are read or the frame ends) goes up in one buffer upload.
//
// Offscreen images are stored top row first (row 0 is the world's top), so reading back and
// sampling need no flips; a window gets the frame drawn into its default framebuffer.
//
// Textures: uploaded on first draw as given; a texture that can decode its pixels again then
// drops its CPU copy. Render targets stay on the GPU until someone asks for their pixels.
#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameRenderer.h"
#include "engine/render/GlesApi.h"
#include "engine/render/GlesContext.h"
#include "engine/render/GlesPrograms.h"
#include "engine/render/PixelBox.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TriangleBatcher.h"

namespace eng {

class GlesRenderer : public FrameRenderer, private Texture2D::Holder {
  public:
    // Takes the context (current or made current here). `api` replaces the context's entry
    // points (tests inject faults); null loads them. Null with a log line naming what failed
    // (entry points, a shader stage and the driver's message, the frame buffer).
    static std::unique_ptr<GlesRenderer> create(std::unique_ptr<GlesContext> context, int width,
                                                int height, const GlesApi* api = nullptr);
    ~GlesRenderer() override;

    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, BlendFunc blend) override;
    void drawTwoColorTriangles(Texture2D* texture, const Vertex* vertices, const Color4B* dark,
                               size_t vertexCount, const uint16_t* indices, size_t indexCount,
                               BlendFunc blend, bool premultipliedTexture) override;
    int getMaxTextureSize() const override { return _maxTextureSize; }

    void beginFrame(const Color4B& clear) override;
    void endFrame() override;

    bool supportsRenderTargets() const override { return true; }
    bool beginRenderTarget(Texture2D* target, const Rect& worldRect) override;
    void clear(const Color4B& color) override;
    void endRenderTarget() override;

    const char* getBackendName() const override { return "gles"; }
    bool readFramePixels(std::vector<uint8_t>& rgba) override;
    size_t getTextureBytes() const override { return _textureBytes; }
    bool isHeadless() const override;

    void finish() override;
    // The context is gone (a phone's surface went away, the driver reset it): GL objects are
    // forgotten without touching GL, draws are dropped until restoreContext.
    void contextLost();
    // A working context is current again (`replacement`, when the old one is gone for good):
    // rebuilds programs, buffers and the frame; textures upload again on their next draw.
    // False (and still lost) when that fails.
    bool restoreContext(std::unique_ptr<GlesContext> replacement = nullptr);
    bool isContextLost() const { return _lost; }
    // Textures one draw may sample (1..8, up to what the driver offers). Defaults to all of
    // them on a GPU and to one on a software rasteriser, where each more costs every pixel.
    void setTextureSlots(int slots);
    int getTextureSlots() const { return _slots; }
    // Each GL draw from now on appends one line to `lines` (textures by name, blend, shading,
    // vertices, bounds); null stops. For finding out what splits a frame into draws.
    void setDrawLog(std::vector<std::string>* lines) { _drawLog = lines; }
    // The GL ES version string the driver reports.
    const std::string& getVersionString() const { return _version; }

  private:
    struct TextureEntry {
        GLuint id = 0;
        GLuint fbo = 0;  // made when the texture first becomes a render target
        uint64_t version = 0;
        int width = 0, height = 0;
        bool premultiplied = false;  // the GPU copy holds premultiplied colour (drawn into)
        bool gpuOnly = false;        // its pixels exist only here
        bool opaque = false;         // every texel has full alpha
        uint64_t usedInPass = 0;
    };
    struct TargetLevel {
        Texture2D* texture = nullptr;  // null: the frame
        Rect world;
        int width = 0, height = 0;
        GLuint fbo = 0;
    };

    GlesRenderer() = default;
    bool initGl();
    void draw(Texture2D* texture, const Vertex* vertices, const Color4B* dark, size_t vertexCount,
              const uint16_t* indices, size_t indexCount, BlendFunc blend, Shade shade);
    bool ensureCurrent();
    TextureEntry* resident(Texture2D* texture, bool asTarget);
    bool upload(Texture2D* texture, TextureEntry& entry, bool asTarget);
    void genTexture(TextureEntry& entry);
    // Storage of w x h with no pixels yet, in a texture made if need be; false when too large.
    bool makeStorage(TextureEntry& entry, int w, int h);
    void dropStorage(TextureEntry& entry);
    void submit();
    void bindLevel(const TargetLevel& level);
    void applyBatchLimits(const TargetLevel& level);
    // Builds the plain shading's program of the slot variants up to `variant` not built yet:
    // the proof that the driver takes them. The other shadings wait for a draw that uses them.
    bool buildProgramsUpTo(int variant);
    // The program for a batch, built on first use; null (logged once) when it does not build.
    const GlesProgram* programFor(Shade shade, bool unpremultiply, int variant);
    // Where a batch of the pass draws: the pixels it may touch, without those later fills paint
    // over (nothing left: not drawn).
    struct Placement {
        PixelBox box;
        bool fill = false;     // cleared into place (false for a fill batch: drawn after all)
        bool trimmed = false;  // less than it covers: drawn through a scissor
    };
    // The world rectangle a level shows: a target's own, else the frame's.
    const Rect& worldOf(const TargetLevel& level) const {
        return level.texture ? level.world : _frameWorld;
    }
    PixelMap pixelMap(const TargetLevel& level) const;
    void placeBatches(const PixelMap& map);
    // A scissor of `box`, or none (null).
    void scissor(const PixelBox* box);
    void applyPendingClear();
    bool readPixels(GLuint fbo, int width, int height, std::vector<uint8_t>& rgba);
    bool readTargetBack(Texture2D* texture, std::vector<uint8_t>& rgba, int& width, int& height);
    void present();
    void forgetTexture(Texture2D* texture) override;
    void checkForReset();
    void logDraw(const Batch& batch, const Placement& placement);

    std::unique_ptr<GlesContext> _context;
    GlesApi _gl;
    std::string _version;
    int _maxTextureSize = 2048;
    bool _lost = false;
    bool _toldLost = false;
    // By shade, unpremultiply, then slot variant (1, 2, 4, 8 textures).
    GlesProgram _programs[kShadeCount][2][kSlotVariantCount];
    int _slots = 1;          // textures one draw samples
    int _maxSlots = 1;       // what the driver offers, as far as the programs go
    int _builtVariants = 0;  // slot variants whose programs exist (0 .. this - 1)
    GLuint _vbo = 0, _ibo = 0;
    GLuint _white = 0;
    GLuint _frameTexture = 0, _frameFbo = 0;
    std::optional<Color4B> _pendingClear;  // the frame's clear, done when the frame is drawn
    bool _clearCovered = false;  // the frame's first draw paints every pixel: no clear needed
    std::vector<TargetLevel> _targets;  // innermost last; [0] is the frame
    std::unordered_map<Texture2D*, TextureEntry> _textures;
    size_t _textureBytes = 0;
    TriangleBatcher _batcher;
    uint64_t _pass = 1;
    std::vector<uint8_t> _scaled;        // scratch for textures above the size limit
    std::vector<Placement> _placements;  // by batch of the pass being drawn
    std::vector<PixelBox> _covers;       // scratch for placeBatches
    std::optional<PixelBox> _scissor;    // as set in GL (none: off)
    std::vector<std::string>* _drawLog = nullptr;
};

}  // namespace eng
