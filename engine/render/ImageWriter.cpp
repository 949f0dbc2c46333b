/*
 * Turns straight RGBA pixels into PNG or JPEG bytes in memory, and can write those bytes to disk.
 * Saving checks the arguments, picks the encoder from the path's extension and opens the file only
 * once encoding has produced something, so an encoding failure leaves a file already at that path
 * untouched. An empty byte vector is how failure travels from the encoders to the caller.
 */
#include "engine/render/ImageWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "engine/base/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng {

namespace {

// stb may call this many times for one image, so it appends; `context` is the output vector handed
// to the encoder.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<uint8_t> dropAlpha(const uint8_t* rgba, int width, int height) {
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> rgb(count * 3);
    for (size_t i = 0; i < count; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    return rgb;
}

// The dot must come after the last slash: "a/b.PNG" gives ".png", while "shots.v2/pic" gives an
// empty string, which saveImage rejects as an unknown format.
std::string lowerExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// A JPEG header stores each side in 16 bits, so 65535 is its largest; PNG is held to the same
// limit.
bool validArgs(const uint8_t* rgba, int width, int height) {
    return rgba && width > 0 && height > 0 && width <= 65535 && height <= 65535;
}

}  // namespace

std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, bool withAlpha) {
    std::vector<uint8_t> out;
    if (!validArgs(rgba, width, height)) return out;
    // Pictures are written while the player waits (the share picture): a file a little larger
    // for a write several times faster than the library's default effort.
    stbi_write_png_compression_level = 5;
    int ok = 0;
    if (withAlpha) {
        ok = stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba, width * 4);
    } else {
        std::vector<uint8_t> rgb = dropAlpha(rgba, width, height);
        // The last argument is the bytes per row, so it must match the tightly packed three-byte
        // pixels.
        ok = stbi_write_png_to_func(appendBytes, &out, width, height, 3, rgb.data(), width * 3);
    }
    // Callers see only the vector, so a failed encode has to leave it empty.
    if (!ok) out.clear();
    return out;
}

bool saveImage(const std::string& path, const uint8_t* rgba, int width, int height,
               bool withAlpha) {
    if (!validArgs(rgba, width, height)) {
        log("image %s: nothing to write (%dx%d)", path.c_str(), width, height);
        return false;
    }
    std::string ext = lowerExtension(path);
    std::vector<uint8_t> bytes;
    if (ext == ".jpg" || ext == ".jpeg") {
        std::vector<uint8_t> rgb = dropAlpha(rgba, width, height);
        // 90 is the quality, on stb's scale of 1 to 100.
        stbi_write_jpg_to_func(appendBytes, &bytes, width, height, 3, rgb.data(), 90);
    } else if (ext == ".png") {
        bytes = encodePng(rgba, width, height, withAlpha);
    } else {
        log("image %s: unknown image format (use .png or .jpg)", path.c_str());
        return false;
    }
    if (bytes.empty()) {
        log("image %s: could not be encoded", path.c_str());
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) {
        log("image %s: cannot be opened for writing", path.c_str());
        return false;
    }
    // fwrite may only fill the stream's buffer, so a full disk can first show at the flush; the
    // result of the closing fclose is discarded.
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() ||
        std::fflush(f.get()) != 0) {
        log("image %s: write failed", path.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
