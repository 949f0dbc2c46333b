// Timers of targets (nodes): every-frame callbacks, repeating callbacks with an interval and
// one-shot callbacks after a delay. Time comes only from update(dt), called once a frame.
//
// Order within a frame: per-frame updates by ascending priority, then every other timer in the
// order it was scheduled. A timer scheduled during a frame first runs in the next frame. A
// repeating timer whose interval is shorter than the frame fires as many times as it is due.
//
// A node's timers are threaded through the node itself, any other target's through one record
// the scheduler looks up: scheduling, unscheduling, pausing and finding cost O(timers of that
// target), whatever the number registered, and a node's first timer allocates nothing but its
// entry's share of a block; a frame costs O(timers registered).
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/scene/DeferredList.h"
#include "engine/scene/TimerChain.h"
#include "engine/scene/TimerKey.h"

namespace eng {

class Node;

// What timers belong to: a node (its chain is in the node) or any other object (its chain is
// looked up by address). A pointer to a class must name a complete type, so that a node is
// never mistaken for another object.
class TimerTarget {
  public:
    template <class T>
    TimerTarget(const T* target)  // NOLINT(google-explicit-constructor): a target reads as one
        : _object(target) {
        if constexpr (std::is_class_v<T>) {
            static_assert(sizeof(T) > 0, "a timer target's type must be complete");
            if constexpr (std::is_base_of_v<Node, T>) _chain = chainOf(target);
        }
    }

  private:
    friend class Scheduler;
    static TimerChain* chainOf(const Node* node);
    const void* _object;
    TimerChain* _chain = nullptr;
};

struct TimerEntry {
    using Invoker = void (*)(void* self, const TimerKey& key, float dt);
    TimerChain* chain = nullptr;  // the target's
    TimerEntry* prev = nullptr;   // the target's timers, in scheduling order
    TimerEntry* next = nullptr;
    TimerKey key;
    std::function<void(float)> callback;
    Invoker invoke = nullptr;  // member-function timers use this instead of callback
    void* self = nullptr;
    Ref* holder = nullptr;  // not retained between calls
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    unsigned fired = 0;
    int priority = 0;
    uint64_t order = 0;        // ties between equal priorities go to the earlier update
    bool firstPending = true;  // the delay (or first interval) has not passed yet
    bool paused = false;
    bool dead = false;
};

class Scheduler {
  public:
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFFu;
    using Callback = std::function<void(float)>;

    // interval 0: every frame. delay 0: the first firing comes one interval from now (next
    // frame for interval 0). repeat: firings after the first. Replaces a live timer with the
    // same target and key. A timer created for a paused target starts paused. `holder`, when
    // given, is retained while the callback runs (a node whose callback may remove it).
    void schedule(Callback callback, const TimerTarget& target, float interval, unsigned repeat,
                  float delay, bool paused, const TimerKey& key, Ref* holder = nullptr);
    // A member-function timer that allocates nothing: `invoke(self, key, dt)` calls the member
    // function whose bits the key holds. `holder` is retained while the call runs.
    using Invoker = TimerEntry::Invoker;
    void scheduleMember(Invoker invoke, void* self, Ref* holder, const TimerTarget& target,
                        float interval, unsigned repeat, float delay, bool paused,
                        const TimerKey& key);
    void scheduleUpdate(Callback callback, const TimerTarget& target, int priority, bool paused);
    void unschedule(const TimerKey& key, const TimerTarget& target);
    void unscheduleUpdate(const TimerTarget& target);
    void unscheduleAllForTarget(const TimerTarget& target);
    void unscheduleAll();
    bool isScheduled(const TimerKey& key, const TimerTarget& target) const;
    void pauseTarget(const TimerTarget& target);
    void resumeTarget(const TimerTarget& target);

    // Multiplies every dt handed to timers (1 = real time).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void update(float dt);
    size_t timerCount() const { return _timers.liveCount() + _updates.liveCount(); }
    ~Scheduler();

  private:
    using Timer = TimerEntry;
    // The target's chain, made for an object that has none yet; null for an object without one.
    TimerChain& chainFor(const TimerTarget& target);
    TimerChain* findChain(const TimerTarget& target) const;
    // A fresh timer at the end of the chain, replacing a live one with the same key; `fill`
    // sets what calls it.
    template <class Fill>
    void add(TimerChain& chain, const TimerKey& key, float interval, unsigned repeat, float delay,
             bool paused, Ref* holder, Fill&& fill);
    Timer& append(TimerChain& chain, const TimerKey& key, float interval, unsigned repeat,
                  float delay, bool paused, Ref* holder);
    void finish(Timer& t);
    void runTimer(Timer& t, float dt);
    static void fire(Timer& t, float dt);
    static void setPaused(TimerChain& chain, bool paused);

    DeferredList<Timer> _updates;  // per-frame callbacks, kept sorted by priority
    DeferredList<Timer> _timers;   // everything else, in scheduling order
    // The chains of targets that are not nodes. A record stays (empty) until
    // unscheduleAllForTarget, so such a target that reschedules allocates nothing.
    std::unordered_map<const void*, TimerChain> _objects;
    uint64_t _nextOrder = 0;
    float _timeScale = 1;
    bool _updatesNeedSort = false;
};

}  // namespace eng
