// Steps every running action once a frame, in the order the actions were started. Actions of
// paused nodes (or nodes not in a running scene) wait. Finished actions are stopped and
// released. Starting, stopping and pausing are safe at any time, including from inside an
// action's own update: the entries follow the DeferredList rule (nothing erased during a walk,
// what a stopped action holds released once it ends, an action started during a walk first
// stepped in the next frame).
//
// The running actions are one dense array walked front to back, and a node's actions are
// threaded through it by index: starting and stopping one cost O(1) (amortised) and finding one
// O(actions of that node), whatever the number running, with no lookup and nothing allocated
// per node; a frame costs O(actions running) and reads the array in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace eng {

class Node;

class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    // Stops the target's actions, for a node that dies (its stopped actions may start others).
    void forgetTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActions() const { return _live; }
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void update(float dt);

  private:
    static constexpr uint32_t kNone = ~0u;
    struct Entry {
        Node* target = nullptr;  // not retained; the node removes its entries when it dies
        RefPtr<Action> action;   // kept until the entry settles after it died
        uint32_t prev = kNone;   // the target's actions, in the order they started
        uint32_t next = kNone;
        bool dead = false;
    };
    // Held while entries are walked or changed in several steps: nothing moves, and what
    // stopped actions hold is released when the outermost hold ends.
    class Hold {
      public:
        explicit Hold(ActionManager& m) : _m(m) { ++_m._lock; }
        ~Hold() {
            if (--_m._lock == 0) _m.settle();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

      private:
        ActionManager& _m;
    };

    // Stops the target's actions that match, in the order they started; `once` stops after the
    // first.
    template <class Pred>
    void removeWhere(const Node* target, bool once, Pred&& pred);
    // Takes entry i out of its node's chain and marks it dead.
    void unlink(uint32_t i);
    // Releases what dead entries hold, then compacts once dead entries outnumber live ones.
    void settle();
    void compact();

    std::vector<Entry> _entries;   // in the order actions started, dead ones included
    std::vector<uint32_t> _dying;  // dead entries whose action is not yet released
    size_t _live = 0;
    size_t _dead = 0;
    int _lock = 0;
};

}  // namespace eng
