#include "engine/scene/ActionManager.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {
// Entries kept allocated once everything has stopped; a big scene torn down gives back the rest.
constexpr size_t kEntriesKept = 1024;
}  // namespace

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!ENG_CHECK(action && target, "addAction needs an action and a target")) return;
    if (!ENG_CHECK(action->_managedOn == nullptr, "an action can run on one node at a time"))
        return;
    RefPtr<Action> held(action);
    action->_managedOn = target;
    action->startWithTarget(target);
    // startWithTarget may have started or stopped other actions on the target: link last.
    // Appended during a walk too: past the walk's end, so it is first stepped next frame.
    const auto added = static_cast<uint32_t>(_entries.size());
    Entry& e = _entries.emplace_back();
    e.target = target;
    e.action = std::move(held);
    e.prev = target->_lastAction;
    (e.prev != kNone ? _entries[e.prev].next : target->_firstAction) = added;
    target->_lastAction = added;
    ++target->_actionCount;
    ++_live;
}

void ActionManager::unlink(uint32_t i) {
    Entry& e = _entries[i];
    Node& target = *e.target;
    (e.prev != kNone ? _entries[e.prev].next : target._firstAction) = e.next;
    (e.next != kNone ? _entries[e.next].prev : target._lastAction) = e.prev;
    e.prev = e.next = kNone;
    --target._actionCount;
    e.action->_managedOn = nullptr;
    e.dead = true;
    --_live;
    ++_dead;
    _dying.push_back(i);
    if (_lock == 0) settle();
}

void ActionManager::settle() {
    // One at a time and popped first: a released action's destructor may start or stop
    // actions, which settles again from here.
    while (!_dying.empty()) {
        uint32_t i = _dying.back();
        _dying.pop_back();
        RefPtr<Action> gone = std::move(_entries[i].action);
    }
    if (_lock == 0 && _dying.empty() && _dead > _live) compact();
}

// O(entries), run only once dead entries outnumber live ones: amortised O(1) per removal. The
// order of the live ones stays; their links follow them.
void ActionManager::compact() {
    uint32_t keep = 0;
    for (uint32_t i = 0, n = static_cast<uint32_t>(_entries.size()); i < n; ++i) {
        if (_entries[i].dead) continue;
        if (keep != i) {
            Entry& to = _entries[keep];
            to = std::move(_entries[i]);
            (to.prev != kNone ? _entries[to.prev].next : to.target->_firstAction) = keep;
            (to.next != kNone ? _entries[to.next].prev : to.target->_lastAction) = keep;
        }
        ++keep;
    }
    _entries.resize(keep);
    _dead = 0;
    if (_live == 0 && _entries.capacity() > kEntriesKept) std::vector<Entry>().swap(_entries);
}

template <class Pred>
void ActionManager::removeWhere(const Node* target, bool once, Pred&& pred) {
    if (target->_firstAction == kNone) return;
    // Stopped actions are released when the hold ends. stop() may run code (a blink restoring
    // visibility) that starts or stops actions, so the scan starts again from the node's first
    // action after each one; those before it did not match.
    Hold hold(*this);
    for (;;) {
        uint32_t i = target->_firstAction;
        while (i != kNone && !pred(_entries[i]))
            i = _entries[i].next;
        if (i == kNone) return;
        Action* action = _entries[i].action.get();
        unlink(i);
        action->stop();
        if (once) return;
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->_managedOn) return;
    removeWhere(action->_managedOn, true, [action](const Entry& e) { return e.action == action; });
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeWhere(target, false, [](const Entry&) { return true; });
}

void ActionManager::forgetTarget(const Node* target) {
    removeAllActionsFromTarget(target);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    removeWhere(target, true, [tag](const Entry& e) { return e.action->getTag() == tag; });
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    removeWhere(target, false, [tag](const Entry& e) { return e.action->getTag() == tag; });
}

void ActionManager::removeAllActions() {
    // A stop() may start actions on any node; those are appended and go next round.
    while (_live > 0) {
        Hold hold(*this);
        for (size_t i = 0; i < _entries.size(); ++i)
            if (!_entries[i].dead) removeAllActionsFromTarget(_entries[i].target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (uint32_t i = target->_firstAction; i != kNone; i = _entries[i].next)
        if (_entries[i].action->getTag() == tag) return _entries[i].action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return target->_actionCount;
}

void ActionManager::update(float dt) {
    Hold hold(*this);
    for (size_t i = 0, n = _entries.size(); i < n; ++i) {
        const Entry& e = _entries[i];
        if (e.dead || e.target->isPaused()) continue;
        Node* target = e.target;
        Action* action = e.action.get();
        // The node may be removed (and would die) inside its own action.
        target->retain();
        action->step(dt);
        // The step may have started actions, which moves the array: index again.
        if (!_entries[i].dead && action->isDone()) {
            unlink(static_cast<uint32_t>(i));
            action->stop();
        }
        target->release();
    }
}

}  // namespace eng
