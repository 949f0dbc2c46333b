/*
 * Splices a clamped number into a line by plain string search, so no other percent sign is ever
 * interpreted.
 */
#include "game/title/HintText.h"

#include <algorithm>
#include <array>
#include <string_view>

std::string fillRoundsLeft(const std::string& hostText, int roundsLeft) {
    static constexpr std::array<std::string_view, 3> kPlaceholders = {"%1$d", "%d", "%i"};
    size_t at = std::string::npos;
    size_t length = 0;
    for (std::string_view p : kPlaceholders) {
        size_t found = hostText.find(p);
        // A failed find gives npos, the largest size_t, so it never wins; the leftmost match does,
        // whatever the list order.
        if (found < at) {
            at = found;
            length = p.size();
        }
    }
    if (at == std::string::npos) return hostText;
    std::string out(hostText, 0, at);
    out += std::to_string(std::clamp(roundsLeft, 0, 5));
    out.append(hostText, at + length);
    return out;
}
