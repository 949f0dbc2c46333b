// The six game colours: their numbers (also node tags, skin names and particle-file names),
// on-screen RGB, and how two colours mix.
#pragma once

#include <string>

#include "engine/base/Color.h"

enum GameColours { red = 0, yellow = 1, blue = 2, purple = 3, green = 4, orange = 5 };

// Any value outside 0..5 shows as red.
eng::Color3B color3BForGameColour(GameColours colour);
eng::Color3B color3BForGameColour(int colour);

// "red", "yellow", ...; capitalised: "Red", ... Values outside 0..5 give "".
std::string getColourStringForInt(int colour, bool capitalised);

// The colour a held rocket turns into over another lane's panel: two different primaries give
// their secondary; a colour with itself (or any pair without a mix) stays the held colour.
int mixGameColours(int held, int other);

// A falling asteroid's colour in a lane: pick 1..3 of the lane primary's reachable colours
// (its own primary, then its two mixes). Other lane values give red.
int laneColourForPick(int lanePrimary, int pick);

bool isPrimaryColour(int colour);
