#include "engine/scene/ActionsEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace {
template <class T>
T* make(ActionInterval* inner) {
    if (!ENG_CHECK(inner != nullptr, "ease of no action")) return nullptr;
    T* a = new T();
    a->initWithAction(inner);
    a->autorelease();
    return a;
}
}  // namespace

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    _inner = action;
    action->retain();
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::update(float t) {
    _inner->update(ease(t));
}

void ActionEase::stop() {
    if (_target) _inner->stop();
    ActionInterval::stop();
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* a = make<EaseIn>(action);
    if (a) a->_rate = rate;
    return a;
}
float EaseIn::ease(float t) const {
    return std::pow(t, _rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* a = make<EaseOut>(action);
    if (a) a->_rate = rate;
    return a;
}
float EaseOut::ease(float t) const {
    return _rate != 0 ? std::pow(t, 1.0f / _rate) : t;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* a = make<EaseInOut>(action);
    if (a) a->_rate = rate;
    return a;
}
float EaseInOut::ease(float t) const {
    float u = t * 2;
    if (u < 1) return 0.5f * std::pow(u, _rate);
    return 1.0f - 0.5f * std::pow(2 - u, _rate);
}

EaseBezier* EaseBezier::create(ActionInterval* action, float p0, float p1, float p2, float p3) {
    auto* a = make<EaseBezier>(action);
    if (a) {
        a->_p[0] = p0;
        a->_p[1] = p1;
        a->_p[2] = p2;
        a->_p[3] = p3;
    }
    return a;
}
float EaseBezier::ease(float t) const {
    float u = 1 - t;
    return u * u * u * _p[0] + 3 * t * u * u * _p[1] + 3 * t * t * u * _p[2] + t * t * t * _p[3];
}

}  // namespace eng
