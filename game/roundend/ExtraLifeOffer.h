// The offer to continue a lost round once after a rewarded video. Until the offer is built,
// a lost round goes straight on to a fresh one; the video's reward already continues it.
#pragma once

class GameScene;

class ExtraLifeOffer {
  public:
    explicit ExtraLifeOffer(GameScene& scene) : _scene(scene) {}
    // What follows the blast: the offer or the game-over screen.
    void checkExtraLife();
    // The video was watched: a new game scene continues from the round's score, coins and
    // lane colours.
    void watchedVideoExtraLife();
    // The video did not play: the screen that asked for it carries on without it.
    void videoDidntPlay();

  private:
    GameScene& _scene;
};
