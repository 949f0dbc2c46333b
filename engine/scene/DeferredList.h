// The one rule for containers that are walked while their elements' callbacks run (timers,
// actions, listeners): while a walk is in progress (lock count above zero) nothing is erased
// and nothing is inserted into the walked range. Removal marks the entry dead; insertion goes
// to a pending list. When the outermost walk ends, pending entries join the walked range in
// the order they came and the contents of entries that died are released, so a callback never
// sees its own storage move or its own closure destroyed.
//
// Entries live at a fixed address from add() until they are dead and the list has settled, so
// owners index them by pointer (target -> entries). Removing one costs O(1): dead entries stay
// in the walked range, skipped, until they outnumber the live ones and one sweep drops them all.
// Entries are carved from blocks that grow to thousands of entries, in the order they are
// added: a walk over entries added together reads memory front to back, and adding one
// allocates nothing most of the time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

template <class Entry>
class DeferredList {
  public:
    DeferredList() = default;
    DeferredList(const DeferredList&) = delete;
    DeferredList& operator=(const DeferredList&) = delete;

    // A fresh entry (default state) for the owner to fill in. Entry must have a `bool dead`
    // field. The pointer stays valid until the entry is removed.
    Entry* add() {
        Slot* slot;
        if (_free) {
            slot = _free;
            _free = slot->nextFree;
        } else {
            slot = carve();
        }
        slot->dead = false;
        (_lock > 0 ? _pending : _items).push_back(slot);
        ++_live;
        return slot;
    }
    Entry* add(Entry e) {
        Entry* added = add();
        *added = std::move(e);
        added->dead = false;
        return added;
    }

    // Marks the entry dead. Its contents are released at once when no walk is in progress (after
    // the list is consistent again, so a destructor may add or remove entries), else when the
    // outermost walk ends.
    void remove(Entry* e) {
        if (e->dead) return;
        e->dead = true;
        --_live;
        ++_dead;
        _dying.push_back(e);
        if (_lock == 0) settle();
    }

    void lock() { ++_lock; }
    void unlock() {
        if (--_lock == 0) settle();
    }
    bool locked() const { return _lock > 0; }

    // Holds the list as a walk does, for an owner's change in several steps: contents of entries
    // it removes are released when the hold ends, after the owner's own indexes are consistent.
    class Hold {
      public:
        explicit Hold(DeferredList& list) : _list(list) { _list.lock(); }
        ~Hold() { _list.unlock(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        DeferredList& _list;
    };

    // Visits live entries of both lists (pending ones included) without changing them.
    template <class F>
    void forEachLive(F&& f) {
        for (Entry* e : _items)
            if (!e->dead) f(*e);
        for (Entry* e : _pending)
            if (!e->dead) f(*e);
    }
    template <class F>
    void forEachLive(F&& f) const {
        for (const Entry* e : _items)
            if (!e->dead) f(*e);
        for (const Entry* e : _pending)
            if (!e->dead) f(*e);
    }

    // The walked range, dead entries included. Index, do not hold iterators: the range stays
    // put while locked.
    const std::vector<Entry*>& items() const { return _items; }
    // Reorders the walked range; only between walks.
    template <class Less>
    void sortItems(Less&& less) {
        if (_lock == 0) std::sort(_items.begin(), _items.end(), less);
    }
    size_t liveCount() const { return _live; }

  private:
    void settle() {
        if (!_pending.empty()) {
            _items.insert(_items.end(), _pending.begin(), _pending.end());
            _pending.clear();
        }
        // One at a time and popped first: a destructor may remove (or add) entries, which
        // settles again from here.
        while (!_dying.empty()) {
            Entry* e = _dying.back();
            _dying.pop_back();
            Entry gone = std::move(*e);
            *e = Entry{};
            e->dead = true;
        }
        if (_lock == 0 && _dying.empty() && _dead > _live) sweep();
    }

    // O(size), run only once dead entries outnumber live ones: amortised O(1) per removal.
    void sweep() {
        size_t keep = 0;
        for (Entry* e : _items) {
            if (e->dead) {
                Slot* slot = static_cast<Slot*>(e);
                slot->nextFree = _free;
                _free = slot;
            } else {
                _items[keep++] = e;
            }
        }
        _items.resize(keep);
        _dead = 0;
        if (_live == 0 && _carved > kPoolKept) {
            // Everything is gone (a big scene torn down): give the memory back.
            _free = nullptr;
            _items.clear();
            _items.shrink_to_fit();
            _blocks.clear();
            _blocks.shrink_to_fit();
            _carved = _blockUsed = 0;
        }
    }

    // A free list threaded through the slots themselves: sweeping a big list allocates nothing.
    struct Slot : Entry {
        Slot* nextFree = nullptr;
    };

    Slot* carve() {
        if (_blocks.empty() || _blockUsed == _blockSize) {
            // Each block as big as all before it, up to a cap: few allocations for a big scene,
            // little memory for a small one.
            _blockSize = std::clamp<size_t>(_carved, kFirstBlock, kLargestBlock);
            _blocks.push_back(std::make_unique<Slot[]>(_blockSize));
            _blockUsed = 0;
        }
        ++_carved;
        return &_blocks.back()[_blockUsed++];
    }

    static constexpr size_t kPoolKept = 1024;
    static constexpr size_t kFirstBlock = 16;
    static constexpr size_t kLargestBlock = 4096;
    std::vector<std::unique_ptr<Slot[]>> _blocks;  // entries at fixed addresses
    size_t _blockSize = 0;                         // of the last block
    size_t _blockUsed = 0;                         // entries carved from the last block
    size_t _carved = 0;                            // from every block
    Slot* _free = nullptr;         // dead, released and out of every list: reused by add()
    std::vector<Entry*> _items;    // the walked range, in the order entries joined it
    std::vector<Entry*> _pending;  // added during a walk
    std::vector<Entry*> _dying;    // dead, contents not yet released
    size_t _live = 0;
    size_t _dead = 0;  // dead entries still in _items or _pending
    int _lock = 0;
};

}  // namespace eng
