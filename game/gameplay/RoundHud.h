// Score and coin digits, the pause button and the score tags.
// Node pointers are non-owning: the scene tree owns every node, and a pointer is cleared or
// dropped from its list when its node leaves the tree.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Action;
class Label;
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

namespace ui {
class ButtonSet;
}
class GameScene;

class RoundHud {
  public:
    explicit RoundHud(GameScene& scene) : _scene(scene) {}

    // The hidden score labels, the pause button, the score and coin digits, inside the safe
    // area; the pause button toggles the pause.
    void build();
    // The pool of score tags, each score tag's reach measured, the pause button hidden until
    // the round starts.
    void buildScoreTags();
    // A countdown digit in the lane's colour that pops up in the middle and fades.
    void showCountdownDigit(const char* digitFile, int colour);

    eng::Node* scoreTabRoot = nullptr;
    std::vector<eng::SkeletonAnimation*> scoreTabs;  // 5 digits, units first
    std::vector<eng::SkeletonAnimation*> coinTabs;   // 4 digits, units first
    eng::Sprite* pauseButton = nullptr;
    ui::ButtonSet* hudButtons = nullptr;  // the pause button's
    eng::Label* scoreLabel = nullptr;     // hidden; sizes the digits and holds the number
    eng::Label* coinLabel = nullptr;      // hidden
    eng::Sprite* coinIcon = nullptr;
    float coinIconScale = 1;
    eng::Action* coinPulse = nullptr;  // retained; replayed on every coin that arrives
    std::vector<eng::SkeletonAnimation*> scoreTags;  // a pool of 12, used round-robin
    int scoreTagIndex = 0;
    std::vector<std::pair<std::string, eng::Rect>> scoreTagReaches;  // by animation name
    bool coinSfxPlaying = false;

    // The score and the round's coins on their digits (and in the hidden labels that hold them).
    void showScore(int score);
    void showCoins(int coins);
    // Moves the pause button and the counters in from the top corners until they are inside
    // `safe` (world points), the counters keeping their place beside the pause button.
    void keepInside(const eng::Rect& safe);
    // The next tag of the pool, round-robin.
    eng::SkeletonAnimation* nextScoreTag();
    // One more tag in the pool, resting unseen in the middle of the screen.
    void createScoreTag();
    // The next tag plays `text` at p, moved in as far as its largest pose needs to stay
    // inside the safe area.
    void playScoreTag(const std::string& text, const eng::Vec2& p);
    // A coin arrives: it counts, the coin icon pulses, and its sound plays unless paused.
    void coinHit();
    // The coin sound, once however many coins arrive together.
    void playCoinSfx();
    void coinSfxFinished() { coinSfxPlaying = false; }

  private:
    // The coin icon is taller than the coin digits beside it and would cover the lower part
    // of the first score digit: the coin row moves down until the icon clears the score
    // digits.
    void lowerCoinRowUnderScore();
    // The box a score tag of that text reaches while it plays, around where it stands
    // (measured once).
    eng::Rect scoreTagReach(const std::string& text);

    GameScene& _scene;
};
