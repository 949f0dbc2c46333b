// The difficulty brackets a round walks through as its score rises.
#pragma once

#include <cstdint>

struct WaveValues {
    int32_t scoreBracket;     // the score at which this bracket ends
    float asteroidSpawnTime;  // seconds between spawn ticks
    int32_t chanceOfTwo;      // percent thresholds used by the spawner
    int32_t chanceOfThree;
    int32_t chanceOfMulti;
    int32_t chanceOfLarge;
    int32_t chanceOfMine;
};

// Modes 1 (meteor) and 2 (seasonal) use the fast table, every other mode the classic one. A
// bracket past the last row, or negative, gives the last row.
WaveValues getWaveValues(int mode, int bracket);
