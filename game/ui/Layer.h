// One thing that can stand on top of a screen: a popup, a panel, a menu, a dialog or one step
// of a guided flow. A layer owns what decides whether it takes input: its one-press-at-a-time
// lock, shared by the button sets made for it (ButtonSet::create with the layer), and its
// answer to the back key. It is put on top of a scene's LayerStack while it is open; a layer
// that is not on top of its stack takes no touches (its sets refuse, their feedback and
// dispatch never run).
//
// Layers are reference counted: the owner, the stack and each of its button sets hold one, so
// a set that outlives its screen never reads a freed layer.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace ui {

class LayerStack;

// What a layer does with the back key.
enum class BackAnswer {
    Taken,     // the layer acted on it (most often: closed itself); nothing below hears it
    Ignored,   // the key stops here and nothing happens (a step that must be finished)
    PassDown,  // the layer below (or the scene's own rule, under the last) decides
};

class Layer : public eng::Ref {
  public:
    using BackRule = std::function<BackAnswer()>;

    // A new layer, its lock open, held by the returned pointer alone.
    static eng::RefPtr<Layer> create(std::string name);
    // A new layer whose lock starts closed: a screen that comes up in the middle of a
    // transition, which opens the lock when it is over (ButtonSet::rearmAfter).
    static eng::RefPtr<Layer> createClosed(std::string name);
    // A layer whose lock is another's: screens that follow one another (an offer, then the
    // screen it gives way to) or a notice over the screen that opened it, where one press at a
    // time holds across both.
    static eng::RefPtr<Layer> sharingLock(std::string name, Layer& owner);

    const std::string& name() const { return _name; }

    // ---- The lock ---------------------------------------------------------------------------
    // The lock is open and the screen's state (armWhen) lets the layer take input.
    bool isArmed() const { return *_lock && stateAllows(); }
    void arm() { *_lock = true; }
    void disarm() { *_lock = false; }
    // The flag itself, for a ButtonSet made for this layer.
    bool* lock() { return _lock; }
    // The layer takes input only while `state` holds, whatever its lock says: a gate that
    // follows the screen's own state (the round before its start and after its end) rather
    // than a press. A layer sharing this one's lock follows the same state. Set when the layer
    // is made; a later call replaces it.
    Layer& armWhen(std::function<bool()> state);

    // ---- The back key -----------------------------------------------------------------------
    // The rule decides at the moment the key arrives; without one a layer passes the key down.
    Layer& onBack(BackRule rule);
    BackAnswer back();
    // The back key as one more press on the layer: ignored while the layer is not armed or
    // `allowed` says no; otherwise it closes the lock as a button's press does and runs
    // `action`, and what the action starts opens the lock again (or the screen goes).
    Layer& onBackPress(std::function<void()> action, std::function<bool()> allowed = {});

    // ---- Where it stands --------------------------------------------------------------------
    // On a stack and the top of it.
    bool isOnTop() const;
    // A layer that hangs over part of the screen and leaves the rest live (tabs dropped over a
    // menu) lets touches it does not take reach the layer below.
    Layer& passTouchesDown(bool pass);
    bool passesTouchesDown() const { return _passTouchesDown; }
    // On a stack with nothing above it but layers that pass touches down: only then do its
    // sets take touches.
    bool takesTouches() const;
    bool isOpen() const { return _stack != nullptr; }

    // ---- Covered ----------------------------------------------------------------------------
    // A layer is covered while one above it takes the touches (a popup; not tabs that pass them
    // down). The rule hears each change as the stack changes, so that a screen can hide what
    // would peek out around the popup on top; a stack that is cleared or dies tells no one.
    Layer& onCovered(std::function<void(bool covered)> rule);
    bool isCovered() const { return _covered; }

  private:
    friend class LayerStack;
    explicit Layer(std::string name) : _name(std::move(name)) {}
    bool stateAllows() const;

    std::string _name;
    bool _armed = true;
    bool* _lock = &_armed;          // never null: _armed or the lock owner's
    eng::RefPtr<Layer> _lockOwner;  // keeps a shared lock alive
    std::function<bool()> _armWhen;
    bool _passTouchesDown = false;
    BackRule _back;
    std::function<void(bool)> _coveredRule;
    bool _covered = false;
    LayerStack* _stack = nullptr;  // set while pushed; the stack clears it
};

}  // namespace ui
