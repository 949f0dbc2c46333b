// The hueshot executable's command line.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/host/HostConfig.h"
#include "desktop/run/DisplayPresets.h"

namespace desktop {

struct DesktopOptions {
    FrameSize frame{1080, 1920};   // pixels; the game's frame whatever the window does
    eng::SafeAreaInsets safeArea;  // pixels the simulated notch and bars cover; a preset's own
    bool deviceOverlay = true;     // the notch and home indicator drawn over those insets
    bool headless = false;         // no window: an offscreen frame
    std::optional<uint64_t> seed;  // engine random; none: from entropy
    std::string storePath;         // persistent store file; empty: the default place
    std::string lang;              // host language code; empty: the host's default
    int64_t frames = -1;           // frames to run; -1: until the window closes / script ends
    std::string scriptPath;
    std::string dumpPath;             // a dump written when the run ends
    std::string screenshotDir = ".";  // screenshots and script dumps
    std::string hostConfigPath;
    HostConfig hostConfig;  // read from hostConfigPath
    // Store values written before the launch, as "KEY=VALUE" (true/false, a whole number, or
    // text), to start from a chosen save.
    std::vector<std::string> storeValues;
    std::vector<std::string> assetRoots;  // folders holding the generated asset tree
    std::string writablePath;             // empty: the per-user default
    bool mute = false;                    // silent audio even with a device
    bool softwareRenderer = false;        // SDL's software renderer, not GL ES
    bool drawEveryFrame = false;          // headless: draw frames nobody looks at
    int mode = -1;      // -1: splash and title, as on a phone; 0..2: straight into a round of it
    std::string scene;  // a scene to open with (firstSceneTag); empty: the usual start
    int64_t soakEvents = 0;          // headless: a random-input soak of this many events
    bool autoplay = false;           // the built-in player plays
    float autoplayDelay = 0.35f;     // seconds between its moves (plus up to half)
    float autoplayMistakes = 0.03f;  // chance that a move is wrong
};

struct ParsedOptions {
    std::optional<DesktopOptions> options;  // empty: exit with exitCode, printing message
    int exitCode = 0;                       // 0 for --help, 2 for bad options
    std::string message;
};

ParsedOptions parseDesktopOptions(int argc, const char* const* argv);

// The scenes a run may open with by name (--scene), with their tags (SceneTags.h): scenes a
// fresh start does not show, opened through the scene flow as the first scene.
const std::map<std::string, int>& firstScenes();
// The tag of a --scene name; 0 (the usual first scene) for "" or a name not in the table.
int firstSceneTag(const std::string& name);

}  // namespace desktop
