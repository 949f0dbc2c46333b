#include "engine/scene/ActionsAppearance.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {
template <class T>
T* make(float duration) {
    T* a = new T();
    a->setDuration(duration < 0 ? 0 : duration);
    a->autorelease();
    return a;
}
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}
}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = make<FadeTo>(duration);
    a->_to = opacity;
    return a;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_from, _to, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = make<FadeIn>(duration);
    a->_to = 255;
    return a;
}

FadeOut* FadeOut::create(float duration) {
    auto* a = make<FadeOut>(duration);
    a->_to = 0;
    return a;
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = make<TintTo>(duration);
    a->_to = color;
    return a;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    _target->setColor(
        {lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)});
}

Blink* Blink::create(float duration, int times) {
    auto* a = make<Blink>(duration);
    a->_times = times < 1 ? 1 : times;
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t) {
    if (!_target) return;
    if (t >= 1) {
        _target->setVisible(_originalVisible);
        return;
    }
    float slice = 1.0f / static_cast<float>(_times);
    float m = std::fmod(t, slice);
    _target->setVisible(m > slice / 2);
}

void Blink::stop() {
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

}  // namespace eng
