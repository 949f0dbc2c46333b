#include "game/ui/Layer.h"

#include "game/ui/LayerStack.h"

namespace ui {

eng::RefPtr<Layer> Layer::create(std::string name) {
    eng::RefPtr<Layer> layer(new Layer(std::move(name)));
    layer->release();  // the pointer's reference is the only one
    return layer;
}

eng::RefPtr<Layer> Layer::createClosed(std::string name) {
    eng::RefPtr<Layer> layer = create(std::move(name));
    layer->disarm();
    return layer;
}

eng::RefPtr<Layer> Layer::sharingLock(std::string name, Layer& owner) {
    eng::RefPtr<Layer> layer = create(std::move(name));
    layer->_lockOwner = &owner;
    layer->_lock = owner._lock;
    return layer;
}

Layer& Layer::passTouchesDown(bool pass) {
    _passTouchesDown = pass;
    return *this;
}

bool Layer::takesTouches() const {
    return _stack && _stack->touchesReach(this);
}

Layer& Layer::onBack(BackRule rule) {
    _back = std::move(rule);
    return *this;
}

Layer& Layer::onBackPress(std::function<void()> action, std::function<bool()> allowed) {
    return onBack([this, action = std::move(action), allowed = std::move(allowed)] {
        if (!isArmed() || (allowed && !allowed())) return BackAnswer::Ignored;
        disarm();
        if (action) action();
        return BackAnswer::Taken;
    });
}

Layer& Layer::armWhen(std::function<bool()> state) {
    _armWhen = std::move(state);
    return *this;
}

bool Layer::stateAllows() const {
    if (_armWhen && !_armWhen()) return false;
    return !_lockOwner || _lockOwner->stateAllows();
}

BackAnswer Layer::back() {
    return _back ? _back() : BackAnswer::PassDown;
}

Layer& Layer::onCovered(std::function<void(bool)> rule) {
    _coveredRule = std::move(rule);
    return *this;
}

bool Layer::isOnTop() const {
    return _stack && _stack->top() == this;
}

}  // namespace ui
