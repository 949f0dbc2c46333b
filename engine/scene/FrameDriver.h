// Drives the engine from outside: the frame size, frames of exactly 1/60 s, and injected
// touches, keys and lifecycle events. Tests, headless and scripted runs, the desktop window and
// the Android entry points all step the director through it.
#pragma once

#include <cstdint>
#include <map>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/EventListener.h"

namespace eng {

class Application;
class Touch;

class FrameDriver {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    // Resets the director and gives it a view of the frame size in pixels.
    explicit FrameDriver(const Size& frameSizeInPixels);
    // Resets the director again, destroying the running scene.
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // Calls the application's context and launch hooks; returns what launch returned.
    bool launch(Application& app);

    void step(int frames = 1);
    // Steps the smallest number of frames that covers `seconds`.
    void advance(float seconds);
    uint64_t frame() const;
    double time() const;

    // Points in world coordinates (y up). One id per finger.
    void touchDown(const Vec2& p, int id = 0);
    void touchMove(const Vec2& p, int id = 0);
    void touchUp(const Vec2& p, int id = 0);
    void touchCancel(int id = 0);
    // Down, one frame, up.
    void tap(const Vec2& p, int id = 0);
    // Down at `from`, moves in `steps` frames to `to`, up there.
    void drag(const Vec2& from, const Vec2& to, int steps = 10, int id = 0);
    bool isTouching(int id = 0) const { return _touches.count(id) != 0; }

    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    // Press and release.
    void key(KeyCode key);

    void enterBackground();
    void enterForeground();

  private:
    std::map<int, RefPtr<Touch>> _touches;
    Application* _app = nullptr;
};

}  // namespace eng
