// Any text as the simulated host's configuration (--host-config): read or refused with a
// message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "desktop/host/HostConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto config = desktop::parseHostConfig(text, "fuzz.json", error);
    if (!config && error.empty()) __builtin_trap();  // a refusal always says why
    if (config) return desktop::toString(config->videos)[0] == 0 ? 1 : 0;
    return 0;
}
