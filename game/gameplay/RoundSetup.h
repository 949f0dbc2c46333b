// What the mode of the round decides at set-up.
#pragma once

#include <string>

#include "game/app/GameStates.h"

struct RoundSetup {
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
};
