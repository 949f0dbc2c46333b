// What must hold in the game's store whatever the player did: the wallet pair agrees with
// itself and never holds a negative total, every ship key is its ship's unlock value or absent,
// the equipped ship is one of ours, and the rounds counters never go down between two checks.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace eng {
class UserStore;
}

namespace desktop {

class StoreInvariants {
  public:
    // The problems found now, one line each; empty when everything holds. Remembers the
    // counters for the next check.
    std::vector<std::string> check(const eng::UserStore& store);

  private:
    std::map<std::string, int> _counters;  // rounds counters at the last check
};

}  // namespace desktop
