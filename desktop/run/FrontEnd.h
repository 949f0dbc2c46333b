// The desktop front-end: one run of the application, in a window or headless, driven by real
// time, a frame count or a script. Frames are stepped through the engine's FrameDriver
// (fixed 1/60 s) except in an unscripted window, which steps with real time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/automation/SceneDump.h"
#include "desktop/run/DesktopOptions.h"

struct SDL_Window;
union SDL_Event;

namespace eng {
class Application;
class FrameDriver;
class FrameRenderer;
}  // namespace eng

namespace desktop {

// Exit codes of the executable.
enum ExitCode : int { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

class FrontEnd {
  public:
    explicit FrontEnd(DesktopOptions options);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // Sets up files, store, audio, the window or surface and the renderer, then launches
    // `app` (kept, not owned). False with `error` when the run cannot start.
    bool start(eng::Application& app, std::string& error);
    // Runs to the end the options ask for; returns the exit code, printing problems.
    int run();

    // ---- Driving (scripts, tests) ---------------------------------------------------------
    // One fixed frame of 1/60 s. In a window it also shows the frame and handles events.
    void step();
    // Frames this run has stepped, counting those the director skipped while the app was in
    // the background: the clock scripts and --frames count in.
    uint64_t frame() const;
    eng::FrameDriver& driver() { return *_driver; }
    // Scene points of the visible area (the director's win size).
    eng::Size visibleSize() const;
    // True once the window was closed or the director ended.
    bool quitRequested() const { return _quit; }

    // Draws the current scene and writes it as a PNG. False with `error`.
    bool screenshot(const std::string& path, std::string& error);
    // Draws the current scene and waits until its pixels are made, writing nothing: what a
    // launch costs up to a shown frame.
    void drawAndFinishFrame();
    // Writes a JSON dump (see SceneDump.h), hidden nodes too with `withHidden`. False with
    // `error`.
    bool dump(const std::string& path, std::string& error, bool withHidden = false);
    std::string dumpJson(bool withHidden = false);

    // Hooks the game's host fills: the calls it received since the last take, and the store.
    void setHostCallSource(std::function<std::vector<std::string>()> source) {
        _hostCalls = std::move(source);
    }
    void setStoreSource(std::function<std::vector<DumpField>()> source) {
        _store = std::move(source);
    }
    // One window event: touches, typed text and keys (tests feed events here directly).
    void handleEvent(const SDL_Event& e);
    // Typing as the window's keyboard does it: text goes to the focused edit box (none: it is
    // dropped); Backspace deletes in the focused box, and is the back key when there is none.
    void typeText(const std::string& utf8);
    void backspace();

    // Runs before every frame (the autoplayer's moves).
    void setBeforeFrame(std::function<void()> hook) { _beforeFrame = std::move(hook); }

    const DesktopOptions& options() const { return _options; }
    eng::FrameRenderer* renderer() { return _renderer.get(); }
    // Durations of the frames run so far, in milliseconds (update + draw + present).
    const std::vector<double>& frameTimes() const { return _frameTimes; }

  private:
    // The simulated notch and home indicator over the frame being drawn, when asked for.
    void drawDevice();
    bool openWindow(std::string& error);
    void frameOnce(float dt, bool fixed);
    void drawFrame();
    eng::Vec2 windowToWorld(int x, int y) const;
    int runWindowRealTime();

    DesktopOptions _options;
    std::unique_ptr<eng::FrameDriver> _driver;
    std::unique_ptr<eng::FrameRenderer> _renderer;
    SDL_Window* _window = nullptr;
    eng::Application* _app = nullptr;
    bool _sdlVideo = false;
    bool _quit = false;
    bool _background = false;
    bool _mouseDown = false;
    std::vector<int64_t> _fingers;  // SDL finger ids by touch id - 1 (0 is the mouse)
    std::function<std::vector<std::string>()> _hostCalls;
    std::function<std::vector<DumpField>()> _store;
    std::function<void()> _beforeFrame;
    std::vector<double> _frameTimes;
    uint64_t _frames = 0;
};

// "median 3.1 ms, p95 4.0, p99 6.2, max 9.9 over 3600 frames"; empty for no frames.
std::string describeFrameTimes(std::vector<double> times);

}  // namespace desktop
