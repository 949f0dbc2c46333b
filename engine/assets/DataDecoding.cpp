#include "engine/assets/DataDecoding.h"

#include <zlib.h>

namespace eng {

namespace {
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}
}  // namespace

bool base64Decode(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    out.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') break;
        int v = base64Value(c);
        if (v < 0) return false;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return true;
}

bool looksCompressed(const std::vector<uint8_t>& in) {
    if (in.size() < 2) return false;
    if (in[0] == 0x1F && in[1] == 0x8B) return true;  // gzip
    // zlib: deflate method, and the header check bits
    return (in[0] & 0x0F) == 8 && ((in[0] << 8) | in[1]) % 31 == 0;
}

bool inflateData(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, size_t maxOutput) {
    out.clear();
    if (in.empty()) return false;
    z_stream zs{};
    // 15 window bits, +32: detect zlib or gzip from the header
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        size_t got = sizeof chunk - zs.avail_out;
        if (out.size() + got > maxOutput) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
        if (rc == Z_OK && got == 0 && zs.avail_in == 0) {
            rc = Z_BUF_ERROR;  // truncated
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) out.clear();
    return rc == Z_STREAM_END;
}

}  // namespace eng
