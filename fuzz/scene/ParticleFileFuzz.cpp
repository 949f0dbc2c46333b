// Any bytes as a particle file through the particle system: the plist and particle readers, an
// embedded texture decoded from the file, then a second of emitting and simulating.
#include <cstddef>
#include <cstdint>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/ParticleSystem.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzscratch::quietLogs();
    eng::FileUtils::getInstance()->setResourceRoots({fuzzscratch::folder().string()});
    fuzzscratch::write("effect.plist", data, size);
    {
        eng::ParticleSystem* system = eng::ParticleSystemQuad::create("effect.plist");
        for (int frame = 0; frame < 60; ++frame)
            system->update(1.0f / 60.0f);
        system->stopSystem();
        system->update(0.5f);
    }
    eng::AutoreleasePool::shared().drain();
    eng::TextureCache::getInstance()->removeAllTextures();
    fuzzscratch::clear();
    return 0;
}
