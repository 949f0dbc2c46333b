// Any bytes as a TTF/OTF font through the label path: the font cache loads the file, a label
// lays out Latin, Cyrillic and CJK text at two sizes and in a wrapping box, and rasterises it.
#include <cstddef>
#include <cstdint>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TTFont.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzscratch::quietLogs();
    eng::FileUtils::getInstance()->setResourceRoots({fuzzscratch::folder().string()});
    fuzzscratch::write("font.ttf", data, size);
    {
        eng::Label* label = eng::Label::createWithTTF(
            "Ab1 \xd0\x96\xd1\x8f \xe3\x81\x82\xe4\xb8\x96\n\tAV", "font.ttf", 24);
        label->setTTFFontSize(3000);  // beyond the rasteriser's limit: clamped
        label->setDimensions(40, 30);
        label->setString("Wrap me\xe2\x80\x94please \xf0\x9f\x9a\x80");
        (void)label->getContentSize();
    }
    eng::AutoreleasePool::shared().drain();
    eng::TTFontCache::getInstance()->removeAll();
    fuzzscratch::clear();
    return 0;
}
