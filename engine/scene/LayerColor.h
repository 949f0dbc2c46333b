// A solid rectangle of colour; by default it fills the visible area.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class LayerColor : public Node {
  public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override { return initWithColor(Color4B(0, 0, 0, 0)); }
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getDescription() const override { return "LayerColor"; }
};

}  // namespace eng
