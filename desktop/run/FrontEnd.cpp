#include "desktop/run/FrontEnd.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/automation/KitButtons.h"
#include "desktop/run/DeviceOverlay.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/RendererFactory.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserStore.h"

namespace desktop {

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

KeyCode keyFor(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
            return KeyCode::BACK;
        case SDLK_m:
        case SDLK_F1:
            return KeyCode::MENU;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::ENTER;
        default:
            return KeyCode::NONE;
    }
}

// Creates the folder when missing and proves it takes files.
bool ensureWritableDir(const std::string& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string probe = (std::filesystem::path(dir) / ".hueshot-write-test").string();
    std::ofstream out(probe);
    if (!out || !(out << "x") || (out.close(), !out)) {
        error = dir + ": folder cannot be written";
        return false;
    }
    std::filesystem::remove(probe, ec);
    return true;
}

// "KEY=VALUE" pairs into the open store, typed as a save would hold them, then flushed.
void applyStoreValues(const std::vector<std::string>& pairs) {
    UserStore* store = UserStore::getInstance();
    if (!store || pairs.empty()) return;
    for (const std::string& kv : pairs) {
        const size_t eq = kv.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        const std::string key = kv.substr(0, eq), value = kv.substr(eq + 1);
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (value == "true" || value == "false") {
            store->setBoolForKey(key, value == "true");
        } else if (!value.empty() && *end == '\0' && errno == 0 && number >= INT32_MIN &&
                   number <= INT32_MAX) {
            store->setIntegerForKey(key, static_cast<int>(number));
        } else {
            store->setStringForKey(key, value);
        }
    }
    store->flush();
}

}  // namespace

FrontEnd::FrontEnd(DesktopOptions options) : _options(std::move(options)) {}

FrontEnd::~FrontEnd() {
    _driver.reset();  // the director drops the scene while the renderer still exists
    Director::getInstance()->setRenderer(nullptr);
    _renderer.reset();
    SimpleAudioEngine::end();
    UserStore::destroyInstance();
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool FrontEnd::start(Application& app, std::string& error) {
    const FrameSize f = _options.frame;
    if (!ensureWritableDir(_options.screenshotDir, error)) return false;
    FileUtils* files = FileUtils::getInstance();
    if (!_options.assetRoots.empty()) files->setResourceRoots(_options.assetRoots);
    if (!_options.writablePath.empty()) files->setWritablePath(_options.writablePath);

    if (_options.seed)
        sharedRandom().setSeed(*_options.seed);
    else
        sharedRandom().seedFromEntropy();

    std::string storePath = _options.storePath.empty()
                                ? UserStore::defaultPath(files->getWritablePath())
                                : _options.storePath;
    UserStore::openShared(storePath);
    applyStoreValues(_options.storeValues);

    if (_options.headless) {
        _renderer = createHeadlessRenderer(f.width, f.height, {_options.softwareRenderer});
        if (!_renderer) {
            error = "no renderer could start (" + std::string(SDL_GetError()) + ")";
            return false;
        }
        _renderer->setFrameDrawingEnabled(_options.drawEveryFrame);
    } else if (!openWindow(error)) {
        return false;
    }
    // Headless runs are for machines: no device is opened even when one exists.
    installDefaultAudio(_options.mute || _options.headless);

    _driver = std::make_unique<FrameDriver>(
        Size(static_cast<float>(f.width), static_cast<float>(f.height)));
    Director::getInstance()->getOpenGLView()->setSafeAreaInsets(_options.safeArea);
    Director::getInstance()->setRenderer(_renderer.get());
    _app = &app;
    if (!_driver->launch(app)) {
        error = "the application did not start";
        return false;
    }
    return true;
}

bool FrontEnd::openWindow(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error =
            std::string("no display (") + SDL_GetError() + "); use --headless to run without one";
        return false;
    }
    _sdlVideo = true;
    const FrameSize f = _options.frame;
    // Start at a size that fits the screen, keeping the frame's shape; the frame itself keeps
    // its size and is scaled into the window.
    int winW = f.width, winH = f.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        double scale = std::min({1.0, 0.9 * usable.w / f.width, 0.9 * usable.h / f.height});
        winW = std::max(1, static_cast<int>(f.width * scale));
        winH = std::max(1, static_cast<int>(f.height * scale));
    }
    _window =
        SDL_CreateWindow("Hueshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             windowFlagsForRenderer({_options.softwareRenderer}));
    if (!_window) {
        error = std::string("no window (") + SDL_GetError() + "); use --headless";
        return false;
    }
    _renderer = createWindowRenderer(_window, f.width, f.height, {_options.softwareRenderer});
    if (!_renderer) {
        error = std::string("no renderer for the window (") + SDL_GetError() + ")";
        return false;
    }
    // Typed text reaches a focused edit box as text events (SDL turns them on with the video
    // subsystem on desktops; say so rather than rely on it).
    SDL_StartTextInput();
    return true;
}

uint64_t FrontEnd::frame() const {
    return _frames;
}

Size FrontEnd::visibleSize() const {
    return Director::getInstance()->getVisibleSize();
}

void FrontEnd::frameOnce(float dt, bool fixed) {
    if (_beforeFrame) _beforeFrame();
    auto t0 = Clock::now();
    Director* d = Director::getInstance();
    // In the background the director skips its frames: the window keeps its last picture
    // rather than showing a blank one, while the run's clock goes on.
    bool drawn = d->isAnimating();
    if (drawn) {
        _renderer->setWorldRect(Rect(Vec2::ZERO, d->getWinSize()));
        _renderer->beginFrame(Color4B(0, 0, 0, 255));
    }
    if (fixed)
        _driver->step();
    else
        d->mainLoop(dt);
    if (drawn) {
        drawDevice();
        _renderer->endFrame();
    }
    ++_frames;
    _frameTimes.push_back(msSince(t0));
    if (d->isEnded()) _quit = true;
}

void FrontEnd::step() {
    if (_window) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handleEvent(e);
    }
    frameOnce(FrameDriver::kFrameTime, true);
}

Vec2 FrontEnd::windowToWorld(int x, int y) const {
    // Undo the letterbox fit of the renderer's endFrame, then map pixels to points (y up).
    int outW = 0, outH = 0;
    SDL_GetWindowSize(_window, &outW, &outH);
    const FrameSize f = _options.frame;
    float scale = std::min(static_cast<float>(outW) / static_cast<float>(f.width),
                           static_cast<float>(outH) / static_cast<float>(f.height));
    if (scale <= 0) return Vec2::ZERO;
    float offX = (static_cast<float>(outW) - static_cast<float>(f.width) * scale) / 2;
    float offY = (static_cast<float>(outH) - static_cast<float>(f.height) * scale) / 2;
    float px = (static_cast<float>(x) - offX) / scale;
    float py = (static_cast<float>(y) - offY) / scale;
    Size win = visibleSize();
    return {px * win.width / static_cast<float>(f.width),
            (static_cast<float>(f.height) - py) * win.height / static_cast<float>(f.height)};
}

void FrontEnd::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            _driver->touchDown(windowToWorld(e.button.x, e.button.y), 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            _driver->touchMove(windowToWorld(e.motion.x, e.motion.y), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = false;
            _driver->touchUp(windowToWorld(e.button.x, e.button.y), 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            SDL_GetWindowSize(_window, &w, &h);
            Vec2 p = windowToWorld(static_cast<int>(e.tfinger.x * static_cast<float>(w)),
                                   static_cast<int>(e.tfinger.y * static_cast<float>(h)));
            auto it = std::find(_fingers.begin(), _fingers.end(), e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN && it == _fingers.end()) {
                it = std::find(_fingers.begin(), _fingers.end(), -1);
                if (it == _fingers.end()) it = _fingers.insert(_fingers.end(), -1);
                *it = e.tfinger.fingerId;
            }
            if (it == _fingers.end()) break;
            int id = static_cast<int>(it - _fingers.begin()) + 1;
            if (e.type == SDL_FINGERDOWN)
                _driver->touchDown(p, id);
            else if (e.type == SDL_FINGERMOTION)
                _driver->touchMove(p, id);
            else {
                _driver->touchUp(p, id);
                *it = -1;
            }
            break;
        }
        case SDL_TEXTINPUT:
            typeText(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // While an edit box has the focus, Backspace edits its text rather than going back.
            if (EditBox::getFocused() && e.key.keysym.sym == SDLK_BACKSPACE) {
                if (e.type == SDL_KEYDOWN) backspace();
                break;
            }
            if (e.key.repeat) break;
            KeyCode k = keyFor(e.key.keysym.sym);
            if (k == KeyCode::NONE) break;
            if (e.type == SDL_KEYDOWN)
                _driver->keyDown(k);
            else
                _driver->keyUp(k);
            break;
        }
        case SDL_WINDOWEVENT: {
            Uint8 w = e.window.event;
            bool leave = w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED;
            bool back = w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED;
            if (leave && !_background) {
                _background = true;
                _driver->enterBackground();
            } else if (back && _background) {
                _background = false;
                _driver->enterForeground();
            }
            break;
        }
        default:
            break;
    }
}

void FrontEnd::typeText(const std::string& utf8) {
    if (EditBox* box = EditBox::getFocused()) box->insertText(utf8);
}

void FrontEnd::backspace() {
    if (EditBox* box = EditBox::getFocused())
        box->deleteBackward();
    else
        _driver->key(KeyCode::BACK);
}

int FrontEnd::runWindowRealTime() {
    auto last = Clock::now();
    while (!_quit && (_options.frames < 0 || static_cast<int64_t>(frame()) < _options.frames)) {
        auto frameStart = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handleEvent(e);
        float dt = static_cast<float>(std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        dt = std::clamp(dt, 0.0f, 0.1f);  // a stall (dragging the window) is not a time jump
        frameOnce(dt, false);
        // Without vsync, hold the frame interval.
        double interval = Director::getInstance()->getAnimationInterval() * 1000.0;
        double spent = msSince(frameStart);
        if (spent < interval - 1) SDL_Delay(static_cast<Uint32>(interval - spent));
    }
    return kExitOk;
}

void FrontEnd::drawDevice() {
    if (_options.deviceOverlay)
        drawDeviceOverlay(*_renderer, Director::getInstance()->getWinSize(), _options.safeArea);
}

int FrontEnd::run() {
    if (_window) return runWindowRealTime();
    while (!_quit && static_cast<int64_t>(frame()) < _options.frames)
        step();
    return kExitOk;
}

void FrontEnd::drawFrame() {
    bool was = _renderer->isFrameDrawingEnabled();
    _renderer->setFrameDrawingEnabled(true);
    Director* d = Director::getInstance();
    _renderer->setWorldRect(Rect(Vec2::ZERO, d->getWinSize()));
    _renderer->beginFrame(Color4B(0, 0, 0, 255));
    d->drawScene();
    drawDevice();
    _renderer->endFrame();
    _renderer->setFrameDrawingEnabled(was);
}

void FrontEnd::drawAndFinishFrame() {
    drawFrame();
    _renderer->finish();
}

bool FrontEnd::screenshot(const std::string& path, std::string& error) {
    drawFrame();
    std::vector<std::string> lines;
    LogSink previous = setLogSink([&](const std::string& l) { lines.push_back(l); });
    bool ok = _renderer->saveFrame(path);
    setLogSink(previous);
    if (!ok) error = lines.empty() ? path + ": screenshot failed" : lines.front();
    return ok;
}

std::string FrontEnd::dumpJson(bool withHidden) {
    Director* d = Director::getInstance();
    DumpInput in;
    in.scene = d->getRunningScene();
    in.includeHidden = withHidden;
    for (const KitButton& b : listKitButtons(d->getRunningScene()))
        in.buttons.push_back({b.tag, b.name, b.frame, b.worldRect, b.shown, b.armed});
    in.frame = d->getTotalFrames();
    in.time = d->getTotalTime();
    in.winSize = d->getWinSize();
    in.safeArea = d->getSafeAreaRect();
    if (_renderer) in.drawCalls = _renderer->getStats().drawCalls;
    if (_store) in.store = _store();
    if (_hostCalls) in.hostCalls = _hostCalls();
    if (auto* rec = dynamic_cast<RecordingAudioEngine*>(SimpleAudioEngine::getInstance())) {
        for (const AudioCall& c : rec->takeCalls())
            in.audioCalls.push_back(c.describe());
    }
    return SceneDump::shared().toJson(in);
}

bool FrontEnd::dump(const std::string& path, std::string& error, bool withHidden) {
    std::string json = dumpJson(withHidden);
    std::ofstream out(path, std::ios::binary);
    if (!out || !(out << json << '\n') || (out.close(), !out)) {
        error = path + ": dump cannot be written";
        return false;
    }
    return true;
}

std::string describeFrameTimes(std::vector<double> t) {
    if (t.empty()) return {};
    std::sort(t.begin(), t.end());
    auto at = [&](double q) {
        return t[std::min(t.size() - 1, static_cast<size_t>(q * t.size()))];
    };
    char buf[160];
    std::snprintf(buf, sizeof buf, "median %.2f ms, p95 %.2f, p99 %.2f, max %.2f over %zu frames",
                  at(0.5), at(0.95), at(0.99), t.back(), t.size());
    return buf;
}

}  // namespace desktop
