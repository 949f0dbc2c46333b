// The answers the simulated host gives, read from a small JSON file (--host-config):
//
//     { "videos": "available" | "failing" | "none", "signedIn": true, "rank": 12,
//       "isGoogle": false }
//
// Every field is optional; missing ones keep the defaults below.
#pragma once

#include <optional>
#include <string>

namespace desktop {

struct HostConfig {
    enum class Videos { Available, Failing, None };
    Videos videos = Videos::Available;
    bool signedIn = false;
    int rank = 0;  // world rank the games service reports; 0 = none
    bool isGoogle = false;
};

// Null with `error` naming the file (or "host config") and the problem.
std::optional<HostConfig> parseHostConfig(const std::string& json, const std::string& fileName,
                                          std::string& error);
std::optional<HostConfig> loadHostConfig(const std::string& path, std::string& error);
const char* toString(HostConfig::Videos videos);

}  // namespace desktop
