/*
 * Pins down the wave table lookup, which takes a mode and a bracket and gives back one row of
 * spawn values. The tests fix which table a mode picks, what a bracket outside the table yields,
 * and the contents of chosen rows. Whole rows go through a field-by-field comparison in which
 * floats must match exactly, so expected spawn times carry the f suffix.
 */
#include <gtest/gtest.h>

#include "game/gameplay/WaveValues.h"

namespace {
bool same(const WaveValues& a, const WaveValues& b) {
    return a.scoreBracket == b.scoreBracket && a.asteroidSpawnTime == b.asteroidSpawnTime &&
           a.chanceOfTwo == b.chanceOfTwo && a.chanceOfThree == b.chanceOfThree &&
           a.chanceOfMulti == b.chanceOfMulti && a.chanceOfLarge == b.chanceOfLarge &&
           a.chanceOfMine == b.chanceOfMine;
}
}  // namespace

TEST(WaveValues, ModesPickTheirTableAndOutOfRangeBracketsGiveTheLastRow) {
    const WaveValues classicLast{99999999, 1.5f, 50, 50, 33, 50, 7};
    const WaveValues fastLast{999999999, 1.3f, 50, 25, 0, 25, 0};
    EXPECT_TRUE(same(getWaveValues(0, 7), classicLast));
    EXPECT_TRUE(same(getWaveValues(0, 100), classicLast));
    EXPECT_TRUE(same(getWaveValues(5, 8), classicLast));
    EXPECT_TRUE(same(getWaveValues(0, -1), classicLast));
    EXPECT_TRUE(same(getWaveValues(1, 6), fastLast));
    EXPECT_TRUE(same(getWaveValues(2, 40), fastLast));
    // Mode -3 reads as mode 0, just as mode 5 gives the classic row above.
    EXPECT_TRUE(same(getWaveValues(-3, 0), getWaveValues(0, 0)));
}

TEST(WaveValues, SpotRowsAndSinglePrecisionSpawnTimes) {
    WaveValues c2 = getWaveValues(0, 2);
    EXPECT_TRUE(same(c2, {300, 1.7f, 25, 15, 0, 15, 1}));
    EXPECT_EQ(getWaveValues(1, 0).asteroidSpawnTime, 2.7f);
    EXPECT_EQ(getWaveValues(2, 3).asteroidSpawnTime, 1.4f);
}

TEST(WaveValues, BracketsRiseAndFastTableHasNoMinesOrMultis) {
    for (int mode : {0, 1}) {
        int last = 0;
        for (int b = 0; b < 8; ++b) {
            WaveValues w = getWaveValues(mode, b);
            // Equal neighbours must pass, since a bracket past the end repeats the last row.
            EXPECT_GE(w.scoreBracket, last);
            last = w.scoreBracket;
            if (mode == 1) {
                EXPECT_EQ(w.chanceOfMine, 0);
                EXPECT_EQ(w.chanceOfMulti, 0);
            }
        }
    }
    EXPECT_EQ(getWaveValues(0, 3).chanceOfTwo, getWaveValues(0, 3).chanceOfThree);
    EXPECT_EQ(getWaveValues(1, 5).chanceOfTwo, getWaveValues(1, 5).chanceOfThree);
}
