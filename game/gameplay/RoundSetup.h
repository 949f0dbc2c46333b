// What the mode of the round decides at set-up, and the ship the round flies.
#pragma once

#include <string>

#include "game/app/GameStates.h"

class GameScene;

class RoundSetup {
  public:
    explicit RoundSetup(GameScene& scene) : _scene(scene) {}

    // The app's selected mode (classic when it is none of the three) and what it decides: the
    // title, the store keys, the leaderboard, the score event and the analytics screen.
    void chooseMode();
    // The equipped ship, a random one of the player's for the random ship, the default in the
    // tutorial, the seasonal ship in the seasonal mode.
    void chooseShip();

    GameMode mode = GameMode::kClassicMode;
    std::string modeTitle;
    std::string leaderboardId;
    std::string bestScoreKey, roundsPlayedKey;
    std::string scoreEventName;
    float coinDelayReduction = 0;                                        // seconds
    float largeAsteroidFraction = 0.22f, smallAsteroidFraction = 0.17f;  // of W
    int shipIndex = 0;  // 0 default, 1..19 ships, 1000 and 1010 the seasonal ships
    std::string shipFile;
    float rocketScale = 1;

  private:
    GameScene& _scene;
};
