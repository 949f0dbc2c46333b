#include "engine/assets/TextureCache.h"

#include <cstdlib>
#include <memory>
#include <unordered_set>

#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageChecks.h"
#include "engine/assets/PngPalette.h"
#include "engine/assets/PngRgba.h"
#include "engine/assets/TiffImage.h"
#include "engine/base/Log.h"

// Zeroed allocations: the JPEG decoder leaves the Huffman tables a file never defines as they
// come from malloc, and then reads them; zeroed, a hostile file decodes to garbage pixels
// the same way every time instead of indexing with leftover heap bytes.
#define STBI_MALLOC(size) std::calloc(1, size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace eng {

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

bool readImageSize(const std::vector<uint8_t>& bytes, int& width, int& height,
                   std::string* problem) {
    auto refuse = [&](std::string why) {
        if (problem) *problem = std::move(why);
        return false;
    };
    if (bytes.empty()) return refuse("empty file");
    if (bytes.size() > 0x7fffffff) return refuse("larger than 2 GB");
    uint32_t claimedW = 0, claimedH = 0;
    if (pngClaimedSize(bytes, claimedW, claimedH) &&
        (claimedW > kMaxImageSide || claimedH > kMaxImageSide))
        return refuse("claims " + std::to_string(claimedW) + "x" + std::to_string(claimedH) +
                      " pixels, beyond the " + std::to_string(kMaxImageSide) + " limit");
    if (looksLikeTiff(bytes)) {
        std::string why;
        if (!readTiffSize(bytes, width, height, why)) return refuse(why);
        if (width > kMaxImageSide || height > kMaxImageSide)
            return refuse("claims " + std::to_string(width) + "x" + std::to_string(height) +
                          " pixels, beyond the " + std::to_string(kMaxImageSide) + " limit");
        return true;
    }
    if (!pngChunksFit(bytes)) return refuse("damaged PNG: a chunk longer than the file");
    if (!jpegHuffmanTablesFit(bytes)) return refuse("damaged JPEG: a Huffman table too large");
    int comp = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                               &comp) ||
        width <= 0 || height <= 0)
        return refuse("not a PNG, JPEG or TIFF image");
    if (width > kMaxImageSide || height > kMaxImageSide)
        return refuse("claims " + std::to_string(width) + "x" + std::to_string(height) +
                      " pixels, beyond the " + std::to_string(kMaxImageSide) + " limit");
    return true;
}

bool decodeImage(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width,
                 int& height, std::string* notice) {
    if (!readImageSize(bytes, width, height)) return false;
    if (looksLikeTiff(bytes)) return decodeTiff(bytes, rgba, width, height);
    if (decodePlainRgbaPng(bytes, rgba, width, height)) return true;
    const PaletteFix palette = padShortPalette(bytes);
    if (palette.indexPastPalette && notice)
        *notice = "pixels use palette entries the file does not define; drawn opaque black";
    const std::vector<uint8_t>& source = palette.padded ? palette.bytes : bytes;
    int comp = 0;
    stbi_uc* pixels = stbi_load_from_memory(source.data(), static_cast<int>(source.size()), &width,
                                            &height, &comp, 4);
    if (!pixels) return false;
    rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        if (Texture2D* t = getTextureForKey(name)) return t;
        log("image not found: %s (searched %s)", name.c_str(),
            FileUtils::getInstance()->describeSearchPaths().c_str());
        return nullptr;
    }
    if (Texture2D* t = getTextureForKey(path)) return t;
    return addLazy(path, FileUtils::getInstance()->getDataFromFile(path), true);
}

Texture2D* TextureCache::addImageData(const std::string& key, std::vector<uint8_t> bytes) {
    if (auto it = _textures.find(key); it != _textures.end()) return it->second.get();
    return addLazy(key, std::move(bytes), false);
}

Texture2D* TextureCache::addLazy(const std::string& path, std::vector<uint8_t> data,
                                 bool fromFile) {
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(data));
    int w = 0, h = 0;
    std::string problem;
    if (!readImageSize(*bytes, w, h, &problem)) {
        log("image unreadable: %s: %s", path.c_str(), problem.c_str());
        return nullptr;
    }
    Texture2D* t = Texture2D::createLazy(
        w, h,
        // A file is read again when the pixels are wanted after a backend released them;
        // bytes given in memory have nowhere to come back from and stay.
        [bytes, path, fromFile](std::vector<uint8_t>& rgba, int& width, int& height) {
            if (bytes->empty()) *bytes = FileUtils::getInstance()->getDataFromFile(path);
            std::string notice;
            bool ok = decodeImage(*bytes, rgba, width, height, &notice);
            if (!notice.empty()) log("image %s: %s", path.c_str(), notice.c_str());
            if (fromFile) {
                bytes->clear();
                bytes->shrink_to_fit();
            }
            return ok;
        },
        path);
    _textures[path] = t;
    if (fromFile)
        _files[path] = bytes;
    else
        _files.erase(path);
    return t;
}

Texture2D* TextureCache::decodeAhead(const std::string& name) {
    Texture2D* texture = addImage(name);
    decodeAhead(texture);
    return texture;
}

void TextureCache::decodeAhead(Texture2D* texture) {
    if (!texture || texture->isDecoded() || texture->isDecodingAhead()) return;
    // Only a file this cache read: its name is the path. The worker shares the bytes the
    // texture holds (only its own decode changes them, which waits for the worker), or those
    // read here once the texture has let them go: it never touches the file system or the log.
    const std::string& path = texture->getName();
    auto it = _textures.find(path);
    auto file = _files.find(path);
    if (it == _textures.end() || it->second.get() != texture || file == _files.end()) return;
    std::shared_ptr<const std::vector<uint8_t>> bytes = file->second.lock();
    if (!bytes || bytes->empty())
        bytes = std::make_shared<const std::vector<uint8_t>>(
            FileUtils::getInstance()->getDataFromFile(path));
    if (bytes->empty()) return;
    texture->decodeAhead([bytes] {
        Texture2D::Decoded d;
        d.ok = decodeImage(*bytes, d.rgba, d.width, d.height, &d.notice);
        return d;
    });
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = _textures.find(name);
    if (it != _textures.end()) return it->second.get();
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) return nullptr;
    it = _textures.find(path);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (_textures.erase(name) == 0) {
        std::string path = FileUtils::getInstance()->fullPathForFilename(name);
        if (!path.empty()) _textures.erase(path);
        _files.erase(path);
    }
    _files.erase(name);
}

size_t TextureCache::getDecodedBytes() const {
    size_t bytes = 0;
    std::unordered_set<const Texture2D*> counted;  // one texture may sit under two keys
    for (const auto& [key, texture] : _textures) {
        if (!counted.insert(texture.get()).second) continue;
        bytes += static_cast<size_t>(texture->getPixelsWide()) *
                 static_cast<size_t>(texture->getPixelsHigh()) * 4;
    }
    return bytes;
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    _files.clear();
}

}  // namespace eng
