#include "game/app/ShipRegistry.h"

#include <string>

#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"

using namespace GameConfig;

int ShipRegistry::retrieveShipKey(int index) const {
    if (index < 0 || index >= kShipCount) return 0;
    return kShipKeyValues[static_cast<size_t>(index)];
}

void ShipRegistry::checkUnlockedShips() {
    shipUnlocked.clear();
    allShipsUnlocked = false;
    int unlocked = 0;
    for (int n = 1; n <= kShipCount; ++n) {
        std::string key = SaveKeys::kShipPrefix + std::to_string(n);
        bool on = _app.store->getIntegerForKey(key, 0) == retrieveShipKey(n - 1);
        shipUnlocked.push_back(on);
        unlocked += on;
    }
    allShipsUnlocked = unlocked == kShipCount;
}
