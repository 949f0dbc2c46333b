// Small file helpers of the store: existence, size, the SQLite header test and byte copies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng::storefiles {

bool fileExists(const std::string& path);
// -1 when the file is missing.
long long fileSize(const std::string& path);
// A non-empty file that does not start with the SQLite header.
bool hasForeignHeader(const std::string& path);
std::vector<uint8_t> readBytes(const std::string& path);
// Writes and syncs a whole file; false when any step fails.
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool copyFile(const std::string& from, const std::string& to);

}  // namespace eng::storefiles
