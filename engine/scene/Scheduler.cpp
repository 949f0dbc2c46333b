#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {
// Accumulated time is compared with a little slack so that a delay which is an exact multiple
// of the frame time fires on the frame a person would expect, not one later.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const TimerKey& key) {
    unschedule(key, target);
    Timer t;
    t.target = target;
    t.key = key;
    t.callback = std::move(callback);
    t.interval = std::max(0.0f, interval);
    t.delay = std::max(0.0f, delay);
    t.repeat = repeat;
    t.paused = paused;
    _timers.add(std::move(t));
}

void Scheduler::scheduleMember(Invoker invoke, void* self, Ref* holder, const void* target,
                               float interval, unsigned repeat, float delay, bool paused,
                               const TimerKey& key) {
    unschedule(key, target);
    Timer t;
    t.target = target;
    t.key = key;
    t.invoke = invoke;
    t.self = self;
    t.holder = holder;
    t.interval = std::max(0.0f, interval);
    t.delay = std::max(0.0f, delay);
    t.repeat = repeat;
    t.paused = paused;
    _timers.add(std::move(t));
}

void Scheduler::fire(Timer& t, float dt) {
    if (!t.invoke) {
        t.callback(dt);
        return;
    }
    // The target may remove (and so release) itself inside its own timer.
    Ref* holder = t.holder;
    if (holder) holder->retain();
    t.invoke(t.self, t.key, dt);
    if (holder) holder->release();
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    unscheduleUpdate(target);
    Timer t;
    t.target = target;
    t.callback = std::move(callback);
    t.priority = priority;
    t.isUpdate = true;
    t.paused = paused;
    _updates.add(std::move(t));
    _updatesNeedSort = true;
}

void Scheduler::unschedule(const TimerKey& key, const void* target) {
    _timers.removeIf([&](const Timer& t) { return t.target == target && t.key == key; });
}

void Scheduler::unscheduleUpdate(const void* target) {
    _updates.removeIf([&](const Timer& t) { return t.target == target; });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    _timers.removeIf([&](const Timer& t) { return t.target == target; });
    _updates.removeIf([&](const Timer& t) { return t.target == target; });
}

void Scheduler::unscheduleAll() {
    _timers.removeIf([](const Timer&) { return true; });
    _updates.removeIf([](const Timer&) { return true; });
}

bool Scheduler::isScheduled(const TimerKey& key, const void* target) const {
    bool found = false;
    _timers.forEachLive([&](const Timer& t) { found |= t.target == target && t.key == key; });
    return found;
}

void Scheduler::pauseTarget(const void* target) {
    auto set = [target](Timer& t) {
        if (t.target == target) t.paused = true;
    };
    _timers.forEachLive(set);
    _updates.forEachLive(set);
}

void Scheduler::resumeTarget(const void* target) {
    auto set = [target](Timer& t) {
        if (t.target == target) t.paused = false;
    };
    _timers.forEachLive(set);
    _updates.forEachLive(set);
}

void Scheduler::update(float rawDt) {
    float dt = rawDt * _timeScale;
    if (_updatesNeedSort && !_updates.locked()) {
        std::stable_sort(_updates.items().begin(), _updates.items().end(),
                         [](const Timer& a, const Timer& b) { return a.priority < b.priority; });
        _updatesNeedSort = false;
    }

    _updates.lock();
    auto& updates = _updates.items();
    for (size_t i = 0, n = updates.size(); i < n; ++i) {
        Timer& t = updates[i];
        if (!t.dead && !t.paused) t.callback(dt);
    }
    _updates.unlock();

    _timers.lock();
    auto& timers = _timers.items();
    for (size_t i = 0, n = timers.size(); i < n; ++i) {
        Timer& t = timers[i];
        if (!t.dead && !t.paused) runTimer(t, dt);
    }
    _timers.unlock();
}

void Scheduler::runTimer(Timer& t, float dt) {
    t.elapsed += dt;
    if (t.interval <= 0 && !t.firstPending) {
        // An every-frame timer fires once a frame with the frame's time.
        t.elapsed = 0;
        ++t.fired;
        if (t.repeat != REPEAT_FOREVER && t.fired > t.repeat) _timers.markDead(t);
        fire(t, dt);
        return;
    }
    while (!t.dead && !t.paused) {
        double due = t.firstPending ? (t.delay > 0 ? t.delay : t.interval) : t.interval;
        if (t.elapsed + kTimeSlack < due) break;
        t.elapsed = std::max(0.0, t.elapsed - due);
        t.firstPending = false;
        ++t.fired;
        // Marked before the call so that the callback may schedule the same key again.
        if (t.repeat != REPEAT_FOREVER && t.fired > t.repeat) _timers.markDead(t);
        fire(t, static_cast<float>(due > 0 ? due : dt));
        if (t.interval <= 0) break;  // an every-frame timer after its delay: once a frame
    }
}

}  // namespace eng
