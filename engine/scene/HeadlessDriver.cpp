#include "engine/scene/HeadlessDriver.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Touch.h"

namespace eng {

HeadlessDriver::HeadlessDriver(const Size& frameSize) {
    Director* d = Director::getInstance();
    d->reset();
    d->setOpenGLView(GLView::create("headless", frameSize));
}

HeadlessDriver::~HeadlessDriver() {
    for (auto& [id, touch] : _touches) {
        Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(touch.get());
    }
    _touches.clear();
    Director::getInstance()->reset();
}

bool HeadlessDriver::launch(Application& app) {
    _app = &app;
    app.initGLContextAttrs();
    bool ok = app.applicationDidFinishLaunching();
    AutoreleasePool::shared().drain();
    return ok;
}

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop(kFrameTime);
}

void HeadlessDriver::advance(float seconds) {
    // The slack keeps a whole number of frames (1.0 s = 60 frames) from rounding up to one more.
    int frames = static_cast<int>(std::ceil(seconds / kFrameTime - 1e-3));
    step(frames);
}

uint64_t HeadlessDriver::frame() const {
    return Director::getInstance()->getTotalFrames();
}
double HeadlessDriver::time() const {
    return Director::getInstance()->getTotalTime();
}

void HeadlessDriver::touchDown(const Vec2& p, int id) {
    if (_touches.count(id)) touchUp(p, id);
    RefPtr<Touch> t(Touch::create(id, p));
    _touches[id] = t;
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(t.get());
}

void HeadlessDriver::touchMove(const Vec2& p, int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    it->second->moveTo(p);
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(it->second.get());
}

void HeadlessDriver::touchUp(const Vec2& p, int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    RefPtr<Touch> t = it->second;
    _touches.erase(it);
    t->moveTo(p);
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(t.get());
}

void HeadlessDriver::touchCancel(int id) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    RefPtr<Touch> t = it->second;
    _touches.erase(it);
    Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(t.get());
}

void HeadlessDriver::tap(const Vec2& p, int id) {
    touchDown(p, id);
    step();
    touchUp(p, id);
}

void HeadlessDriver::drag(const Vec2& from, const Vec2& to, int steps, int id) {
    touchDown(from, id);
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        step();
        touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
    }
    touchUp(to, id);
}

void HeadlessDriver::keyDown(KeyCode key) {
    Director::getInstance()->getEventDispatcher()->dispatchKey(key, true);
}

void HeadlessDriver::keyUp(KeyCode key) {
    Director::getInstance()->getEventDispatcher()->dispatchKey(key, false);
}

void HeadlessDriver::key(KeyCode k) {
    keyDown(k);
    keyUp(k);
}

void HeadlessDriver::enterBackground() {
    if (_app) _app->applicationDidEnterBackground();
}

void HeadlessDriver::enterForeground() {
    if (_app) _app->applicationWillEnterForeground();
}

}  // namespace eng
