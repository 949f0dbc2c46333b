#include "game/gameplay/RoundSetup.h"

#include <vector>

#include "engine/base/Random.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/gameplay/GameScene.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"

using namespace eng;

void RoundSetup::chooseMode() {
    mode = static_cast<GameMode>(_scene.app->selectedMode);
    struct ModeInfo {
        const char* title;
        const char* bestKey;
        const char* roundsKey;
        const char* event;
        const char* screen;
        const char* leaderboard;
    };
    static const ModeInfo kModes[3] = {
        {"", SaveKeys::kBestClassic, SaveKeys::kRoundsClassic, "ScoreClassic", "ClassicGameScreen",
         GameCenterKelvane::Ids::kClassicLeaderboard},
        {"Lightning", SaveKeys::kBestFast, SaveKeys::kRoundsMeteor, "ScoreMeteor",
         "MeteorGameScreen", GameCenterKelvane::Ids::kMeteorLeaderboard},
        {"", SaveKeys::kBestFast, SaveKeys::kRoundsSeasonal, "ScoreCNY", "CNYGameScreen",
         GameCenterKelvane::Ids::kSeasonalLeaderboard},
    };
    if (mode < GameMode::kClassicMode || mode > GameMode::kSeasonalMode)
        mode = GameMode::kClassicMode;
    const ModeInfo& info = kModes[mode];
    modeTitle = info.title;
    bestScoreKey = info.bestKey;
    roundsPlayedKey = info.roundsKey;
    scoreEventName = info.event;
    leaderboardId = info.leaderboard;
    CrossPlat::setAnalyticsScreen(info.screen);
    if (mode == GameMode::kSeasonalMode) {
        coinDelayReduction = 2.0f;
        smallAsteroidFraction -= 0.02f;
    }
}

void RoundSetup::chooseShip() {
    GameApp* app = _scene.app;
    int stored = app->store->getIntegerForKey(SaveKeys::kEquippedShip, 0);
    int ship = stored % GameConfig::kShipFactorE == 0 ? stored / GameConfig::kShipFactorE : 0;
    if (mode == GameMode::kSeasonalMode || app->tutorialActive) ship = 0;
    if (ship == -1) {
        std::vector<int> candidates{0};
        if (app->store->getIntegerForKey(SaveKeys::kSpecialShip1000, 0) ==
            GameConfig::kSpecialShip1000Unlock)
            candidates.push_back(1000);
        if (app->store->getIntegerForKey(SaveKeys::kSpecialShip1010, 0) ==
            GameConfig::kSpecialShip1010Unlock)
            candidates.push_back(1010);
        for (size_t n = 1; n <= app->shipUnlocked.size() && n <= 19; ++n)
            if (app->shipUnlocked[n - 1]) candidates.push_back(static_cast<int>(n));
        ship =
            candidates[static_cast<size_t>(randomInt(0, static_cast<int>(candidates.size()) - 1))];
    }
    if (ship >= 1 && ship <= 19) {
        shipFile = "rocket" + std::to_string(ship) + ".json";
    } else if (ship == 1000) {
        shipFile = "xmasRocket.json";
    } else if (ship == 1010) {
        shipFile = "CNY.json";
    } else {
        ship = 0;
        shipFile = "defaultRocket.json";
    }
    if (mode == GameMode::kSeasonalMode) {
        shipFile = "CNY.json";
        ship = 1010;
    }
    shipIndex = ship;
}
