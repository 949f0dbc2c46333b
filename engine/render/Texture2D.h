// A texture: RGBA8 pixels with a size, decoded lazily on first use. Backends keep their own
// GPU copy keyed by the texture and refresh it when the version changes.
//
// A texture whose pixels can be made again (decoded from its file, or read back from where a
// backend drew them) may drop its CPU copy once a backend holds the pixels; getPixels makes
// them again on demand.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture2D : public Ref {
  public:
    // Fills rgba (width*height*4 bytes, rows top to bottom); false when the image is unusable.
    // May be called again after the pixels were released.
    using Decoder = std::function<bool(std::vector<uint8_t>& rgba, int& width, int& height)>;

    // Something that keeps its own copy of textures (a backend) and must hear when one dies.
    // Registered for as long as it lives.
    class Holder {
      public:
        virtual void forgetTexture(Texture2D* texture) = 0;

      protected:
        Holder();
        virtual ~Holder();
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
    };

    // Pixels a worker thread made.
    struct Decoded {
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        bool ok = false;
        std::string notice;  // said on the main thread when the pixels are taken
    };
    // Runs on a worker thread: it may touch only what it owns.
    using AheadJob = std::function<Decoded()>;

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
    // Bytes of pixels held on the CPU side right now.
    size_t getCpuBytes() const { return _pixels.capacity(); }
    // Replaces the pixels (render targets); bumps the version so backends re-upload.
    void setPixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t getVersion() const { return _version; }

    // Starts making the pixels on a worker thread, so the first getPixels finds them made
    // instead of decoding there; a job that fails leaves it to the decoder. Does nothing when
    // the pixels are there, on their way, or cannot be made again.
    void decodeAhead(AheadJob job);
    bool isDecodingAhead() const { return _ahead != nullptr; }

    // Drops the CPU copy when the pixels can be made again; true when dropped.
    bool releasePixels();
    // The pixels now live elsewhere (a backend drew them); `source` makes them on demand. Drops
    // the CPU copy and bumps the version; the caller re-tags its own copy with the new version.
    void movePixelsTo(Decoder source);
    // The content asks for linear filtering when the texture is scaled (an atlas page's
    // "filter: Linear"). Backends that filter linearly anyway ignore it; the software one
    // otherwise samples the nearest texel.
    void setLinearFilter(bool linear) { _linearFilter = linear; }
    bool hasLinearFilter() const { return _linearFilter; }
    // Marks the texture as held, so holders hear when it dies.
    void markHeld() { _held = true; }
    // Every texture's CPU pixel bytes, summed over live textures.
    static size_t totalCpuBytes();

    ~Texture2D() override;

  private:
    Texture2D() = default;
    void setCpuPixels(std::vector<uint8_t> rgba);
    bool takeAhead();

    int _width = 0;
    int _height = 0;
    std::string _name;
    Decoder _decoder;
    struct Ahead;
    std::shared_ptr<Ahead> _ahead;  // shared with its worker, which a dying texture leaves be
    std::vector<uint8_t> _pixels;
    bool _decoded = false;
    bool _decodeFailed = false;
    bool _held = false;
    bool _linearFilter = false;
    bool _sourceOnce = false;  // _decoder reads back from a backend, which may not last
    uint64_t _version = 1;
};

}  // namespace eng
