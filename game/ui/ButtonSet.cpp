#include "game/ui/ButtonSet.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "engine/scene/Touch.h"
#include "game/app/GameApp.h"
#include "game/ui/HitTest.h"

using namespace eng;

namespace ui {

namespace {
const TimerKey kDispatchKey{"ui.dispatch"};

void playFeedback(Feedback feedback, Node* button) {
    GameApp* app = GameApp::getInstance();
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

bool ButtonSet::init() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t->getLocation()); };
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

ButtonSet& ButtonSet::withFeedback(Feedback feedback) {
    _feedback = feedback;
    return *this;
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
    if (!isShown(this)) return nullptr;
    for (const RefPtr<Node>& b : _buttons) {
        if (b->getTag() == Node::INVALID_TAG || b->getScene() != getScene()) continue;
        if (hits(b.get(), worldPoint)) return b.get();
    }
    return nullptr;
}

Node* ButtonSet::buttonWithTag(int tag) const {
    if (tag == Node::INVALID_TAG || !isShown(this)) return nullptr;
    for (const RefPtr<Node>& b : _buttons)
        if (b->getTag() == tag && b->getScene() == getScene() && isShown(b.get())) return b.get();
    return nullptr;
}

bool ButtonSet::touchBegan(const Vec2& worldPoint) {
    if (!isShown(this)) return false;
    Node* button = buttonAt(worldPoint);
    if (button) press(button);
    return button || _claimEveryTouch;
}

bool ButtonSet::press(Node* button) {
    if (!button || !isArmed() || !isShown(this) || !isShown(button)) return false;
    auto mine = [button](const RefPtr<Node>& b) { return b.get() == button; };
    if (std::find_if(_buttons.begin(), _buttons.end(), mine) == _buttons.end()) return false;
    const int tag = button->getTag();
    if (tag == Node::INVALID_TAG || (_allowed && !_allowed(tag))) return false;
    disarm();
    if (_accept) _accept(tag);
    playFeedback(_feedback, button);
    if (_delay > 0) {
        RefPtr<Node> pressed(button);
        scheduleOnce([this, pressed, tag](float) { dispatch(pressed.get(), tag); }, _delay,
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
