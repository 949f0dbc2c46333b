// The answers the simulated host gives, read from a small JSON file (--host-config):
//
//     { "videos": "available" | "failing" | "none", "signedIn": true, "rank": 12,
//       "isGoogle": false, "signInAfter": 3.0, "rankDelay": 1.5,
//       "rankQuery": "answers" | "fails", "scores": { "LEADERBOARD_ID": 250 } }
//
// Every field is optional; missing ones keep the defaults below. Together they reach every
// outcome of the games service: signed out (the default), signing in (signInAfter: the service
// signs in by itself that many seconds after launch and tells the game), a rank ready after a
// delay (signedIn, scores, rankDelay), a failed query (rankQuery "fails": no rank ever
// arrives) and no best score (a leaderboard without a score of the player's).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

struct HostConfig {
    enum class Videos { Available, Failing, None };
    Videos videos = Videos::Available;
    bool signedIn = false;
    int rank = 0;  // world rank the games service reports; 0 = none
    bool isGoogle = false;
    std::optional<float> signInAfter;  // seconds after launch; none: only a manual sign-in
    float rankDelay = 1.5f;            // seconds until a requested rank can be read
    bool rankQueryFails = false;
    // The player's best on leaderboards, as if posted from another device.
    std::vector<std::pair<std::string, int>> scores;
};

// Null with `error` naming the file (or "host config") and the problem.
std::optional<HostConfig> parseHostConfig(const std::string& json, const std::string& fileName,
                                          std::string& error);
std::optional<HostConfig> loadHostConfig(const std::string& path, std::string& error);
const char* toString(HostConfig::Videos videos);

}  // namespace desktop
