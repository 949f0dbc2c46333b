// The game as the executable runs it: the simulated host, the front-end, the game's exported
// callbacks and GameApp wired together, so that tests run exactly what a player runs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "desktop/automation/Autoplayer.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/run/DesktopOptions.h"
#include "desktop/run/FrontEnd.h"
#include "game/app/GameApp.h"

namespace desktop {

class GameRun {
  public:
    // resDir: the host's resource folder (strings files). The host is installed at once and
    // cleared again by the destructor.
    GameRun(DesktopOptions options, const std::string& resDir);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Starts the front-end and launches the game; false with `error` when it cannot start.
    bool start(std::string& error);

    FrontEnd& frontEnd() { return _frontEnd; }
    DesktopHost& host() { return _host; }
    GameApp& app() { return _app; }

  private:
    DesktopOptions _options;
    DesktopHost _host;
    FrontEnd _frontEnd;
    GameApp _app;
    std::optional<Autoplayer> _player;  // with --autoplay
};

}  // namespace desktop
