// The offer to continue a lost round once after a rewarded video: a panel with a five-second
// countdown, a close button and a video button. Whichever ends it first (the countdown, the
// close button, the back key, the video button) stops the others at once, so the game-over
// screen is built once.
#pragma once

#include "engine/base/Ref.h"
#include "game/ui/Layer.h"

namespace eng {
class Node;
}
class GameOverScreen;
class GameScene;

class ExtraLifeOffer {
  public:
    static constexpr int kCloseTag = 1, kVideoTag = 2;

    ExtraLifeOffer(GameScene& scene, GameOverScreen& gameOverScreen)
        : _scene(scene), _gameOverScreen(gameOverScreen) {}
    // What follows the blast: the offer, or the game-over screen 1.0 s later.
    void checkExtraLife();
    // The extra-life video was watched: a new game scene continues from the round's score,
    // coins and lane colours. Only while the offer is the screen in charge.
    void watchedVideoExtraLife();
    // The video did not play: the screen that asked for it carries on without it.
    void videoDidntPlay();

  private:
    void buildPanel();
    void pressed(int tag);
    // Ends the countdown now; the panel goes after `delay` seconds (at once for 0).
    void endOffer(float delay);

    GameScene& _scene;
    GameOverScreen& _gameOverScreen;  // the screen that follows the offer
    // On the stack while the panel is up; its lock is the game-over screen's, which follows it.
    eng::RefPtr<ui::Layer> _layer;
};
