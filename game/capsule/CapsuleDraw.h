// The capsule machine's draw: the price, the duplicate streak and the new ship it forces, the
// refund, and the one save that pays, draws and credits together. No scene here: the capsule
// scene reveals what payAndDraw has already decided and saved.
#pragma once

#include <optional>
#include <vector>

class GameApp;

namespace CapsuleDraw {

constexpr int kPrice = 4000;
constexpr int kRefundCoins = 10;
constexpr int kRefundCoinValue = 40;
constexpr int kRefund = kRefundCoins * kRefundCoinValue;
// A use whose stored streak of duplicates is above this is forced to a new ship.
constexpr int kStreakBeforeForced = 1;

struct Draw {
    int ship = 0;         // 1..19
    bool isNew = false;   // unlocked by this draw
    int streakAfter = 0;  // the duplicate streak stored after it
    int refund = 0;       // coins credited back (a duplicate's)
};

// The rule on a registry (ship N at index N - 1, resized to the 19 ships) and the stored
// streak, drawing from the engine's shared random source; a new ship is marked owned.
// A forced draw picks uniformly among the locked ships; with none locked the use is a
// duplicate that resets the streak.
Draw decide(std::vector<bool>& owned, int streak);

// The stored streak; a value below 0 (a hand-edited store) reads as 0.
int storedStreak(const GameApp& app);

// Pays the price, draws, records the unlock or the streak and credits any refund, as one save
// (a crash keeps all of it or none), and updates the app's ship registry. Empty, with nothing
// written, when the wallet cannot pay (too few coins, or a wallet in its invalid state).
std::optional<Draw> payAndDraw(GameApp& app);

struct Odds {
    double meanUses = 0;
    int highestUses = 0;
    int lowestUses = 0;
};
// Complete collections from nothing, by the same rule, on the shared random source.
Odds simulateCollections(int collections);

}  // namespace CapsuleDraw
