#include "game/app/SaveData.h"

#include <algorithm>

#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/host/CrossPlat.h"

void SaveData::flushSaveAndBackup() {
    eng::UserStore* store = _app.store;
    if (store->inTransaction()) return;  // saveTogether flushes once at its end
    store->flush();
    if (CrossPlat::isGoogle()) CrossPlat::requestBackup();
}

void SaveData::saveTogether(const std::function<void()>& writes) {
    eng::UserStore::Transaction save(*_app.store);
    writes();
    save.commit();  // a failed flush keeps the sets pending, all together, for the next one
    if (!_app.store->inTransaction() && CrossPlat::isGoogle()) CrossPlat::requestBackup();
}

int SaveData::getTotalRoundsPlayed() const {
    return storedCount(SaveKeys::kRoundsAll);
}

int SaveData::storedBest(std::string_view key) const {
    return std::clamp(_app.store->getIntegerForKey(key, 0) / GameConfig::kScoreFactorD, 0,
                      GameConfig::kMaxScore);
}

int SaveData::storedCount(std::string_view key) const {
    return std::max(0, _app.store->getIntegerForKey(key, 0));
}
