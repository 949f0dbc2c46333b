#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!ENG_CHECK(listener && node, "a scene-graph listener needs a listener and a node") ||
        !ENG_CHECK(!listener->_registered, "listener added twice"))
        return;
    listener->_node = node;
    listener->_fixedPriority = 0;
    listener->_registered = true;
    _listeners.add(Entry{listener, false});
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!ENG_CHECK(listener && priority != 0,
                   "a fixed-priority listener needs a non-zero priority") ||
        !ENG_CHECK(!listener->_registered, "listener added twice"))
        return;
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_registered = true;
    _listeners.add(Entry{listener, false});
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    _listeners.removeIf([listener](Entry& e) {
        if (e.listener.get() != listener) return false;
        listener->_registered = false;
        return true;
    });
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    _listeners.removeIf([node](Entry& e) {
        if (e.listener->_node != node) return false;
        e.listener->_registered = false;
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    _listeners.removeIf([](Entry& e) {
        e.listener->_registered = false;
        return true;
    });
}

void EventDispatcher::forEachNodeListener(
    const std::function<void(const EventListener&, Node*)>& fn) const {
    _listeners.forEachLive([&](const Entry& e) {
        if (e.listener->_registered && e.listener->_node) fn(*e.listener, e.listener->_node);
    });
}

bool EventDispatcher::canHear(const EventListener* l) {
    if (!l->_registered || !l->_enabled) return false;
    if (l->_node) return l->_node->isRunning() && !l->_node->isPaused();
    return true;
}

namespace {
// Draw order: children with negative z, the node, then the other children.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i)
        numberInDrawOrder(children[i], order, next);
}
}  // namespace

void EventDispatcher::orderListeners(EventListener::Type type) {
    _ordered.clear();
    _listeners.forEachLive([&](Entry& e) {
        if (e.listener->getType() == type) _ordered.push_back(e.listener);
    });
    std::unordered_map<const Node*, int> drawOrder;
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        int next = 0;
        numberInDrawOrder(scene, drawOrder, next);
    }
    auto rank = [&](const RefPtr<EventListener>& l) -> std::pair<int, int> {
        if (!l->_node) return {l->_fixedPriority < 0 ? 0 : 2, l->_fixedPriority};
        auto it = drawOrder.find(l->_node);
        return {1, it == drawOrder.end() ? 0 : -it->second};  // front-most first
    };
    std::stable_sort(_ordered.begin(), _ordered.end(),
                     [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         return rank(a) < rank(b);
                     });
}

void EventDispatcher::dispatchTouchBegan(Touch* touch) {
    dispatchTouch(touch, Phase::Began);
}
void EventDispatcher::dispatchTouchMoved(Touch* touch) {
    dispatchTouch(touch, Phase::Moved);
}
void EventDispatcher::dispatchTouchEnded(Touch* touch) {
    dispatchTouch(touch, Phase::Ended);
}
void EventDispatcher::dispatchTouchCancelled(Touch* touch) {
    dispatchTouch(touch, Phase::Cancelled);
}

void EventDispatcher::dispatchTouch(Touch* touch, Phase phase) {
    if (!_enabled || !touch) return;
    RefPtr<Touch> keep(touch);
    orderListeners(EventListener::Type::TouchOneByOne);
    std::vector<RefPtr<EventListener>> ordered;
    ordered.swap(_ordered);  // a callback may dispatch again
    Event event(Event::Type::Touch);
    _listeners.lock();
    for (const RefPtr<EventListener>& base : ordered) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
        auto claim = std::find(l->_claimed.begin(), l->_claimed.end(), touch->getId());
        bool claimed = claim != l->_claimed.end();
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            if (claimed) l->_claimed.erase(claim);
        }
        if (!canHear(l)) continue;
        event._currentTarget = l->_node;
        bool handled = false;
        if (phase == Phase::Began) {
            if (l->onTouchBegan && l->onTouchBegan(touch, &event)) {
                if (!claimed) l->_claimed.push_back(touch->getId());
                handled = true;
            }
        } else if (claimed) {
            handled = true;
            auto& fn = phase == Phase::Moved   ? l->onTouchMoved
                       : phase == Phase::Ended ? l->onTouchEnded
                                               : l->onTouchCancelled;
            if (fn) fn(touch, &event);
        }
        if ((handled && l->_swallow) || event.isStopped()) break;
    }
    _listeners.unlock();
    ordered.clear();
    if (_ordered.empty()) _ordered.swap(ordered);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!_enabled) return;
    orderListeners(EventListener::Type::Keyboard);
    std::vector<RefPtr<EventListener>> ordered;
    ordered.swap(_ordered);
    Event event(Event::Type::Keyboard);
    _listeners.lock();
    for (const RefPtr<EventListener>& base : ordered) {
        auto* l = static_cast<EventListenerKeyboard*>(base.get());
        if (!canHear(l)) continue;
        event._currentTarget = l->_node;
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(key, &event);
        if (event.isStopped()) break;
    }
    _listeners.unlock();
    ordered.clear();
    if (_ordered.empty()) _ordered.swap(ordered);
}

}  // namespace eng
