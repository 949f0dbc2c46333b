#include "engine/scene/ActionsTransform.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {
template <class T>
T* make() {
    T* a = new T();
    a->autorelease();
    return a;
}
float cubicBezier(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = make<MoveBy>();
    a->initWithDuration(duration);
    a->_delta = delta;
    return a;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Add only what this action changed since its last update, keeping other moves' work.
    Vec2 current = _target->getPosition();
    _start += current - _previous;
    Vec2 next = _start + _delta * t;
    _target->setPosition(next);
    _previous = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = make<MoveTo>();
    a->initWithDuration(duration);
    a->_end = position;
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    _delta = _end - target->getPosition();
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = make<ScaleTo>();
    a->initWithDuration(duration);
    a->_endX = sx;
    a->_endY = sy;
    return a;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(_startX + _deltaX * t, _startY + _deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = make<ScaleBy>();
    a->initWithDuration(duration);
    a->_endX = sx;
    a->_endY = sy;
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

RotateTo* RotateTo::create(float duration, float angle) {
    auto* a = make<RotateTo>();
    a->initWithDuration(duration);
    a->_angle = angle;
    return a;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.0f);
    _diff = std::fmod(_angle - _start, 360.0f);
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _diff * t);
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* a = make<RotateBy>();
    a->initWithDuration(duration);
    a->_delta = deltaAngle;
    return a;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = make<JumpBy>();
    a->initWithDuration(duration);
    a->_delta = delta;
    a->_height = height;
    a->_jumps = jumps < 1 ? 1 : jumps;
    return a;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    float frac = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    if (t >= 1) frac = 0;
    float y = _height * 4 * frac * (1 - frac) + _delta.y * t;
    Vec2 current = _target->getPosition();
    _start += current - _previous;
    Vec2 next = _start + Vec2(_delta.x * t, y);
    _target->setPosition(next);
    _previous = next;
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = make<BezierBy>();
    a->initWithDuration(duration);
    a->_config = config;
    return a;
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (!_target) return;
    const BezierConfig& c = _config;
    Vec2 offset(cubicBezier(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                cubicBezier(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
    Vec2 current = _target->getPosition();
    _start += current - _previous;
    Vec2 next = _start + offset;
    _target->setPosition(next);
    _previous = next;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = make<BezierTo>();
    a->initWithDuration(duration);
    a->_absolute = config;
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 p = target->getPosition();
    _config = {_absolute.controlPoint1 - p, _absolute.controlPoint2 - p, _absolute.endPosition - p};
}

}  // namespace eng
