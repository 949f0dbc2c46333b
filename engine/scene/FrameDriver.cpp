#include "engine/scene/FrameDriver.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Touch.h"

namespace eng {

FrameDriver::FrameDriver(const Size& frameSize) {
    Director* d = Director::getInstance();
    d->reset();
    d->setOpenGLView(GLView::create("headless", frameSize));
}

FrameDriver::~FrameDriver() {
    for (auto& [id, touch] : _touches) {
        Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(touch.get());
    }
    _touches.clear();
    Director::getInstance()->reset();
}

bool FrameDriver::launch(Application& app) {
    _app = &app;
    app.initGLContextAttrs();
    bool ok = app.applicationDidFinishLaunching();
    AutoreleasePool::shared().drain();
    return ok;
}

void FrameDriver::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop(kFrameTime);
}

void FrameDriver::advance(float seconds) {
    // The slack keeps a whole number of frames (1.0 s = 60 frames) from rounding up to one more.
    int frames = static_cast<int>(std::ceil(seconds / kFrameTime - 1e-3));
    step(frames);
}

uint64_t FrameDriver::frame() const {
    return Director::getInstance()->getTotalFrames();
}
double FrameDriver::time() const {
    return Director::getInstance()->getTotalTime();
}

void FrameDriver::touchDown(const Vec2& p, int id) {
    if (_touches.count(id)) touchUp(p, id);
    RefPtr<Touch> t(Touch::create(id, p));
    _touches[id] = t;
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(t.get());
}

void FrameDriver::touchMove(const Vec2& p, int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    it->second->moveTo(p);
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(it->second.get());
}

void FrameDriver::touchUp(const Vec2& p, int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    RefPtr<Touch> t = it->second;
    _touches.erase(it);
    t->moveTo(p);
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(t.get());
}

void FrameDriver::touchCancel(int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    RefPtr<Touch> t = it->second;
    _touches.erase(it);
    Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(t.get());
}

void FrameDriver::tap(const Vec2& p, int id) {
    touchDown(p, id);
    step();
    touchUp(p, id);
}

void FrameDriver::drag(const Vec2& from, const Vec2& to, int steps, int id) {
    touchDown(from, id);
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        step();
        touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
    }
    touchUp(to, id);
}

void FrameDriver::keyDown(KeyCode key) {
    Director::getInstance()->getEventDispatcher()->dispatchKey(key, true);
}

void FrameDriver::keyUp(KeyCode key) {
    Director::getInstance()->getEventDispatcher()->dispatchKey(key, false);
}

void FrameDriver::key(KeyCode k) {
    keyDown(k);
    keyUp(k);
}

void FrameDriver::enterBackground() {
    if (_app) _app->applicationDidEnterBackground();
}

void FrameDriver::enterForeground() {
    if (_app) _app->applicationWillEnterForeground();
}

}  // namespace eng
