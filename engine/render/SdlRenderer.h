// The SDL2 renderer backend. One code path for a window and for headless runs: headless draws
// with SDL's software renderer on a plain surface (no display, no video driver), a window draws
// the frame into a target texture of the frame size and fits it into the window with black
// bars, so the game keeps its frame size whatever the window does.
//
// Textures are uploaded lazily from Texture2D pixels and refreshed when the texture's version
// changes. Blend functions map onto SDL's built-in modes, which every SDL renderer (the
// software one included) supports; see sdlBlendModeFor.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

// SDL_BlendMode values, without pulling SDL into every includer.
enum class SdlBlend : int { None = 0, Blend = 1, Add = 2, Mod = 4, Mul = 8 };

// Our textures hold straight alpha, so the premultiplied function {ONE, ONE_MINUS_SRC_ALPHA}
// means ordinary "over" blending here, and {ONE, ONE} means additive. Screen
// {ONE, ONE_MINUS_SRC_COLOR} has no SDL mode and is drawn additive; unknown pairs draw "over".
SdlBlend sdlBlendModeFor(BlendFunc blend);

class SdlRenderer : public Renderer {
  public:
    // A software surface of width x height pixels; null (with one log line) when SDL fails.
    static std::unique_ptr<SdlRenderer> createHeadless(int width, int height);
    // Draws into `window` (not owned; must outlive the renderer). software forces SDL's
    // software renderer; otherwise an accelerated one is tried first. Null on failure.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, int width, int height,
                                                        bool software);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, BlendFunc blend) override;
    int getMaxTextureSize() const override;

    void beginFrame(const Color4B& clear) override;
    void endFrame() override;
    void setWorldRect(const Rect& worldRect) override { _frameWorld = worldRect; }
    const Rect& getWorldRect() const { return _frameWorld; }

    bool supportsRenderTargets() const override { return true; }
    bool beginRenderTarget(Texture2D* target, const Rect& worldRect) override;
    void clear(const Color4B& color) override;
    void endRenderTarget() override;

    // Off: draws aimed at the frame are dropped (render targets still draw). Headless runs
    // use it to skip frames nobody looks at.
    void setFrameDrawingEnabled(bool enabled) { _frameDrawing = enabled; }
    bool isFrameDrawingEnabled() const { return _frameDrawing; }

    // The frame in pixels.
    int getFrameWidth() const { return _width; }
    int getFrameHeight() const { return _height; }
    // The frame's pixels as straight RGBA rows, top row first. False when SDL fails.
    bool readFramePixels(std::vector<uint8_t>& rgba);
    // Writes the frame as a PNG with alpha; false (with one log line) when it cannot.
    bool saveFrame(const std::string& path);
    bool isHeadless() const { return _window == nullptr; }
    // Name of the SDL renderer in use ("software", "opengl", ...).
    const char* getBackendName() const;

    struct Stats {
        size_t drawCalls = 0;
        size_t triangles = 0;
        size_t textureUploads = 0;
    };
    // Counted since the last beginFrame.
    const Stats& getStats() const { return _stats; }

    // Called when any texture dies, so every live renderer drops its copy.
    static void forgetTextureEverywhere(Texture2D* texture);

  private:
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool isTarget = false;
    };
    struct TargetLevel {
        Texture2D* texture = nullptr;  // null: the frame
        Rect world;                    // unused for the frame, which follows setWorldRect
        int width = 0, height = 0;
    };

    SdlRenderer() = default;
    bool initCommon();
    TextureEntry* textureFor(Texture2D* texture, bool asTarget);
    bool upload(Texture2D* texture, TextureEntry& entry, bool asTarget);
    void forget(Texture2D* texture);
    // Makes the innermost level the SDL render target.
    void bindLevel(const TargetLevel& level);
    bool readTargetPixels(int width, int height, std::vector<uint8_t>& rgba);
    SDL_Texture* whiteTexture();

    SDL_Window* _window = nullptr;    // not owned; null when headless
    SDL_Surface* _surface = nullptr;  // owned; headless frame
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _frameTexture = nullptr;  // window mode: the frame the window shows
    SDL_Texture* _white = nullptr;         // 1x1, for solid colour; made on first use
    int _width = 0, _height = 0;
    Rect _frameWorld;
    bool _frameDrawing = true;
    std::vector<TargetLevel> _targets;  // nested render targets, innermost last
    std::unordered_map<Texture2D*, TextureEntry> _textures;        // drawn from
    std::unordered_map<Texture2D*, TextureEntry> _targetTextures;  // drawn into
    std::vector<float> _xy;  // per-draw scratch: vertex positions in pixels
    Stats _stats;
};

}  // namespace eng
