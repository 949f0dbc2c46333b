// Delivers touches and keys to listeners. Adding and removing listeners is safe from inside a
// listener callback (the DeferredList rule); a listener removed during a dispatch hears
// nothing more, not even the rest of that dispatch.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/DeferredList.h"
#include "engine/scene/EventListener.h"

namespace eng {

class Node;
class Touch;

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
    struct Entry {
        RefPtr<EventListener> listener;
        bool dead = false;
    };
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(Touch* touch, Phase phase);
    // Fills _ordered with the live listeners of a type, in hearing order.
    void orderListeners(EventListener::Type type);
    static bool canHear(const EventListener* l);

    DeferredList<Entry> _listeners;
    std::vector<RefPtr<EventListener>> _ordered;
    bool _enabled = true;
};

}  // namespace eng
