#include "engine/scene/ActionsInstant.h"

#include "engine/scene/Node.h"

namespace eng {

namespace {
template <class T>
T* make() {
    T* a = new T();
    a->autorelease();
    return a;
}
}  // namespace

Show* Show::create() {
    return make<Show>();
}
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() {
    return make<Hide>();
}
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

Place* Place::create(const Vec2& position) {
    auto* a = make<Place>();
    a->_position = position;
    return a;
}
void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = make<CallFunc>();
    a->_fn = std::move(fn);
    return a;
}
void CallFunc::update(float) {
    if (_target && _fn) _fn();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = make<RemoveSelf>();
    a->_cleanup = cleanup;
    return a;
}
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace eng
