#include <gtest/gtest.h>

#include "game/gameplay/GameColours.h"

TEST(GameColours, RgbAndNamesWithOutOfRangeFallbacks) {
    struct Row {
        int colour;
        eng::Color3B rgb;
        const char* lower;
        const char* capital;
    };
    const Row rows[] = {
        {0, {226, 51, 32}, "red", "Red"},
        {1, {251, 223, 36}, "yellow", "Yellow"},
        {2, {81, 209, 251}, "blue", "Blue"},
        {3, {188, 57, 251}, "purple", "Purple"},
        {4, {120, 251, 31}, "green", "Green"},
        {5, {226, 116, 28}, "orange", "Orange"},
        {6, {226, 51, 32}, "", ""},
        {-1, {226, 51, 32}, "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(color3BForGameColour(r.colour), r.rgb) << r.colour;
        EXPECT_EQ(getColourStringForInt(r.colour, false), r.lower) << r.colour;
        EXPECT_EQ(getColourStringForInt(r.colour, true), r.capital) << r.colour;
    }
}

TEST(GameColours, MixingIsSymmetricAndAColourWithItselfStays) {
    EXPECT_EQ(mixGameColours(red, blue), purple);
    EXPECT_EQ(mixGameColours(red, yellow), orange);
    EXPECT_EQ(mixGameColours(blue, yellow), green);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(mixGameColours(a, a), a);
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(mixGameColours(a, b), mixGameColours(b, a));
    }
}

TEST(GameColours, LaneSetsHoldTheColoursALaneRocketCanReach) {
    const int expected[3][3] = {
        {red, orange, purple}, {yellow, green, orange}, {blue, green, purple}};
    for (int lane = 0; lane < 3; ++lane) {
        for (int pick = 1; pick <= 3; ++pick) {
            int c = laneColourForPick(lane, pick);
            EXPECT_EQ(c, expected[lane][pick - 1]);
            // Reachable: the lane primary itself, or its mix with another primary.
            bool reachable = c == lane;
            for (int other = 0; other < 3; ++other)
                reachable |= mixGameColours(lane, other) == c;
            EXPECT_TRUE(reachable) << lane << "/" << pick;
        }
    }
    EXPECT_EQ(laneColourForPick(7, 2), red);
}
