// Any bytes through the plist parser and then both plist readers: never a crash, a hang or a
// sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/DataDecoding.h"
#include "engine/assets/ParticleConfig.h"
#include "engine/assets/Plist.h"
#include "engine/assets/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    eng::PlistValue root = eng::parsePlist(data, size, error);
    if (root.isNone()) return 0;
    eng::SpriteSheetDef sheet;
    std::vector<std::string> warnings;
    eng::readSpriteSheet(root, sheet, error, &warnings);
    eng::ParticleConfig config;
    if (eng::readParticleConfig(root, config, error)) {
        std::vector<uint8_t> bytes, image;
        if (eng::base64Decode(config.textureImageData, bytes) && eng::looksCompressed(bytes))
            eng::inflateData(bytes, image, 1 << 20);
    }
    return 0;
}
