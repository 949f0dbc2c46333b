#include "game/ui/ButtonSet.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Touch.h"
#include "game/ui/HitTest.h"
#include "game/ui/KitHost.h"

using namespace eng;

namespace ui {

namespace {
const TimerKey kDispatchKey{"ui.dispatch"};
const TimerKey kRearmKey{"ui.rearm"};

void playFeedback(Feedback feedback, Node* button) {
    KitHost* app = KitHost::current();
    if (!app) return;
    switch (feedback) {
        case Feedback::None:
            break;
        case Feedback::In:
            app->buttonPressIn(button);
            break;
        case Feedback::Out:
            app->buttonPressOut(button);
            break;
        case Feedback::InOut:
            app->buttonPressInOut(button);
            break;
        case Feedback::Sound:
            app->playSfx("buttonPress");
            break;
    }
}
}  // namespace

ButtonSet* ButtonSet::create(Node* parent, int z, bool* armed) {
    auto* set = createAutoreleased<ButtonSet>();
    if (!set) return nullptr;
    if (armed) set->_armed = armed;
    if (ENG_CHECK(parent, "a button set needs a parent")) parent->addChild(set, z);
    return set;
}

ButtonSet* ButtonSet::create(Node* parent, int z, Layer* layer) {
    ButtonSet* set = create(parent, z, layer ? layer->lock() : nullptr);
    if (set) set->_layer = layer;
    return set;
}

bool ButtonSet::init() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t->getLocation()); };
    listener->onTouchCancelled = [this](Touch*, Event*) { _downOn.reset(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          this);
    return true;
}

ButtonSet& ButtonSet::add(Node* button, int tag) {
    if (!ENG_CHECK(button, "adding a null button")) return *this;
    button->setTag(tag);
    _buttons.emplace_back(button);
    return *this;
}

ButtonSet& ButtonSet::onPress(Dispatch dispatch) {
    _dispatch = std::move(dispatch);
    return *this;
}

ButtonSet& ButtonSet::onPressButton(ButtonDispatch dispatch) {
    _buttonDispatch = std::move(dispatch);
    return *this;
}

ButtonSet& ButtonSet::onAccept(Dispatch accept) {
    _accept = std::move(accept);
    return *this;
}

ButtonSet& ButtonSet::acceptWhen(std::function<bool(int tag)> allowed) {
    _allowed = std::move(allowed);
    return *this;
}

ButtonSet& ButtonSet::withDelay(float seconds) {
    _delay = seconds > 0 ? seconds : 0;
    return *this;
}

ButtonSet& ButtonSet::delayBy(std::function<float(int tag)> delay) {
    _delayBy = std::move(delay);
    return *this;
}

ButtonSet& ButtonSet::withFeedback(Feedback feedback) {
    _feedback = feedback;
    return *this;
}

ButtonSet& ButtonSet::feedbackBy(std::function<Feedback(int tag)> feedback) {
    _feedbackBy = std::move(feedback);
    return *this;
}

ButtonSet& ButtonSet::pressOnRelease(bool onRelease) {
    _onRelease = onRelease;
    return *this;
}

void ButtonSet::rearmAfter(float seconds) {
    if (seconds > 0) {
        scheduleOnce([this](float) { rearm(); }, seconds, kRearmKey);
        return;
    }
    unschedule(kRearmKey);
    rearm();
}

void ButtonSet::holdFor(float seconds) {
    disarm();
    rearmAfter(seconds);
}

bool ButtonSet::rearmPending() const {
    return isScheduled(kRearmKey);
}

bool ButtonSet::isLive() const {
    return isShown(this) && (!_layer || _layer->takesTouches());
}

Feedback ButtonSet::feedbackFor(int tag) const {
    return _feedbackBy ? _feedbackBy(tag) : _feedback;
}

float ButtonSet::delayFor(int tag) const {
    const float delay = _delayBy ? _delayBy(tag) : _delay;
    return delay > 0 ? delay : 0;
}

ButtonSet& ButtonSet::claimEveryTouch(bool claim) {
    _claimEveryTouch = claim;
    return *this;
}

ButtonSet& ButtonSet::rearmAfterDispatch(bool rearm) {
    _rearmAfterDispatch = rearm;
    return *this;
}

Node* ButtonSet::buttonAt(const Vec2& worldPoint) const {
    if (!isLive()) return nullptr;
    for (const RefPtr<Node>& b : _buttons) {
        if (b->getTag() == Node::INVALID_TAG || b->getScene() != getScene()) continue;
        if (hits(b.get(), worldPoint)) return b.get();
    }
    return nullptr;
}

Node* ButtonSet::buttonWithTag(int tag) const {
    if (tag == Node::INVALID_TAG || !isLive()) return nullptr;
    for (const RefPtr<Node>& b : _buttons)
        if (b->getTag() == tag && b->getScene() == getScene() && isShown(b.get())) return b.get();
    return nullptr;
}

bool ButtonSet::touchBegan(const Vec2& worldPoint) {
    if (!isLive()) return false;
    Node* button = buttonAt(worldPoint);
    if (_onRelease) {
        _downOn = button;
    } else if (button) {
        press(button);
    }
    return button || _claimEveryTouch;
}

void ButtonSet::touchEnded(const Vec2& worldPoint) {
    RefPtr<Node> downOn = std::move(_downOn);
    _downOn.reset();
    if (downOn && buttonAt(worldPoint) == downOn.get()) press(downOn.get());
}

bool ButtonSet::press(Node* button) {
    if (!button || !isArmed() || !isLive() || !isShown(button)) return false;
    auto mine = [button](const RefPtr<Node>& b) { return b.get() == button; };
    if (std::find_if(_buttons.begin(), _buttons.end(), mine) == _buttons.end()) return false;
    const int tag = button->getTag();
    if (tag == Node::INVALID_TAG || (_allowed && !_allowed(tag))) return false;
    disarm();
    if (_accept) _accept(tag);
    playFeedback(feedbackFor(tag), button);
    if (const float delay = delayFor(tag); delay > 0) {
        RefPtr<Node> pressed(button);
        scheduleOnce([this, pressed, tag](float) { dispatch(pressed.get(), tag); }, delay,
                     kDispatchKey);
    } else {
        dispatch(button, tag);
    }
    return true;
}

void ButtonSet::dispatch(Node* button, int tag) {
    // The dispatch may replace the scene or remove this set; keep it alive until we return.
    RefPtr<ButtonSet> keep(this);
    RefPtr<Node> keepButton(button);
    if (_rearmAfterDispatch) rearm();
    if (_dispatch) _dispatch(tag);
    if (_buttonDispatch) _buttonDispatch(button);
}

void ButtonSet::forEachButtonSet(Node* root, const std::function<void(ButtonSet&)>& fn) {
    if (!root) return;
    if (auto* set = dynamic_cast<ButtonSet*>(root)) fn(*set);
    const std::vector<Node*> children = root->getChildren();  // fn may change the tree
    for (Node* child : children)
        forEachButtonSet(child, fn);
}

ButtonSet::Found ButtonSet::find(Node* root, int tag) {
    Found found;
    forEachButtonSet(root, [&](ButtonSet& set) {
        if (found.button) return;
        if (Node* b = set.buttonWithTag(tag)) found = {&set, b};
    });
    return found;
}

}  // namespace ui
