// The tutorial of the first round and its hooks into gameplay. Until it is built every round
// plays as a normal one: the tutorial answers "not running" everywhere.
#pragma once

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

  private:
    GameScene& _scene;
};
