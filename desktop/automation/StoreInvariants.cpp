#include "desktop/automation/StoreInvariants.h"

#include "engine/store/UserStore.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"

namespace desktop {

using namespace GameConfig;

namespace {

void checkWallet(const eng::UserStore& s, std::vector<std::string>& out) {
    const bool hasFirst = s.hasKey(SaveKeys::kCoinsFirst);
    const bool hasSecond = s.hasKey(SaveKeys::kCoinsSecond);
    if (!hasFirst && !hasSecond) return;  // a fresh store: no coins yet
    const int first = s.getIntegerForKey(SaveKeys::kCoinsFirst, 0);
    const int second = s.getIntegerForKey(SaveKeys::kCoinsSecond, 0);
    const std::string pair = " (" + std::to_string(first) + ", " + std::to_string(second) + ")";
    if (hasFirst != hasSecond) {
        out.push_back("wallet: one half of the pair is missing" + pair);
        return;
    }
    if (second % kCoinFactorB != 0 || second / kCoinFactorK != first)
        out.push_back("wallet: the pair does not agree" + pair);
    if (second < 0) out.push_back("wallet: a negative coin total" + pair);
    if (second / kCoinFactorB > kMaxCoins) out.push_back("wallet: beyond the largest total" + pair);
}

void checkShips(const eng::UserStore& s, std::vector<std::string>& out) {
    for (int n = 1; n <= kShipCount; ++n) {
        const std::string key = SaveKeys::kShipPrefix + std::to_string(n);
        if (!s.hasKey(key)) continue;
        const int value = s.getIntegerForKey(key, 0);
        if (value != kShipKeyValues[static_cast<size_t>(n - 1)])
            out.push_back("ships: " + key + " holds " + std::to_string(value));
    }
    const std::pair<const char*, int> specials[] = {{SaveKeys::kSpecialShip1000, 1000},
                                                    {SaveKeys::kSpecialShip1010, 1010}};
    const int unlocks[] = {kSpecialShip1000Unlock, kSpecialShip1010Unlock};
    for (size_t i = 0; i < 2; ++i) {
        if (s.hasKey(specials[i].first) && s.getIntegerForKey(specials[i].first, 0) != unlocks[i])
            out.push_back(std::string("ships: ") + specials[i].first + " holds " +
                          std::to_string(s.getIntegerForKey(specials[i].first, 0)));
    }
    if (!s.hasKey(SaveKeys::kEquippedShip)) return;
    // The equipped ship is -1 (a random one each round), 0 (the first rocket), a ship the
    // player owns, or an unlocked seasonal ship.
    const int stored = s.getIntegerForKey(SaveKeys::kEquippedShip, 0);
    const int ship = stored / kShipFactorE;
    bool owned = stored % kShipFactorE == 0 && (ship == -1 || ship == 0);
    if (stored % kShipFactorE == 0 && ship >= 1 && ship <= kShipCount)
        owned = s.getIntegerForKey(SaveKeys::kShipPrefix + std::to_string(ship), 0) ==
                kShipKeyValues[static_cast<size_t>(ship - 1)];
    for (size_t i = 0; i < 2; ++i)
        if (stored % kShipFactorE == 0 && ship == specials[i].second)
            owned = s.getIntegerForKey(specials[i].first, 0) == unlocks[i];
    if (!owned)
        out.push_back("ships: the equipped ship is stored as " + std::to_string(stored) +
                      ", not a ship the player has");
}

}  // namespace

std::vector<std::string> StoreInvariants::check(const eng::UserStore& store) {
    std::vector<std::string> out;
    checkWallet(store, out);
    checkShips(store, out);
    for (const char* key : {SaveKeys::kRoundsAll, SaveKeys::kRoundsClassic, SaveKeys::kRoundsMeteor,
                            SaveKeys::kRoundsSeasonal, SaveKeys::kGiftClaims}) {
        const int now = store.getIntegerForKey(key, 0);
        if (now < 0) out.push_back(std::string("counters: ") + key + " is negative");
        auto [it, first] = _counters.emplace(key, now);
        if (!first && now < it->second)
            out.push_back(std::string("counters: ") + key + " went down from " +
                          std::to_string(it->second) + " to " + std::to_string(now));
        it->second = now;
    }
    return out;
}

}  // namespace desktop
