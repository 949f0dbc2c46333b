// The game-over screen that follows a lost round: the round is credited once, the score
// counter grows into the middle, the best-score and rank bars and up to two strips slide in,
// and the back, play-again and capsule buttons pop up. Every tappable node of the screen is a
// button of one set, the screen's layer's; that layer's lock is gameoverTouchEnabled.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/ui/Layer.h"

namespace eng {
class Label;
class Node;
class Sprite;
}  // namespace eng
namespace ui {
class ButtonSet;
}
class GameScene;

class GameOverScreen {
  public:
    // Tags of the screen's tappable nodes.
    static constexpr int kBackTag = 1, kPlayTag = 2, kCapsuleTag = 3, kMeteorStripTag = 4,
                         kGiftStripTag = 5, kCoinsStripTag = 7, kShareTag = 8, kRankTag = 9;
    // Tag of the action that points the player at a strip or button in the guided flow.
    static constexpr int kGuideActionTag = 7701;

    explicit GameOverScreen(GameScene& scene);

    // On the stack from the moment the screen is built; its lock holds back every tap (and
    // the back key) until the screen has come in and while a press is under way.
    ui::Layer& layer() const { return *_layer; }

    // Builds the screen; does nothing once it has been built.
    void showGameoverStats();
    // Slide the three buttons up into place or down out of the way; nothing before the screen
    // exists.
    void showGameoverButtons();
    void hideGameoverButtons();
    // What a press started has ended (a popup closed, a video failed): the screen takes taps
    // again.
    void enableGameoverTouch();
    // What a tap on one of the screen's nodes does (the guided flow may refuse it).
    void pressedGameoverButton(eng::Node* node);
    void addGachaExclamation();
    void removeFreeGiftExtras();
    void removeEarnCoinsExtras();
    void moveToGachaScene();

    // The bar and label pairs the strips use, and how many strips are shown.
    struct Strips {
        int count = 0;
        eng::Sprite* bar[2] = {nullptr, nullptr};
        eng::Label* label[2] = {nullptr, nullptr};
    };
    // Puts a strip on the next free bar: its text and, when iconFrame is not empty, a tappable
    // icon at the bar's right end, which it returns. Null (and nothing changes) when both
    // bars are taken, or for a strip without an icon.
    eng::Sprite* addExtraStrip(Strips& strips, const std::string& text,
                               const std::string& iconFrame, int tag, bool rightAligned);

    // ---- State ----
    // The three buttons (null until it is built), where they stand when
    // shown and when tucked away below the screen.
    eng::Sprite *backButton = nullptr, *gachaButton = nullptr, *playButton = nullptr;
    float buttonsShownY = 0, buttonsHiddenY = 0;
    eng::Sprite* gachaExclamation = nullptr;
    float gachaButtonScale = 1, gachaButtonWidth = 0;
    // The free-gift and earn-coins strips, while they are on screen.
    eng::Sprite *giftStripBar = nullptr, *coinsStripBar = nullptr;
    eng::Label *giftStripLabel = nullptr, *coinsStripLabel = nullptr;

    // The set holding the screen's tappable nodes; null before the screen is built.
    ui::ButtonSet* buttons() const { return _buttons; }
    // Where the grown coin counter ends at the bottom, in world points; 0 before the screen is
    // built.
    float coinRowBottom() const { return _coinRowBottom; }

  private:
    // Pays the round into the wallet and counts it, in one place so that the writes can
    // become one store transaction. Returns the rounds played in all modes.
    int creditRound();
    // Moves the score counter to the middle; returns where the first coin digit ends up.
    float growScoreCounter();
    void buildButtons();
    eng::Sprite* addBar(float y);
    float barLabelHeight() const;
    eng::Label* addBarLabel(eng::Sprite* bar, const std::string& text);
    void addShareButton(eng::Sprite* bestBar, eng::Label* bestLabel);
    void addStrips(Strips& strips, int totalRounds);
    void slideIn();
    // Registers a tappable node with the screen's button set and its slide-in.
    void addTappable(eng::Node* node, int tag, bool slides);
    // True when the guided flow lets a tap on tag through; the tap it lets through advances it.
    bool guidedFlowAllows(int tag) const;
    void advanceGuidedFlow(eng::Node* node);

    // The back key quits to the title once taps are accepted.
    ui::BackAnswer backKey();
    // While a popup covers the screen its bars, texts and strip icons hide: the popup covers
    // only part of them, and the rest would peek out around it.
    void hideUnderPopup(bool covered);

    GameScene& _scene;
    eng::RefPtr<ui::Layer> _layer;
    ui::ButtonSet* _buttons = nullptr;
    std::vector<eng::Node*> _slideList;  // in slide-in order; the scene tree owns them
    // The bars, texts and icons a popup hides; held, since a strip may leave the tree first.
    std::vector<eng::RefPtr<eng::Node>> _underPopup;
    float _barHeight = 0;
    float _coinRowBottom = 0;  // where the grown coin row ends, in the world
};
