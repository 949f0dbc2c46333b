// The persistent store as the game writes it: every write followed by a flush and a backup
// request, writes that belong together committed as one, stored values read within their range.
#pragma once

#include <functional>
#include <string_view>

class GameApp;

class SaveData {
  public:
    explicit SaveData(GameApp& app) : _app(app) {}

    // Flushes and asks for a backup; inside saveTogether it waits for the end of it.
    void flushSaveAndBackup();
    // Runs `writes` as one save: the keys they set (addToCoins included) reach the file
    // together or, after a crash, not at all, with one flush and one backup request at the end.
    // Every operation that writes keys that belong together goes through it: the gift claim,
    // the round-end credit and counters, a capsule draw, equipping a ship.
    void saveTogether(const std::function<void()>& writes);
    int getTotalRoundsPlayed() const;
    // Stored values read within their valid range (a hand-edited store may hold anything):
    // a best score in 0..kMaxScore, a counter from 0 up.
    int storedBest(std::string_view key) const;
    int storedCount(std::string_view key) const;

  private:
    GameApp& _app;
};
