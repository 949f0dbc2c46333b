#include "game/ui/LayerStack.h"

#include <algorithm>

namespace ui {

LayerStack::~LayerStack() {
    clear();
}

void LayerStack::push(Layer* layer) {
    if (!layer) return;
    eng::RefPtr<Layer> keep(layer);
    if (layer->_stack) layer->_stack->pop(layer);
    layer->_stack = this;
    _layers.push_back(keep);
    updateCovered();
}

void LayerStack::pop(Layer* layer) {
    auto at = std::find(_layers.begin(), _layers.end(), layer);
    if (at == _layers.end()) return;
    eng::RefPtr<Layer> keep(layer);
    _layers.erase(at);
    layer->_stack = nullptr;
    if (layer->_covered) {
        layer->_covered = false;
        if (layer->_coveredRule) layer->_coveredRule(false);
    }
    updateCovered();
}

void LayerStack::updateCovered() {
    // A rule may change the stack; it then brings every layer up to date itself.
    const std::vector<eng::RefPtr<Layer>> open = _layers;
    bool coveredFromAbove = false;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        Layer& layer = **it;
        if (layer._covered != coveredFromAbove && contains(&layer)) {
            layer._covered = coveredFromAbove;
            if (layer._coveredRule) layer._coveredRule(coveredFromAbove);
        }
        if (!layer.passesTouchesDown()) coveredFromAbove = true;
    }
}

void LayerStack::clear() {
    for (const eng::RefPtr<Layer>& layer : _layers) {
        layer->_stack = nullptr;
        layer->_covered = false;
    }
    _layers.clear();
}

bool LayerStack::contains(const Layer* layer) const {
    return std::any_of(_layers.begin(), _layers.end(),
                       [layer](const eng::RefPtr<Layer>& l) { return l.get() == layer; });
}

bool LayerStack::touchesReach(const Layer* layer) const {
    for (auto it = _layers.rbegin(); it != _layers.rend(); ++it) {
        if (it->get() == layer) return true;
        if (!(*it)->passesTouchesDown()) return false;
    }
    return false;
}

std::vector<std::string> LayerStack::names() const {
    std::vector<std::string> out;
    out.reserve(_layers.size());
    for (const eng::RefPtr<Layer>& layer : _layers)
        out.push_back(layer->name());
    return out;
}

bool LayerStack::back() {
    // A rule may push or pop layers; each layer hears the key at most once, top first.
    const std::vector<eng::RefPtr<Layer>> open = _layers;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!contains(it->get())) continue;
        if ((*it)->back() != BackAnswer::PassDown) return true;
    }
    return false;
}

}  // namespace ui
