// The tutorial of the first round and its hooks into gameplay. Until it is built every round
// plays as a normal one: the tutorial answers "not running" everywhere.
#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class LayerColor;
}
class GameScene;

class TutorialScreen {
  public:
    explicit TutorialScreen(GameScene& scene) : _scene(scene) {}
    // The tutorial round's first step (the countdown replaces it in other rounds).
    void startTutorial();
    bool checkTuteTouch(int laneIndex) const;
    // Early steps teach taps only.
    bool blocksDrag() const;
    // A launch is accepted only when it is the one the step teaches.
    bool acceptsLaunch(int colour, int laneIndex);
    // Counts a removed asteroid toward the tutorial's progress.
    void countRemoval(float x);

    // A dim layer with one tapping hand at `at` (flipped when mirrored), as the scene's
    // tuteHandOverlay; it takes no touches. Replaces the hand shown before.
    eng::LayerColor* makeTuteHandAtPosition(const eng::Vec2& at, bool mirrored);
    void removeTempTuteHand();

  private:
    GameScene& _scene;
};
