// The scene-graph node: a transform, a colour, children, and the node's actions, timers and
// touch listeners. Nodes are reference counted; a parent retains its children, so a node
// removed from its parent dies at once unless something else retains it.
//
// Geometry follows the usual 2D-engine conventions: y points up, rotation is in degrees
// clockwise, the anchor point is a fraction of the content size and is the point that sits at
// `position` in the parent and about which the node scales and rotates.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/TimerChain.h"
#include "engine/scene/TimerKey.h"

namespace eng {

class Action;
class Renderer;
class Scene;
struct ListenerEntry;

class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFFu;

    Node();
    static Node* create();
    virtual bool init() { return true; }

    // ---- Tree -------------------------------------------------------------------------
    // Adding a child that already has a parent is a programmer error and is refused.
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child) {
        addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : INVALID_TAG);
    }
    void addChild(Node* child, int localZOrder) {
        addChild(child, localZOrder, child ? child->_tag : INVALID_TAG);
    }
    void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In insertion order until the next sort (drawing and touch dispatch sort first).
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // The scene this node is part of, or null.
    Scene* getScene() const;

    // cleanup stops the removed node's actions, timers and listeners (and its subtree's).
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Removing a node that is not a child does nothing.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // Children are drawn in ascending z; equal z keeps the order in which they were added or
    // last reordered.
    void reorderChild(Node* child, int localZOrder);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void sortAllChildren();

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

    // ---- Transform ----------------------------------------------------------------------
    virtual void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float sx) { setScale(sx, _scaleY); }
    void setScaleY(float sy) { setScale(_scaleX, sy); }
    // The x scale; meaningful as "the" scale when both axes match.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    virtual void setRotation(float degreesClockwise);
    float getRotation() const { return _rotation; }

    // Scenes and layers place their origin at `position`, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);

    // The content rect mapped into the parent's coordinates.
    virtual Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with the node's anchor point as the origin of node space.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // ---- Appearance -----------------------------------------------------------------------
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // The displayed opacity and colour are this node's own, multiplied by the parent's
    // displayed values when the parent cascades. Off by default.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeOpacityEnabled(bool enabled);
    void setCascadeColorEnabled(bool enabled);

    // Sizes the node so that its bounding box is `wanted` wide (or high), multiplying its
    // scale by wanted / measured. A node that measures zero keeps its scale.
    void scaleToWidth(float wanted);
    void scaleToHeight(float wanted);

    // ---- Lifecycle --------------------------------------------------------------------------
    // onEnter resumes the node's actions, timers and listeners; onExit pauses them.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and timers and removes listeners, here and in the subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // ---- Actions ----------------------------------------------------------------------------
    // The node's action manager retains the action while it runs. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- Timers -----------------------------------------------------------------------------
    // Scheduling a key that is already scheduled on this node restarts it with the new timing.
    // interval 0 means every frame. repeat is the number of firings after the first.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const TimerKey& key);
    void schedule(std::function<void(float)> callback, float interval, const TimerKey& key) {
        schedule(std::move(callback), interval, REPEAT_FOREVER, 0, key);
    }
    void schedule(std::function<void(float)> callback, const TimerKey& key) {
        schedule(std::move(callback), 0, REPEAT_FOREVER, 0, key);
    }
    void scheduleOnce(std::function<void(float)> callback, float delay, const TimerKey& key) {
        schedule(std::move(callback), 0, 0, delay, key);
    }
    void unschedule(const TimerKey& key);
    bool isScheduled(const TimerKey& key) const;
    // Every timer of this node, the update callback included.
    void unscheduleAllCallbacks();

    // Member-function timers: node->schedule(&GameScene::checkCollisions).
    // These allocate nothing (beyond the scheduler growing its pool of entries).
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = REPEAT_FOREVER,
                  float delay = 0) {
        scheduleMember(&Node::invokeMember<T>, static_cast<T*>(this), interval, repeat, delay,
                       TimerKey::of(fn));
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(TimerKey::of(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(TimerKey::of(fn));
    }

    // update(dt) every frame; lower priority values run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float) {}

    // Pauses or resumes this node's actions, timers and touch/key listeners (not children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }

    // ---- Drawing ----------------------------------------------------------------------------
    // Draws this node and its subtree in z order: negative z children first, then the node.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws the node's own content. nodeToWorld maps content coordinates to world points.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Diagnostic name of the node's kind ("Node", "Sprite", ...), used by dumps.
    virtual const char* getDescription() const { return "Node"; }

    // Number of live nodes in the process (tests check that scenes die with their trees).
    static size_t liveCount();

  private:
    template <class T>
    static void invokeMember(void* self, const TimerKey& key, float dt) {
        (static_cast<T*>(self)->*key.memberFunction<T>())(dt);
    }
    void scheduleMember(void (*invoke)(void*, const TimerKey&, float), void* self, float interval,
                        unsigned repeat, float delay, const TimerKey& key);

  public:
  protected:
    ~Node() override;

    // Cascading: recompute displayed values of this node and propagate.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    void markTransformDirty();

  private:
    // What a frame's actions read and write on every node, first: next to the reference count,
    // in one or two cache lines, which a scene too big for the caches fetches once per step.
    bool _running = false;
    bool _paused = true;  // until onEnter
    mutable bool _transformDirty = true;
    Vec2 _position;

  protected:
    std::vector<Node*> _children;  // retained
    Node* _parent = nullptr;       // not retained

  private:
    friend class ActionManager;
    friend class EventDispatcher;
    friend class Scheduler;
    friend class TimerTarget;
    // The node's timers, threaded through the scheduler's entries (the scheduler's own record,
    // so it may change on a const node).
    mutable TimerChain _timers;
    // The node's running actions in the order they started, threaded through the action
    // manager's entries by index (all bits set: none): starting and stopping one looks
    // nothing up.
    uint32_t _firstAction = ~0u;
    uint32_t _lastAction = ~0u;
    uint32_t _actionCount = 0;
    // The node's listeners, threaded through the dispatcher's entries (newest first).
    mutable ListenerEntry* _firstListener = nullptr;

    void detachChild(size_t index, bool cleanup);
    size_t indexOfChild(const Node* child) const;  // child must be one of ours
    void insertChild(Node* child, int z);

    int _tag = INVALID_TAG;
    std::string _name;
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    bool _reorderDirty = false;

    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _ignoreAnchorPointForPosition = false;
    mutable AffineTransform _transform;

    bool _visible = true;
    uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE, _displayedColor = Color3B::WHITE;
    bool _cascadeOpacity = false, _cascadeColor = false;
};

}  // namespace eng
