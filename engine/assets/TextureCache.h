// Textures by file, loaded once. The image size is read from the file header when the
// texture is first asked for; pixels are decoded the first time they are drawn.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace eng {

class TextureCache {
  public:
    static TextureCache* getInstance();

    // Null (with one log line) when the file is missing or not an image.
    Texture2D* addImage(const std::string& name);
    // An image held in memory (embedded particle textures), decoded lazily like files. Null
    // (with one log line naming `key`) when the bytes are not an image; an existing key wins.
    Texture2D* addImageData(const std::string& key, std::vector<uint8_t> bytes);
    // Starts decoding a file's image on a worker thread now (see Texture2D::decodeAhead), for
    // pictures a coming screen draws at once. Null (one log line) as addImage.
    Texture2D* decodeAhead(const std::string& name);
    void decodeAhead(Texture2D* texture);
    // A texture made elsewhere (render targets, embedded particle images) under a key.
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();
    size_t size() const { return _textures.size(); }
    // What the cached images take decoded (4 bytes a pixel), whether decoded yet or not.
    size_t getDecodedBytes() const;

  private:
    TextureCache() = default;
    Texture2D* addLazy(const std::string& path, std::vector<uint8_t> bytes, bool fromFile);
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;  // by full path or key
    // The keys above that are files read here, with the bytes their texture holds while it
    // has not decoded them (a worker decoding ahead reads those rather than the file again).
    std::unordered_map<std::string, std::weak_ptr<const std::vector<uint8_t>>> _files;
};

// Images larger than this on either side are refused from their header, before any pixel
// memory is taken: no content of ours comes near it, and a phone's GPU could not hold it.
constexpr int kMaxImageSide = 8192;

// Decodes PNG, JPEG or TIFF bytes to straight RGBA rows; false when the bytes are not an image or
// the header claims a size beyond kMaxImageSide. What was decoded in a defined but doubtful way
// (palette indices past the palette, drawn opaque black) is described in `notice`.
bool decodeImage(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width,
                 int& height, std::string* notice = nullptr);
// Reads only the header; false when the bytes are not an image of an acceptable size, with the
// reason in `problem` when given.
bool readImageSize(const std::vector<uint8_t>& bytes, int& width, int& height,
                   std::string* problem = nullptr);

}  // namespace eng
