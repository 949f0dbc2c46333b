// Actions made of actions: sequence, spawn, repeat, repeat forever, delay.
// Children are driven through update(t) from the parent's elapsed time, so a finished step
// hands its leftover time to the next one and a chain of timed steps does not drift.
// Any child may stop the whole action (or every action of the node) from inside its update;
// the parent then returns at once.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Action.h"

namespace eng {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override { return create(_duration); }
};

// Runs its actions one after another. A sequence of no actions completes at once.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return createWithVector(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... A>
    static Sequence* create(A*... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    // Null entries are skipped.
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;

  private:
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<float> _ends;                 // end time of each action, seconds from start
    int _current = -1;                        // running child; those before it are finished
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return createWithVector(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... A>
    static Spawn* create(A*... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;

  private:
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<bool> _finished;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override { return create(_inner->clone(), _times); }

  private:
    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned _times = 1;
    unsigned _completed = 0;
    bool _innerRunning = false;
};

// Restarts an interval action whenever it ends; never done.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float) override {}
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override { return create(_inner->clone()); }

  private:
    ActionInterval* _inner = nullptr;  // retained
};

}  // namespace eng
