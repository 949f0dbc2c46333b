// hueshot: the desktop front-end. See --help.
#include <cstdio>

#include "desktop/AutoplaySession.h"
#include "desktop/Autoplayer.h"
#include "desktop/DesktopHost.h"
#include "desktop/DesktopLanguage.h"
#include "desktop/FrontEnd.h"
#include "desktop/GameCallbacks.h"
#include "desktop/HostCallbacks.h"
#include "desktop/Script.h"
#include "desktop/ScriptRunner.h"
#include "engine/assets/FileUtils.h"
#include "engine/host/Host.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/flow/SceneFlow.h"

using namespace eng::desktop;

int main(int argc, char** argv) {
    ParsedOptions parsed = parseDesktopOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    DesktopOptions options = *parsed.options;
    if (options.assetRoots.empty()) options.assetRoots = {HS_ASSETS_DIR};

    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        script = loadScript(options.scriptPath, error);
        if (!script) {
            std::fprintf(stderr, "hueshot: %s\n", error.c_str());
            return kExitFailure;
        }
    }

    DesktopHost host(HS_DESKTOP_RES_DIR, resolveLanguage(options.lang), options.hostConfig);
    eng::setHost(&host);
    registerGameCallbacks(HostCallbacks::shared());

    eng::FileUtils::getInstance()->setWritableFolderName("hueshot");
    FrontEnd frontEnd(options);
    GameApp app;
    app.startupMode = options.mode;
    std::string error;
    if (!frontEnd.start(app, error)) {
        std::fprintf(stderr, "hueshot: %s\n", error.c_str());
        eng::setHost(nullptr);
        return kExitFailure;
    }
    if (options.scene == "capsule") {
        app.checkUnlockedShips();
        SceneFlow::goToCapsule();
    }
    std::optional<Autoplayer> player;
    if (options.autoplay) {
        player.emplace(frontEnd.driver(),
                       AutoplayOptions{options.autoplayDelay, options.autoplayMistakes},
                       options.seed.value_or(1) + 1);
        frontEnd.setBeforeFrame([&player] { player->beforeFrame(); });
    }
    frontEnd.setStoreSource([] {
        std::vector<DumpField> fields;
        eng::UserStore::getInstance()->forEach(
            [&](const std::string& key, const eng::UserStore::AnyValue& v) {
                DumpValue value = std::visit(
                    [](const auto& x) -> DumpValue {
                        using T = std::decay_t<decltype(x)>;
                        if constexpr (std::is_same_v<T, float>)
                            return static_cast<double>(x);
                        else
                            return x;
                    },
                    v);
                fields.push_back({key, value});
            });
        return fields;
    });
    frontEnd.setHostCallSource([&host] {
        std::vector<std::string> lines = host.describeCalls();
        host.clearCalls();
        return lines;
    });
    int code = kExitOk;
    if (options.autoplay && options.headless && !script && options.frames < 0) {
        AutoplaySummary summary;
        if (!runAutoplaySession(frontEnd, options.screenshotDir, summary, error)) {
            std::fprintf(stderr, "hueshot: %s\n", error.c_str());
            code = kExitFailure;
        }
        std::printf("%s\n", summary.describe().c_str());
    } else if (script) {
        if (!runScript(*script, frontEnd, HostCallbacks::shared(), options.screenshotDir,
                       options.frames, error)) {
            std::fprintf(stderr, "hueshot: %s\n", error.c_str());
            code = kExitFailure;
        }
    } else {
        code = frontEnd.run();
    }
    if (!options.dumpPath.empty() && !frontEnd.dump(options.dumpPath, error)) {
        std::fprintf(stderr, "hueshot: %s\n", error.c_str());
        code = kExitFailure;
    }
    std::string stats = describeFrameTimes(frontEnd.frameTimes());
    if (!stats.empty()) std::fprintf(stderr, "hueshot: frame times %s\n", stats.c_str());
    eng::setHost(nullptr);
    return code;
}
