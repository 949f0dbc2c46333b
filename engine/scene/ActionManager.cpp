#include "engine/scene/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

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
    ActionEntry* added = _entries.add();
    added->target = target;
    added->action = std::move(held);
    // startWithTarget may have started or stopped other actions on the target: link last.
    added->prev = target->_lastAction;
    (added->prev ? added->prev->next : target->_firstAction) = added;
    target->_lastAction = added;
    ++target->_actionCount;
}

void ActionManager::unlink(ActionEntry* e) {
    Node& target = *e->target;
    (e->prev ? e->prev->next : target._firstAction) = e->next;
    (e->next ? e->next->prev : target._lastAction) = e->prev;
    e->prev = e->next = nullptr;
    --target._actionCount;
    e->action->_managedOn = nullptr;
    _entries.remove(e);
}

template <class Pred>
void ActionManager::removeWhere(const Node* target, bool once, Pred&& pred) {
    // Stopped actions are released when the hold ends. stop() may run code (a blink restoring
    // visibility) that starts or stops actions, so the scan starts again from the node's first
    // action after each one; those before it did not match.
    DeferredList<ActionEntry>::Hold hold(_entries);
    const Node& node = *target;
    for (;;) {
        ActionEntry* e = node._firstAction;
        while (e && !pred(*e))
            e = e->next;
        if (!e) return;
        Action* action = e->action.get();
        unlink(e);
        action->stop();
        if (once) return;
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->_managedOn) return;
    removeWhere(action->_managedOn, true,
                [action](const ActionEntry& e) { return e.action == action; });
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeWhere(target, false, [](const ActionEntry&) { return true; });
}

void ActionManager::forgetTarget(const Node* target) {
    removeAllActionsFromTarget(target);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    removeWhere(target, true, [tag](const ActionEntry& e) { return e.action->getTag() == tag; });
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    removeWhere(target, false, [tag](const ActionEntry& e) { return e.action->getTag() == tag; });
}

void ActionManager::removeAllActions() {
    // A stop() may start actions on any node; those join the pending list and go next round.
    while (_entries.liveCount() > 0) {
        DeferredList<ActionEntry>::Hold hold(_entries);
        const auto& items = _entries.items();
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i]->dead) removeAllActionsFromTarget(items[i]->target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const ActionEntry* e = target->_firstAction; e; e = e->next)
        if (e->action->getTag() == tag) return e->action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return target->_actionCount;
}

void ActionManager::update(float dt) {
    _entries.lock();
    const auto& items = _entries.items();
    for (size_t i = 0, n = items.size(); i < n; ++i) {
        ActionEntry& e = *items[i];
        if (e.dead || e.target->isPaused()) continue;
        Node* target = e.target;
        Action* action = e.action.get();
        // The node may be removed (and would die) inside its own action.
        target->retain();
        action->step(dt);
        if (!e.dead && action->isDone()) {
            unlink(&e);
            action->stop();
        }
        target->release();
    }
    _entries.unlock();
}

}  // namespace eng
