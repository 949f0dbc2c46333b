// What is open on a screen, bottom to top. A scene owns one stack and pushes a layer when a
// popup, panel, menu or guided step opens and pops it when it closes. Only the top layer takes
// touches; the back key goes to the top layer first, then down as each layer passes it, and
// back() says whether any layer kept it, so the scene applies its own rule only when none did.
//
// A layer stands on one stack at a time and at most once; pushing it again brings it to the
// top. The stack holds a reference to each layer on it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/ui/Layer.h"

namespace ui {

class LayerStack {
  public:
    LayerStack() = default;
    LayerStack(const LayerStack&) = delete;
    LayerStack& operator=(const LayerStack&) = delete;
    ~LayerStack();

    // Puts the layer on top (moving it there if it is already on this stack; taking it off
    // another stack first).
    void push(Layer* layer);
    // Takes the layer off, wherever it stands; nothing when it is not on this stack.
    void pop(Layer* layer);
    void clear();

    Layer* top() const { return _layers.empty() ? nullptr : _layers.back().get(); }
    bool contains(const Layer* layer) const;
    // True when the layer is on this stack and every layer above it passes touches down.
    bool touchesReach(const Layer* layer) const;
    // The open layers' names, bottom first (for dumps and tests).
    std::vector<std::string> names() const;

    // Hands the back key down from the top. True when a layer took or ignored it; false when
    // every layer passed it (or none is open) and the scene's own rule applies.
    bool back();

  private:
    // Tells each layer whose covered state the last change turned.
    void updateCovered();

    std::vector<eng::RefPtr<Layer>> _layers;  // bottom first
};

}  // namespace ui
