#include "engine/scene/ActionManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!ENG_CHECK(action && target, "addAction needs an action and a target")) return;
    bool running = false;
    _entries.forEachLive([&](const Entry& e) { running |= e.action.get() == action; });
    if (!ENG_CHECK(!running, "an action can run on one node at a time")) return;
    Entry e;
    e.target = target;
    e.action = action;
    action->startWithTarget(target);
    _entries.add(std::move(e));
}

template <class Pred>
void ActionManager::removeWhere(Pred&& pred) {
    // Stop first, then mark: stop() may run code (a blink restoring visibility) that looks
    // at the list.
    _entries.lock();
    _entries.forEachLive([&](Entry& e) {
        if (pred(e)) {
            _entries.markDead(e);
            e.action->stop();
        }
    });
    _entries.unlock();
}

void ActionManager::removeAction(Action* action) {
    removeWhere([action](const Entry& e) { return e.action.get() == action; });
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeWhere([target](const Entry& e) { return e.target == target; });
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    bool done = false;
    removeWhere([&](const Entry& e) {
        if (done || e.target != target || e.action->getTag() != tag) return false;
        done = true;
        return true;
    });
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    removeWhere([&](const Entry& e) { return e.target == target && e.action->getTag() == tag; });
}

void ActionManager::removeAllActions() {
    removeWhere([](const Entry&) { return true; });
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Action* found = nullptr;
    _entries.forEachLive([&](const Entry& e) {
        if (!found && e.target == target && e.action->getTag() == tag) found = e.action.get();
    });
    return found;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    _entries.forEachLive([&](const Entry& e) { n += e.target == target; });
    return n;
}

void ActionManager::update(float dt) {
    _entries.lock();
    auto& items = _entries.items();
    for (size_t i = 0, n = items.size(); i < n; ++i) {
        if (items[i].dead || items[i].target->isPaused()) continue;
        Node* target = items[i].target;
        Action* action = items[i].action.get();
        // The node may be removed (and would die) inside its own action.
        target->retain();
        action->step(dt);
        if (!items[i].dead && action->isDone()) {
            _entries.markDead(items[i]);
            action->stop();
        }
        target->release();
    }
    _entries.unlock();
}

}  // namespace eng
