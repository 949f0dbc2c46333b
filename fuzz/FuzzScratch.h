// Fuzz targets whose reader takes a file name rather than bytes: the input is written to a
// scratch folder of this process (in memory when /dev/shm exists), emptied after each input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"

namespace fuzzscratch {

inline const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path d = base / ("hs-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Writes bytes to name inside the scratch folder and returns the full path.
inline std::string write(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = (folder() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// Readers log every refusal; a fuzzer feeds them millions.
inline void quietLogs() {
    static bool quiet = (eng::setLogSink([](const std::string&) {}), true);
    (void)quiet;
}

// Removes everything the input left in the folder (side files included).
inline void clear() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzzscratch
