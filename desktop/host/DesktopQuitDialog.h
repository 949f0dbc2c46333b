// The host's quit confirmation on the desktop: a veil over the running scene with the question
// and two answers, which are buttons of the game's screen kit. Enter or a click on the yes
// answer quits (the game's JNIQuit callback); Back (Escape) or a click on no dismisses it.
// While it is up it hears every key and touch before the game does and keeps them from the
// game.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {
class EventListenerKeyboard;
class Node;
}  // namespace eng

namespace desktop {

class DesktopQuitDialog {
  public:
    static constexpr int kOverlayZ = 30001;
    static constexpr int kOverlayTag = 33981;
    static constexpr int kListenerPriority = -1000;  // the keys' listener
    static constexpr int kYesTag = 1, kNoTag = 2;

    using TextSource = std::function<std::string(const std::string& key)>;
    DesktopQuitDialog(std::string lang, TextSource text);
    ~DesktopQuitDialog();
    DesktopQuitDialog(const DesktopQuitDialog&) = delete;
    DesktopQuitDialog& operator=(const DesktopQuitDialog&) = delete;

    // Does nothing while it is already up, or when no scene runs.
    void show();
    void dismiss();
    bool isShown() const { return static_cast<bool>(_overlay); }
    // The answer buttons, in world coordinates (zero when not shown).
    eng::Rect yesArea() const;
    eng::Rect noArea() const;

  private:
    void answer(bool quit);
    void onKeyReleased(int key);
    bool stillOnScreen();
    eng::Node* addButton(eng::Node* parent, const eng::Rect& area, const std::string& text,
                         const eng::Color4B& colour);

    std::string _lang;
    TextSource _text;
    eng::RefPtr<eng::Node> _overlay;
    eng::Node* _yes = nullptr;  // the answers, owned by the overlay; null when not shown
    eng::Node* _no = nullptr;
    eng::RefPtr<eng::EventListenerKeyboard> _keys;
    std::set<int> _pressed;  // keys pressed while up; only their release answers
};

}  // namespace desktop
