#include "desktop/run/DesktopOptions.h"

#include <CLI/CLI.hpp>

#include <map>
#include <sstream>

#include "game/flow/SceneTags.h"

namespace desktop {

namespace {

std::string presetList() {
    std::ostringstream s;
    for (const DisplayPreset& p : displayPresets()) {
        s << "\n    " << p.name << " (" << p.size.width << "x" << p.size.height << ", " << p.shape
          << ")";
    }
    return s.str();
}

}  // namespace

const std::map<std::string, int>& firstScenes() {
    static const std::map<std::string, int> scenes{{"capsule", SceneTags::kCapsule},
                                                   {"debug", SceneTags::kDebug}};
    return scenes;
}

int firstSceneTag(const std::string& name) {
    auto it = firstScenes().find(name);
    return it == firstScenes().end() ? 0 : it->second;
}

ParsedOptions parseDesktopOptions(int argc, const char* const* argv) {
    DesktopOptions o;
    std::string size, safeArea;
    uint64_t seed = 0;
    CLI::App app{"hueshot: the game on the desktop, in a window or headless.", "hueshot"};
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.add_option("--size", size, "Frame size in pixels: WxH or a preset name:" + presetList());
    app.add_option("--safe-area", safeArea,
                   "Edges the system covers, in pixels: LEFT,TOP,RIGHT,BOTTOM, or none (default: "
                   "the --size preset's; tall-phone has a notch and a home bar)");
    app.add_flag("--headless", o.headless, "No window: draw offscreen (GL ES, or software)");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the engine's random numbers");
    app.add_option("--store", o.storePath, "Persistent store file");
    app.add_option("--lang", o.lang, "Language code the host reports (en, ja, ru, zh-CN, ...)");
    app.add_option("--frames", o.frames, "Run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--script", o.scriptPath, "Script of timed input and checks")
        ->check(CLI::ExistingFile);
    app.add_option("--dump", o.dumpPath, "Write a JSON dump here when the run ends");
    app.add_option("--screenshot-dir", o.screenshotDir,
                   "Folder for screenshots and script dumps (default: .)");
    app.add_option("--host-config", o.hostConfigPath, "JSON answers of the simulated host")
        ->check(CLI::ExistingFile);
    app.add_option("--store-value", o.storeValues,
                   "KEY=VALUE written into the store before the launch (repeatable): true or "
                   "false, a whole number, or text")
        ->check([](const std::string& kv) {
            return kv.find('=') == std::string::npos || kv.front() == '='
                       ? std::string("expected KEY=VALUE")
                       : std::string();
        });
    app.add_option("--assets", o.assetRoots, "Folder holding the generated assets (repeatable)");
    app.add_option("--writable", o.writablePath, "Writable folder (pictures, store default)");
    app.add_flag("--mute", o.mute, "No sound even when there is an audio device");
    bool noDeviceOverlay = false;
    app.add_flag("--no-device-overlay", noDeviceOverlay,
                 "Do not draw the simulated notch and home indicator over the safe-area insets "
                 "(in the window and in screenshots)");
    app.add_flag("--software", o.softwareRenderer,
                 "Draw with SDL's software renderer instead of GL ES (window and headless)");
    app.add_flag("--draw-every-frame", o.drawEveryFrame,
                 "Headless: draw every frame, not only screenshots");

    std::map<std::string, int> modes{{"classic", 0}, {"meteor", 1}, {"seasonal", 2}};
    app.add_option(
           "--mode", o.mode,
           "Start straight in a round of this mode (classic, meteor or seasonal) instead of the "
           "splash and title")
        ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case));

    std::vector<std::string> sceneNames;
    for (const auto& [name, tag] : firstScenes())
        sceneNames.push_back(name);
    app.add_option("--scene", o.scene,
                   "Open straight into a scene: capsule (the capsule machine) or debug (the "
                   "tuning values)")
        ->check(CLI::IsMember(sceneNames));

    app.add_option("--soak", o.soakEvents,
                   "Headless: random input over every scene for N events, then report what was "
                   "visited and any fault (exit 1 on a fault)")
        ->check(CLI::PositiveNumber);

    app.add_flag("--autoplay", o.autoplay,
                 "The built-in player plays; headless without --frames or --script it plays "
                 "through the first real round and its game-over screen, then stops");
    app.add_option("--autoplay-delay", o.autoplayDelay, "Autoplay: seconds between moves")
        ->check(CLI::Range(0.0f, 10.0f));
    app.add_option("--autoplay-mistakes", o.autoplayMistakes,
                   "Autoplay: chance (0..1) that a move is wrong")
        ->check(CLI::Range(0.0f, 1.0f));

    ParsedOptions result;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.message = std::string("hueshot: ") + e.what() + "\nRun with --help for usage.";
        return result;
    }
    if (!size.empty()) {
        auto parsed = parseFrameSize(size);
        if (!parsed) {
            result.exitCode = 2;
            result.message = "hueshot: --size " + size +
                             ": expected WxH (1..8192 each) or one of:" + presetList();
            return result;
        }
        o.frame = *parsed;
        if (const DisplayPreset* preset = findDisplayPreset(size)) o.safeArea = preset->safeArea;
    }
    if (!safeArea.empty()) {
        auto parsed = parseSafeAreaInsets(safeArea);
        if (!parsed || parsed->left + parsed->right >= static_cast<float>(o.frame.width) ||
            parsed->top + parsed->bottom >= static_cast<float>(o.frame.height)) {
            result.exitCode = 2;
            result.message = "hueshot: --safe-area " + safeArea +
                             ": expected LEFT,TOP,RIGHT,BOTTOM in pixels that leave room inside "
                             "the frame, or none";
            return result;
        }
        o.safeArea = *parsed;
    }
    o.deviceOverlay = !noDeviceOverlay;
    if (*seedOpt) o.seed = seed;
    if (o.headless && o.frames < 0 && o.scriptPath.empty() && !o.autoplay && o.soakEvents == 0) {
        result.exitCode = 2;
        result.message =
            "hueshot: --headless needs --frames N, --script FILE, --autoplay or --soak N to know "
            "when to stop";
        return result;
    }
    if (!o.hostConfigPath.empty()) {
        std::string error;
        auto config = loadHostConfig(o.hostConfigPath, error);
        if (!config) {
            result.exitCode = 2;
            result.message = "hueshot: --host-config " + error;
            return result;
        }
        o.hostConfig = *config;
    }
    result.options = o;
    return result;
}

}  // namespace desktop
