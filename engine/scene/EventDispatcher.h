// Delivers touches and keys to listeners. Adding and removing listeners is safe from inside a
// listener callback (the DeferredList rule); a listener removed during a dispatch hears
// nothing more, not even the rest of that dispatch.
//
// A listener knows its entry and a node threads its listeners through theirs, so adding one,
// removing one and removing a node's cost O(1) per listener, whatever the number registered.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/DeferredList.h"
#include "engine/scene/EventListener.h"

namespace eng {

class Node;
class Touch;

struct ListenerEntry {
    RefPtr<EventListener> listener;
    ListenerEntry* prevOfNode = nullptr;  // the scene-graph node's listeners
    ListenerEntry* nextOfNode = nullptr;
    bool dead = false;
};

class EventDispatcher {
  public:
    ~EventDispatcher();
    // The listener hears while `node` is running and not paused; front-most nodes first.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Negative priorities hear before scene-graph listeners, positive after; 0 is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const { return _listeners.liveCount(); }
    // Every live listener with scene-graph priority and its node, in the order they were added.
    void forEachNodeListener(const std::function<void(const EventListener&, Node*)>& fn) const;

    void setEnabled(bool enabled) { _enabled = enabled; }

    void dispatchTouchBegan(Touch* touch);
    void dispatchTouchMoved(Touch* touch);
    void dispatchTouchEnded(Touch* touch);
    void dispatchTouchCancelled(Touch* touch);
    void dispatchKey(KeyCode key, bool pressed);

  private:
    using Entry = ListenerEntry;
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(Touch* touch, Phase phase);
    // Fills _ordered with the live listeners of a type, in hearing order.
    void orderListeners(EventListener::Type type);
    static bool canHear(const EventListener* l);
    void add(EventListener* listener);
    // Takes the entry out of its node's chain and the listener out of the registry; what the
    // entry holds is released as the list's rule says.
    void remove(Entry* e);

    DeferredList<Entry> _listeners;
    std::vector<RefPtr<EventListener>> _ordered;
    bool _enabled = true;
};

}  // namespace eng
