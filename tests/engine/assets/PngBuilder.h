// Builds PNG files in memory for tests: chunks with their checksums, a header, and images from
// their scanlines as stored (each row's filter byte first).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

namespace assettest {

inline std::string be32(uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 8), static_cast<char>(v)};
}

inline std::string pngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    return be32(static_cast<uint32_t>(data.size())) + body + be32(static_cast<uint32_t>(crc));
}

inline std::string ihdr(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType,
                        bool interlaced = false) {
    return pngChunk("IHDR", be32(width) + be32(height) +
                                std::string{static_cast<char>(depth), static_cast<char>(colourType),
                                            0, 0, static_cast<char>(interlaced ? 1 : 0)});
}

inline const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

inline std::string zlibPacked(const std::string& bytes) {
    std::string packed(compressBound(bytes.size()), '\0');
    uLongf size = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    packed.resize(size);
    return packed;
}

}  // namespace assettest
