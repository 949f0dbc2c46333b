// The one behaviour under every button of the game. A screen adds its buttons with their tags
// and says what a press does; the set does the rest, in this order: the hit test in each
// button's own coordinates (HitTest.h), visibility of the button and of the set, the
// one-press-at-a-time lock, the press feedback (KitHost::buttonPressIn/Out/InOut, or the press
// sound alone), then the owner's dispatch by tag, at once or after a delay. A press happens
// when the finger comes down, or, in press-on-release mode, when it lifts over the button it
// came down on.
//
// A set made for a layer (Layer.h) shares the layer's lock and takes touches only while that
// layer is on top of its stack; a silenced set claims nothing, so the layer on top hears it.
//
// The set is a node: its touch listener takes the set's place in draw order, so a set added
// in front of a panel hears touches before what lies behind it, and hiding the set's parent
// silences it. Automation finds every set in a scene with forEachButtonSet.
//
// A button whose tag has been set to -1 (eng::Node::INVALID_TAG) no longer presses: screens
// use this to make a second tap on a closing popup do nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/ui/Layer.h"

namespace ui {

// Sound alone plays the press sound without an animation (the settings tabs, whose graphics
// change on their own).
enum class Feedback { None, In, Out, InOut, Sound };

// The beat between a press and what it starts, so the press animation is seen first: every
// screen's delayed dispatch waits this long.
inline constexpr float kPressDelay = 0.21f;

class ButtonSet : public eng::Node {
  public:
    using Dispatch = std::function<void(int tag)>;
    using ButtonDispatch = std::function<void(eng::Node* button)>;

    // Adds a new set to `parent` at z. `armed` is the owner's lock flag when several sets (or
    // other code, such as the back key) share one; null gives the set a flag of its own. The
    // flag must outlive the set (a field of the scene that holds the set does).
    static ButtonSet* create(eng::Node* parent, int z = 0, bool* armed = nullptr);
    // Adds a new set of that layer's: it shares the layer's lock and is silent while another
    // layer stands above it.
    static ButtonSet* create(eng::Node* parent, int z, Layer* layer);
    bool init() override;

    // ---- Declaring ----------------------------------------------------------------------
    // Registers a button and gives it the tag; buttons are tested in the order they are added.
    ButtonSet& add(eng::Node* button, int tag);
    // What a press does, called with the button's tag after the delay.
    ButtonSet& onPress(Dispatch dispatch);
    // What a press does, called with the pressed button itself after the delay: for screens
    // where two buttons share a tag or the handler animates the node it was given.
    ButtonSet& onPressButton(ButtonDispatch dispatch);
    // Called with the tag the moment a press is accepted, before the feedback.
    ButtonSet& onAccept(Dispatch accept);
    // Which buttons may press right now (a guided step lets only one through); a press it
    // refuses does nothing at all: no lock, no feedback, no dispatch (the touch is still
    // claimed). By default every button may.
    ButtonSet& acceptWhen(std::function<bool(int tag)> allowed);
    // Seconds between the press and the dispatch; 0 dispatches during the touch.
    ButtonSet& withDelay(float seconds);
    // The delay chosen per tag (a screen whose buttons start steps of different lengths).
    ButtonSet& delayBy(std::function<float(int tag)> delay);
    ButtonSet& withFeedback(Feedback feedback);
    // The feedback chosen per tag, at the moment of the press (a toggle plays in, then out).
    ButtonSet& feedbackBy(std::function<Feedback(int tag)> feedback);
    // Presses on the lift instead of the touch-down, and only when the finger lifts over the
    // button it came down on; the touch-down claims the touch and nothing else.
    ButtonSet& pressOnRelease(bool onRelease);
    // A modal set (a panel over the game) claims every touch while it is shown, hit or not.
    ButtonSet& claimEveryTouch(bool claim);
    // By default the lock opens again once the dispatch has run; a screen whose press starts
    // a longer sequence opens it itself with rearm().
    ButtonSet& rearmAfterDispatch(bool rearm);

    // ---- The lock -----------------------------------------------------------------------
    // A layer's set is armed as its layer is (its lock and the state it follows).
    bool isArmed() const { return _layer ? _layer->isArmed() : *_armed; }
    void rearm() { *_armed = true; }
    void disarm() { *_armed = false; }
    // Opens the lock after a pause (an animation the press started must finish first), or at
    // once for 0 (what the press started has ended now: a popup closed, a video failed); a
    // later call replaces an earlier one. The wait stops with the set (it is the set's timer).
    void rearmAfter(float seconds);
    // That pause is under way.
    bool rearmPending() const;
    // Holds presses back for a while: the lock closes now and opens `seconds` from now (a
    // screen that slides in takes no tap before it stands).
    void holdFor(float seconds);
    // The layer the set belongs to, or null.
    Layer* layer() const { return _layer.get(); }
    // Shown, and on top of its stack when it belongs to a layer: a touch may press it.
    bool isLive() const;

    // ---- Pressing -----------------------------------------------------------------------
    // The first button (in the order added) that a touch at the world point would press:
    // shown, hit and with a live tag. Null when none.
    eng::Node* buttonAt(const eng::Vec2& worldPoint) const;
    // Presses one of the set's buttons as a touch on it would, lock and feedback included.
    // False when it is not the set's, the set or the button is not shown, the tag is dead or
    // the lock is closed.
    bool press(eng::Node* button);
    // The shown button with that tag, or null.
    eng::Node* buttonWithTag(int tag) const;

    // ---- Automation ---------------------------------------------------------------------
    const std::vector<eng::RefPtr<eng::Node>>& buttons() const { return _buttons; }
    // Every set in the subtree of root, in tree order.
    static void forEachButtonSet(eng::Node* root, const std::function<void(ButtonSet&)>& fn);
    // The first shown button with the tag in any set under root, with its set; nulls if none.
    struct Found {
        ButtonSet* set = nullptr;
        eng::Node* button = nullptr;
    };
    static Found find(eng::Node* root, int tag);

    const char* getDescription() const override { return "ButtonSet"; }

  private:
    bool touchBegan(const eng::Vec2& worldPoint);
    void touchEnded(const eng::Vec2& worldPoint);
    void dispatch(eng::Node* button, int tag);
    Feedback feedbackFor(int tag) const;
    float delayFor(int tag) const;

    std::vector<eng::RefPtr<eng::Node>> _buttons;  // retained: a button may leave the tree first
    Dispatch _dispatch;
    ButtonDispatch _buttonDispatch;
    Dispatch _accept;
    std::function<bool(int tag)> _allowed;
    float _delay = 0;
    std::function<float(int tag)> _delayBy;
    Feedback _feedback = Feedback::InOut;
    std::function<Feedback(int tag)> _feedbackBy;
    bool _onRelease = false;
    eng::RefPtr<eng::Node> _downOn;  // the button a finger came down on, in release mode
    bool _claimEveryTouch = false;
    bool _rearmAfterDispatch = true;
    bool _ownArmed = true;
    bool* _armed = &_ownArmed;  // never null
    eng::RefPtr<Layer> _layer;  // keeps _armed alive when it is the layer's
};

}  // namespace ui
