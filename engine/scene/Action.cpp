#include "engine/scene/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

bool ActionInterval::initWithDuration(float d) {
    _duration = std::max(0.0f, d);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
}

// The first step counts its whole dt: an action started between two frames has run for one
// frame's time at the next one, so chained timings add up exactly.
void ActionInterval::step(float dt) {
    _elapsed += dt;
    if (_duration <= 0) _elapsed = 0;
    float t = isDone() ? 1.0f : static_cast<float>(std::clamp(_elapsed / _duration, 0.0, 1.0));
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1);
}

}  // namespace eng
