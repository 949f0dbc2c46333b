// Any text as a desktop run script: parsed or refused with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "desktop/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = desktop::parseScript(text, "fuzz.script", error);
    if (!script) return error.empty() ? __builtin_trap(), 0 : 0;  // a refusal always says why
    double sum = static_cast<double>(script->lastFrame());
    for (const auto& e : script->events)
        sum += e.line + static_cast<double>(e.args.size()) + e.x.value + e.y.value;
    return sum == 42 ? 0 : 0;
}
