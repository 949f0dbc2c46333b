// Base64 and zlib/gzip decoding of embedded data.
#include "engine/assets/DataDecoding.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(Base64, DecodesWithWhitespaceAndPadding) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", ""},
                 {"TQ==", "M"},
                 {"TWE=", "Ma"},
                 {"TWFu", "Man"},
                 {" TW\nFu\r\n", "Man"},
                 {"aGVsbG8", "hello"},
                 {"_-8=", "\xff\xef"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::vector<uint8_t> out;
        ASSERT_TRUE(eng::base64Decode(c.in, out));
        EXPECT_EQ(out, bytes(c.out));
    }
    std::vector<uint8_t> out;
    EXPECT_FALSE(eng::base64Decode("ab$c", out));
}

std::vector<uint8_t> compress(const std::string& s, bool gzip) {
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(s.size() + 64);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
    zs.avail_in = static_cast<uInt>(s.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

TEST(Inflate, ZlibAndGzipStreams) {
    const std::string text(5000, 'q');
    for (bool gzip : {false, true}) {
        SCOPED_TRACE(gzip ? "gzip" : "zlib");
        std::vector<uint8_t> packed = compress(text, gzip);
        EXPECT_TRUE(eng::looksCompressed(packed));
        std::vector<uint8_t> out;
        ASSERT_TRUE(eng::inflateData(packed, out));
        EXPECT_EQ(out, bytes(text));
        std::vector<uint8_t> truncated(packed.begin(), packed.begin() + packed.size() / 2);
        EXPECT_FALSE(eng::inflateData(truncated, out));
        EXPECT_TRUE(out.empty());
        EXPECT_FALSE(eng::inflateData(packed, out, 100));  // over the size limit
    }
    std::vector<uint8_t> out;
    EXPECT_FALSE(eng::looksCompressed(bytes("\x89PNG")));
    EXPECT_FALSE(eng::inflateData(bytes("\x78\x9c garbage"), out));
    EXPECT_FALSE(eng::inflateData({}, out));
}

}  // namespace
