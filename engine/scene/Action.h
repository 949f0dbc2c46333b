// Actions change a node over time. The action manager steps each running action once a frame
// with the frame's time; interval actions turn elapsed time into progress t in [0, 1] and
// apply update(t). Actions are reference counted; the manager retains the ones that run.
#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // Binds the action to the node it changes and captures the starting state.
    virtual void startWithTarget(Node* target);
    // Unbinds. Safe to call more than once and from inside the action's own update.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t (0 = start, 1 = end).
    virtual void update(float t) = 0;
    // A fresh copy that has not started.
    virtual Action* clone() const = 0;

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

  protected:
    Action() = default;

    // The tag first: it fills the reference count's padding, so that a move fits the memory
    // block the allocator hands out one size smaller.
    int _tag = INVALID_TAG;
    Node* _target = nullptr;  // null when not running; not retained

  private:
    friend class ActionManager;
    Node* _managedOn = nullptr;  // the node the action manager runs it on, while it does
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    FiniteTimeAction* clone() const override = 0;

  protected:
    float _duration = 0;
};

// Elapsed time within this much of the end counts as the end: frame times summed in floating
// point fall a hair short of whole seconds (60 frames of 1/60 s must finish a 1 s action).
inline constexpr double kActionTimeSlack = 1e-5;

// Spreads update(t) over its duration. A zero duration completes on its first step.
class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _elapsed + kActionTimeSlack >= _duration; }
    // Time past the end after the last step (what a repeat hands to its next round).
    float getOverrun() const {
        return _elapsed > _duration ? static_cast<float>(_elapsed - _duration) : 0.0f;
    }
    void step(float dt) override;
    float getElapsed() const { return static_cast<float>(_elapsed); }
    ActionInterval* clone() const override = 0;

  protected:
    bool initWithDuration(float d);

    double _elapsed = 0;
};

// Completes at once, on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

  protected:
    bool _done = false;
};

}  // namespace eng
