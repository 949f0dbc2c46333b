// The host's text for the rounds still to play is text with one number put in, never a format.
#include "game/title/HintText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HintText, TheFirstIntegerPlaceholderTakesTheClampedCountAndTheRestIsCopied) {
    const std::string longText(300, 'x');
    struct Case {
        std::string host;
        int roundsLeft;
        std::string shown;
    };
    const Case cases[] = {
        {"%d", 3, "3"},
        {"Play %d more", 1, "Play 1 more"},
        {"%1$d more", 2, "2 more"},
        {"%i to go", 4, "4 to go"},
        {"100% %d", 5, "100% 5"},
        {"%s", 3, "%s"},
        {"%n%n", 3, "%n%n"},
        {"%s then %d", 2, "%s then 2"},
        {"%d and %d", 2, "2 and %d"},
        {longText + " %d", 3, longText + " 3"},
        {longText, 3, longText},
        {"", 3, ""},
        {"%d", -4, "0"},  // more than five classic rounds played
        {"%d", 9, "5"},   // a negative count in a hand-edited store
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.substr(0, 40));
        EXPECT_EQ(fillRoundsLeft(c.host, c.roundsLeft), c.shown);
    }
}

}  // namespace
