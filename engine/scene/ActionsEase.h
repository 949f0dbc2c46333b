// Easing: wraps an interval action and reshapes its progress curve.
#pragma once

#include "engine/scene/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // The eased progress for progress t.
    virtual float ease(float t) const = 0;
    bool initWithAction(ActionInterval* action);

  protected:
    ActionInterval* _inner = nullptr;  // retained
};

// t^rate
class EaseIn : public ActionEase {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override { return create(_inner->clone(), _rate); }

  private:
    float _rate = 2;
};

// t^(1/rate)
class EaseOut : public ActionEase {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override { return create(_inner->clone(), _rate); }

  private:
    float _rate = 2;
};

// Ease in over the first half, out over the second.
class EaseInOut : public ActionEase {
  public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseInOut* clone() const override { return create(_inner->clone(), _rate); }

  private:
    float _rate = 2;
};

// Progress follows the cubic Bezier polynomial with the four values p0..p3 over t:
// (1-t)^3 p0 + 3t(1-t)^2 p1 + 3t^2(1-t) p2 + t^3 p3.
class EaseBezier : public ActionEase {
  public:
    static EaseBezier* create(ActionInterval* action, float p0, float p1, float p2, float p3);
    float ease(float t) const override;
    EaseBezier* clone() const override {
        return create(_inner->clone(), _p[0], _p[1], _p[2], _p[3]);
    }

  private:
    float _p[4] = {0, 0, 1, 1};
};

}  // namespace eng
