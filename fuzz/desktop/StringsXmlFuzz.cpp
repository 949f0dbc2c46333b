// Any bytes as an Android strings.xml resource file of the desktop host.
#include <cstddef>
#include <cstdint>

#include "desktop/host/DesktopHost.h"
#include "engine/base/Log.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzscratch::quietLogs();
    std::string path = fuzzscratch::write("strings.xml", data, size);
    size_t total = 0;
    for (const auto& [key, text] : desktop::DesktopHost::readStrings(path))
        total += key.size() + text.size();
    fuzzscratch::clear();
    return total == 1 ? 0 : 0;
}
