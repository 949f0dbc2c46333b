// The mode menu's rounds-to-unlock line. The host's translation is text, not a format: a
// translator's "%s", "%n" or a long sentence must come out as written, never reach printf.
#pragma once

#include <string>

// The host text with its first "%d", "%i" or "%1$d" replaced by the rounds left, clamped to
// 0..5; every other character is copied as it is.
std::string fillRoundsLeft(const std::string& hostText, int roundsLeft);
