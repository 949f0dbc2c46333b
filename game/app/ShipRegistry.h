// Which ships the player owns: one stored key per ship holding that ship's unlock value.
#pragma once

#include <vector>

class GameApp;

class ShipRegistry {
  public:
    explicit ShipRegistry(GameApp& app) : _app(app) {}

    // Reads every ship's key into shipUnlocked and allShipsUnlocked.
    void checkUnlockedShips();
    // The value ship index + 1's key holds once unlocked; 0 for an index out of range.
    int retrieveShipKey(int index) const;

    std::vector<bool> shipUnlocked;  // ship N at index N - 1; empty until first checked
    bool allShipsUnlocked = false;

  private:
    GameApp& _app;
};
