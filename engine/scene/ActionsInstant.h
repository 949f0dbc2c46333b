// Actions that complete at once: visibility, placement, calls and removal.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

namespace eng {

class Show : public ActionInstant {
  public:
    static Show* create();
    void update(float) override;
    Show* clone() const override { return create(); }
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    void update(float) override;
    Hide* clone() const override { return create(); }
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    void update(float) override;
    Place* clone() const override { return create(_position); }

  private:
    Vec2 _position;
};

// Calls a function. The function may stop this action, its node's actions or remove the node.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    void update(float) override;
    CallFunc* clone() const override { return create(_fn); }

  private:
    std::function<void()> _fn;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float) override;
    RemoveSelf* clone() const override { return create(_cleanup); }

  private:
    bool _cleanup = true;
};

}  // namespace eng
