#include "engine/scene/ActionsComposite.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    a->autorelease();
    return a;
}

// ---- Sequence ------------------------------------------------------------------------------

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    float end = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->_actions.push_back(a);
        end += a->getDuration();
        s->_ends.push_back(end);
    }
    s->initWithDuration(end);
    s->autorelease();
    return s;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : _actions)
        a->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (FiniteTimeAction* a : _actions)
        copies.push_back(a->clone());
    return createWithVector(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = -1;
}

void Sequence::update(float t) {
    const int count = static_cast<int>(_actions.size());
    const double time = static_cast<double>(t) * _duration;
    while (_target) {
        if (_current < 0) {
            if (count == 0) return;
            _current = 0;
            _actions[0]->startWithTarget(_target);
            continue;
        }
        if (_current >= count) return;
        FiniteTimeAction* child = _actions[static_cast<size_t>(_current)];
        float begin = _current > 0 ? _ends[static_cast<size_t>(_current - 1)] : 0.0f;
        float end = _ends[static_cast<size_t>(_current)];
        bool finished = t >= 1 || time + kActionTimeSlack >= end;
        if (!finished) {
            double d = end - begin;
            child->update(d > 0 ? static_cast<float>(std::clamp((time - begin) / d, 0.0, 1.0))
                                : 1.0f);
            return;
        }
        child->update(1);
        if (!_target) return;
        child->stop();
        ++_current;
        if (_current < count) _actions[static_cast<size_t>(_current)]->startWithTarget(_target);
    }
}

void Sequence::stop() {
    if (_current >= 0 && _current < static_cast<int>(_actions.size())) {
        _actions[static_cast<size_t>(_current)]->stop();
    }
    _current = static_cast<int>(_actions.size());
    ActionInterval::stop();
}

// ---- Spawn ---------------------------------------------------------------------------------

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->_actions.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    s->_finished.assign(s->_actions.size(), false);
    s->initWithDuration(longest);
    s->autorelease();
    return s;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : _actions)
        a->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (FiniteTimeAction* a : _actions)
        copies.push_back(a->clone());
    return createWithVector(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(_finished.begin(), _finished.end(), false);
    for (FiniteTimeAction* a : _actions) {
        a->startWithTarget(target);
        if (!_target) return;
    }
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * _duration;
    for (size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions[i];
        double d = a->getDuration();
        bool ended = t >= 1 || d <= 0 || time + kActionTimeSlack >= d;
        float local = ended ? 1.0f : static_cast<float>(time / d);
        a->update(local);
        if (local >= 1 && _target) {
            a->stop();
            _finished[i] = true;
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) _actions[i]->stop();
        _finished[i] = true;
    }
    ActionInterval::stop();
}

// ---- Repeat --------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!ENG_CHECK(action != nullptr, "Repeat of no action")) return nullptr;
    auto* r = new Repeat();
    r->_inner = action;
    action->retain();
    r->_times = times;
    r->initWithDuration(action->getDuration() * static_cast<float>(times));
    r->autorelease();
    return r;
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
    if (_times > 0) {
        _inner->startWithTarget(target);
        _innerRunning = true;
    }
}

void Repeat::update(float t) {
    if (_times == 0) return;
    const double rounds = t >= 1 ? _times : static_cast<double>(t) * _times;
    const double slack = _duration > 0 ? kActionTimeSlack * _times / _duration : 0;
    while (_target && _completed < _times && (rounds + slack >= _completed + 1 || t >= 1)) {
        _inner->update(1);
        if (!_target) return;
        _inner->stop();
        _innerRunning = false;
        ++_completed;
        if (_completed < _times) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
    }
    if (_target && _completed < _times) {
        _inner->update(static_cast<float>(std::clamp(rounds - _completed, 0.0, 1.0)));
    }
}

void Repeat::stop() {
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

// ---- RepeatForever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!ENG_CHECK(action != nullptr, "RepeatForever of no action")) return nullptr;
    auto* r = new RepeatForever();
    r->_inner = action;
    action->retain();
    r->autorelease();
    return r;
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!_target) return;
    _inner->step(dt);
    // Restart with the time that ran past the end; a run of very short rounds within one frame
    // is capped so that a zero-length action cannot spin.
    for (int rounds = 0; _target && _inner->isDone() && rounds < 64; ++rounds) {
        float overrun = _inner->getOverrun();
        _inner->stop();
        if (!_target) return;
        _inner->startWithTarget(_target);
        if (_inner->getDuration() <= 0) return;
        _inner->step(overrun);
    }
}

void RepeatForever::stop() {
    if (_target) _inner->stop();
    Action::stop();
}

}  // namespace eng
