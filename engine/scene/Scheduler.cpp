#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

namespace {
// Accumulated time is compared with a little slack so that a delay which is an exact multiple
// of the frame time fires on the frame a person would expect, not one later.
constexpr double kTimeSlack = 1e-6;
}  // namespace

TimerChain* TimerTarget::chainOf(const Node* node) {
    return &node->_timers;
}

Scheduler::~Scheduler() {
    unscheduleAll();
}

TimerChain& Scheduler::chainFor(const TimerTarget& target) {
    return target._chain ? *target._chain : _objects[target._object];
}

TimerChain* Scheduler::findChain(const TimerTarget& target) const {
    if (target._chain) return target._chain;
    auto it = _objects.find(target._object);
    return it == _objects.end() ? nullptr : const_cast<TimerChain*>(&it->second);
}

void Scheduler::schedule(Callback callback, const TimerTarget& target, float interval,
                         unsigned repeat, float delay, bool paused, const TimerKey& key,
                         Ref* holder) {
    add(chainFor(target), key, interval, repeat, delay, paused, holder,
        [&](Timer& t) { t.callback = std::move(callback); });
}

void Scheduler::scheduleMember(Invoker invoke, void* self, Ref* holder, const TimerTarget& target,
                               float interval, unsigned repeat, float delay, bool paused,
                               const TimerKey& key) {
    add(chainFor(target), key, interval, repeat, delay, paused, holder, [&](Timer& t) {
        t.invoke = invoke;
        t.self = self;
    });
}

template <class Fill>
void Scheduler::add(TimerChain& chain, const TimerKey& key, float interval, unsigned repeat,
                    float delay, bool paused, Ref* holder, Fill&& fill) {
    Timer* old = chain.first;
    while (old && !(old->key == key))
        old = old->next;
    if (!old) {
        fill(append(chain, key, interval, repeat, delay, paused, holder));
        return;
    }
    // The replaced timer's closure is released when the hold ends, once the new one is in
    // place: its destructor may reach the scheduler.
    DeferredList<Timer>::Hold hold(_timers);
    finish(*old);
    fill(append(chain, key, interval, repeat, delay, paused, holder));
}

Scheduler::Timer& Scheduler::append(TimerChain& chain, const TimerKey& key, float interval,
                                    unsigned repeat, float delay, bool paused, Ref* holder) {
    Timer& t = *_timers.add();
    t.chain = &chain;
    t.key = key;
    t.holder = holder;
    t.interval = std::max(0.0f, interval);
    t.delay = std::max(0.0f, delay);
    t.repeat = repeat;
    t.paused = paused;
    t.prev = chain.last;
    (t.prev ? t.prev->next : chain.first) = &t;
    chain.last = &t;
    return t;
}

void Scheduler::finish(Timer& t) {
    (t.prev ? t.prev->next : t.chain->first) = t.next;
    (t.next ? t.next->prev : t.chain->last) = t.prev;
    t.prev = t.next = nullptr;
    _timers.remove(&t);
}

void Scheduler::fire(Timer& t, float dt) {
    // The target may remove (and so release) itself inside its own timer.
    Ref* holder = t.holder;
    if (holder) holder->retain();
    if (t.invoke) {
        t.invoke(t.self, t.key, dt);
    } else {
        t.callback(dt);
    }
    if (holder) holder->release();
}

void Scheduler::scheduleUpdate(Callback callback, const TimerTarget& target, int priority,
                               bool paused) {
    DeferredList<Timer>::Hold hold(_updates);
    TimerChain& chain = chainFor(target);
    if (chain.update) _updates.remove(chain.update);
    Timer& t = *_updates.add();
    t.chain = &chain;
    t.callback = std::move(callback);
    t.priority = priority;
    t.order = _nextOrder++;
    t.paused = paused;
    chain.update = &t;
    _updatesNeedSort = true;
}

void Scheduler::unschedule(const TimerKey& key, const TimerTarget& target) {
    TimerChain* chain = findChain(target);
    if (!chain) return;
    for (Timer* t = chain->first; t; t = t->next) {
        if (t->key == key) {
            finish(*t);
            return;
        }
    }
}

void Scheduler::unscheduleUpdate(const TimerTarget& target) {
    TimerChain* chain = findChain(target);
    if (!chain || !chain->update) return;
    Timer* t = chain->update;
    chain->update = nullptr;
    _updates.remove(t);
}

void Scheduler::unscheduleAllForTarget(const TimerTarget& target) {
    TimerChain* chain = findChain(target);
    if (!chain || (!chain->first && !chain->update && target._chain)) return;
    // Released when the holds end, once the chain is gone: a closure's destructor may
    // schedule again.
    DeferredList<Timer>::Hold holdTimers(_timers);
    DeferredList<Timer>::Hold holdUpdates(_updates);
    for (Timer* t = chain->first; t;) {
        Timer* next = t->next;
        t->prev = t->next = nullptr;
        _timers.remove(t);
        t = next;
    }
    if (chain->update) _updates.remove(chain->update);
    *chain = TimerChain{};
    if (!target._chain) _objects.erase(target._object);
}

void Scheduler::unscheduleAll() {
    DeferredList<Timer>::Hold holdTimers(_timers);
    DeferredList<Timer>::Hold holdUpdates(_updates);
    auto drop = [](DeferredList<Timer>& list) {
        list.forEachLive([&list](Timer& t) {
            *t.chain = TimerChain{};
            t.prev = t.next = nullptr;
            list.remove(&t);
        });
    };
    drop(_timers);
    drop(_updates);
    _objects.clear();
}

bool Scheduler::isScheduled(const TimerKey& key, const TimerTarget& target) const {
    const TimerChain* chain = findChain(target);
    if (!chain) return false;
    for (const Timer* t = chain->first; t; t = t->next)
        if (t->key == key) return true;
    return false;
}

void Scheduler::setPaused(TimerChain& chain, bool paused) {
    for (Timer* t = chain.first; t; t = t->next)
        t->paused = paused;
    if (chain.update) chain.update->paused = paused;
}

void Scheduler::pauseTarget(const TimerTarget& target) {
    if (TimerChain* chain = findChain(target)) setPaused(*chain, true);
}

void Scheduler::resumeTarget(const TimerTarget& target) {
    if (TimerChain* chain = findChain(target)) setPaused(*chain, false);
}

void Scheduler::update(float rawDt) {
    float dt = rawDt * _timeScale;
    if (_updatesNeedSort && !_updates.locked()) {
        // Orders are unique, so a plain sort is stable without stable_sort's scratch buffer.
        _updates.sortItems([](const Timer* a, const Timer* b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
        _updatesNeedSort = false;
    }

    _updates.lock();
    const auto& updates = _updates.items();
    for (size_t i = 0, n = updates.size(); i < n; ++i) {
        Timer& t = *updates[i];
        if (!t.dead && !t.paused) t.callback(dt);
    }
    _updates.unlock();

    _timers.lock();
    const auto& timers = _timers.items();
    for (size_t i = 0, n = timers.size(); i < n; ++i) {
        Timer& t = *timers[i];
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
        if (t.repeat != REPEAT_FOREVER && t.fired > t.repeat) finish(t);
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
        if (t.repeat != REPEAT_FOREVER && t.fired > t.repeat) finish(t);
        fire(t, static_cast<float>(due > 0 ? due : dt));
        if (t.interval <= 0) break;  // an every-frame timer after its delay: once a frame
    }
}

}  // namespace eng
