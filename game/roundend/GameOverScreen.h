// The game-over screen that follows a lost round. Until it is built, the round-end flow lands
// here and a fresh round starts.
#pragma once

class GameScene;

class GameOverScreen {
  public:
    explicit GameOverScreen(GameScene& scene) : _scene(scene) {}
    // The screen with the round's results.
    void showGameoverStats();
    // The screen's buttons, back after a popup or a video.
    void showGameoverButtons();
    void enableGameoverTouch();

  private:
    GameScene& _scene;
};
