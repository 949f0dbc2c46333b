#include "game/gameplay/GameColours.h"

namespace {
struct ColourInfo {
    eng::Color3B rgb;
    const char* lower;
    const char* capital;
};
constexpr ColourInfo kColours[6] = {
    {{226, 51, 32}, "red", "Red"},      {{251, 223, 36}, "yellow", "Yellow"},
    {{81, 209, 251}, "blue", "Blue"},   {{188, 57, 251}, "purple", "Purple"},
    {{120, 251, 31}, "green", "Green"}, {{226, 116, 28}, "orange", "Orange"},
};
bool valid(int c) {
    return c >= 0 && c <= 5;
}
}  // namespace

eng::Color3B color3BForGameColour(GameColours colour) {
    return color3BForGameColour(static_cast<int>(colour));
}

eng::Color3B color3BForGameColour(int colour) {
    return valid(colour) ? kColours[colour].rgb : kColours[red].rgb;
}

std::string getColourStringForInt(int colour, bool capitalised) {
    if (!valid(colour)) return "";
    return capitalised ? kColours[colour].capital : kColours[colour].lower;
}

bool isPrimaryColour(int colour) {
    return colour == red || colour == yellow || colour == blue;
}

int mixGameColours(int held, int other) {
    if (held == other || !isPrimaryColour(held) || !isPrimaryColour(other)) return held;
    int pair = (1 << held) | (1 << other);
    switch (pair) {
        case (1 << red) | (1 << blue):
            return purple;
        case (1 << red) | (1 << yellow):
            return orange;
        default:
            return green;  // yellow + blue
    }
}

int laneColourForPick(int lanePrimary, int pick) {
    static constexpr int kSets[3][3] = {
        {red, orange, purple}, {yellow, green, orange}, {blue, green, purple}};
    if (lanePrimary < 0 || lanePrimary > 2 || pick < 1 || pick > 3) return red;
    return kSets[lanePrimary][pick - 1];
}
