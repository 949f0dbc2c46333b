// A renderer that owns a frame of fixed pixel size: headless, in a window or on a phone. The
// front-ends talk to this; the game sees only Renderer.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class FrameRenderer : public Renderer {
  public:
    struct Stats {
        size_t drawCalls = 0;  // calls into the backend's drawing (GL draws, SDL geometry)
        size_t triangles = 0;
        size_t textureUploads = 0;
        size_t frameClears = 0;  // the frame cleared before its first draw (GL ES)
    };

    // "gles" or SDL's renderer name ("software", "opengl", ...).
    virtual const char* getBackendName() const = 0;
    // The frame's pixels as straight RGBA rows, top row first. False (one log line) on failure.
    virtual bool readFramePixels(std::vector<uint8_t>& rgba) = 0;
    // Bytes of texture copies the backend holds (its side, not Texture2D's).
    virtual size_t getTextureBytes() const = 0;
    virtual bool isHeadless() const = 0;
    // Returns once every draw asked for is in the frame's pixels (a GPU or a rasteriser's
    // threads may still be drawing when endFrame returns).
    virtual void finish() {}

    // Writes the frame as a PNG with alpha; false (with one log line) when it cannot.
    bool saveFrame(const std::string& path);

    // Off: draws aimed at the frame are dropped (render targets still draw), and the frame is
    // not even cleared. Headless runs use it to skip frames nobody looks at.
    void setFrameDrawingEnabled(bool enabled) { _frameDrawing = enabled; }
    bool isFrameDrawingEnabled() const { return _frameDrawing; }

    int getFrameWidth() const { return _width; }
    int getFrameHeight() const { return _height; }
    const Rect& getWorldRect() const { return _frameWorld; }
    void setWorldRect(const Rect& worldRect) override { _frameWorld = worldRect; }
    // Counted since the last beginFrame.
    const Stats& getStats() const { return _stats; }

  protected:
    int _width = 0, _height = 0;
    Rect _frameWorld;
    bool _frameDrawing = true;
    Stats _stats;
};

// Where a frame of frameW x frameH pixels sits in an output of outW x outH, keeping its shape
// (centred, bars on the rest). In output pixels, y down.
struct FrameFit {
    int x = 0, y = 0, w = 0, h = 0;
};
FrameFit fitFrame(int outW, int outH, int frameW, int frameH);

}  // namespace eng
