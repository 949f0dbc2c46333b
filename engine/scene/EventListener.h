// Listeners for touches and keys. A listener is attached to a node (scene-graph priority: the
// front-most node in draw order hears first) or has a fixed priority (lower first, after
// scene-graph listeners for positive values, before for negative). A listener whose node is
// paused or not running does not fire.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Node;
class Touch;
class Event;

enum class KeyCode : int {
    NONE = 0,
    BACK = 6,
    MENU = 18,
    ENTER = 35,
    SPACE = 59,
    OTHER = 1000,
};

class EventListener : public Ref {
  public:
    enum class Type { TouchOneByOne, Keyboard };
    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    // A name for what the listener is, for tools that list the touch areas of a screen.
    void setKind(const char* kind) { _kind = kind; }
    const char* getKind() const { return _kind; }

  protected:
    explicit EventListener(Type type) : _type(type) {}

  private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;  // scene-graph priority node; not retained
    const char* _kind = "";
    int _fixedPriority = 0;
};

// One touch at a time per callback. onTouchBegan returning true claims the touch: the listener
// then receives its moves and its end. A swallowing listener that claims hides the touch from
// every listener after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { _swallow = swallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool _swallow = false;
    std::vector<int> _claimed;  // ids of the touches this listener claimed
};

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

// What a listener callback receives besides the touch or key.
class Event {
  public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : _type(type) {}
    Type getType() const { return _type; }
    // Stops the event from reaching further listeners.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

  private:
    friend class EventDispatcher;
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace eng
