// Atlas reader on arbitrary bytes; every region that reads is mapped to page coordinates.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/skeleton/Atlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto atlas = eng::Atlas::createFromText(text, "fuzz.atlas");
    if (!atlas) return 0;
    float sum = 0;
    for (const eng::AtlasRegion& r : atlas->getRegions()) {
        float u, v;
        r.mapUV(atlas->getPage(r), 1, 1, u, v);
        sum += u + v;
        if (atlas->findRegion(r.name) == nullptr) __builtin_trap();  // every region is findable
    }
    return sum > 1e30f ? 1 : 0;
}
