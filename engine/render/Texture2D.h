// A texture: RGBA8 pixels with a size, decoded lazily on first use. Backends keep their own
// GPU copy keyed by the texture and refresh it when the version changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture2D : public Ref {
  public:
    // Fills rgba (width*height*4 bytes, rows top to bottom); false when the image is unusable.
    using Decoder = std::function<bool(std::vector<uint8_t>& rgba, int& width, int& height)>;

    // Pixels given now. Autoreleased.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint8_t> rgba,
                                       std::string name = {});
    // Size known now, pixels decoded by `decoder` the first time they are needed. Autoreleased.
    static Texture2D* createLazy(int width, int height, Decoder decoder, std::string name);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const {
        return {static_cast<float>(_width), static_cast<float>(_height)};
    }
    const std::string& getName() const { return _name; }

    // Straight (not premultiplied) RGBA rows, top row first; null when decoding failed.
    const uint8_t* getPixels();
    bool isDecoded() const { return _decoded; }
    // Replaces the pixels (render targets); bumps the version so backends re-upload.
    void setPixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t getVersion() const { return _version; }

    // Opaque per-backend slot: a backend stores its GPU handle here; releaseHook frees it.
    void* backendHandle = nullptr;
    std::function<void(Texture2D*)> releaseHook;

    ~Texture2D() override;

  private:
    Texture2D() = default;

    int _width = 0;
    int _height = 0;
    std::string _name;
    Decoder _decoder;
    std::vector<uint8_t> _pixels;
    bool _decoded = false;
    bool _decodeFailed = false;
    uint64_t _version = 1;
};

}  // namespace eng
