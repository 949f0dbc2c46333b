// Interval actions on opacity, colour and visibility.
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/scene/Action.h"

namespace eng {

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(_duration, _to); }

  protected:
    uint8_t _to = 255;
    uint8_t _from = 255;
};

// To full opacity from the opacity at start.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override { return create(_duration); }
};

// To transparent from the opacity at start.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(_duration); }
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B(r, g, b));
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(_duration, _to); }

  private:
    Color3B _to, _from;
};

// Toggles visibility `times` times over the duration; restores the visibility it found.
class Blink : public ActionInterval {
  public:
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override { return create(_duration, _times); }

  private:
    int _times = 1;
    bool _originalVisible = true;
};

}  // namespace eng
