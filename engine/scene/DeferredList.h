// The one rule for containers that are walked while their elements' callbacks run (timers,
// actions, listeners): while a walk is in progress (lock count above zero) nothing is erased
// and nothing is inserted into the walked range. Removal marks the entry dead; insertion goes
// to a pending list. When the outermost walk ends, dead entries are dropped and pending ones
// appended, in that order, so a callback never sees its own storage move.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

template <class Entry>
class DeferredList {
  public:
    // Entry must have a `bool dead` field.
    void add(Entry e) {
        if (_lock > 0) {
            _pending.push_back(std::move(e));
        } else {
            _items.push_back(std::move(e));
        }
    }
    // Marks every live entry that matches dead (in both lists); drops them now unless locked.
    template <class Pred>
    size_t removeIf(Pred&& pred) {
        size_t n = 0;
        auto mark = [&](Entry& e) {
            if (!e.dead && pred(e)) {
                e.dead = true;
                ++n;
            }
        };
        for (Entry& e : _items)
            mark(e);
        for (Entry& e : _pending)
            mark(e);
        if (n > 0) {
            _hasDead = true;
            if (_lock == 0) compact();
        }
        return n;
    }
    // For the walker: an entry it finished with.
    void markDead(Entry& e) {
        e.dead = true;
        _hasDead = true;
    }
    void lock() { ++_lock; }
    void unlock() {
        if (--_lock == 0) compact();
    }
    bool locked() const { return _lock > 0; }

    // Visits live entries of both lists (pending ones included) without changing them.
    template <class F>
    void forEachLive(F&& f) {
        for (Entry& e : _items)
            if (!e.dead) f(e);
        for (Entry& e : _pending)
            if (!e.dead) f(e);
    }
    template <class F>
    void forEachLive(F&& f) const {
        for (const Entry& e : _items)
            if (!e.dead) f(e);
        for (const Entry& e : _pending)
            if (!e.dead) f(e);
    }
    // The walked range. Index, do not hold iterators: entries stay put while locked.
    std::vector<Entry>& items() { return _items; }
    size_t liveCount() const {
        size_t n = 0;
        forEachLive([&n](const Entry&) { ++n; });
        return n;
    }

  private:
    // Dead entries are moved out before they are destroyed: an entry's destructor may release
    // an object whose destructor removes more entries, and by then the lists are consistent.
    void compact() {
        if (_hasDead) {
            _hasDead = false;
            moveDeadToGraveyard(_items);
            moveDeadToGraveyard(_pending);
        }
        if (!_pending.empty()) {
            for (Entry& e : _pending)
                _items.push_back(std::move(e));
            _pending.clear();
        }
        while (!_graveyard.empty()) {
            Entry e = std::move(_graveyard.back());
            _graveyard.pop_back();
        }
    }
    void moveDeadToGraveyard(std::vector<Entry>& list) {
        size_t keep = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].dead) {
                _graveyard.push_back(std::move(list[i]));
            } else {
                if (keep != i) list[keep] = std::move(list[i]);
                ++keep;
            }
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(keep), list.end());
    }

    std::vector<Entry> _items;
    std::vector<Entry> _pending;
    std::vector<Entry> _graveyard;
    int _lock = 0;
    bool _hasDead = false;
};

}  // namespace eng
