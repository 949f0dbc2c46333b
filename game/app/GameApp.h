// The game's one application object: launch and display profile, cross-scene state, save
// data and the coin wallet, the free gift, audio, the skeleton cache and the hourglass.
// Every scene reaches it through GameApp::getInstance() and keeps the pointer for its life.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Application.h"

namespace eng {
class Node;
class UserStore;
}  // namespace eng
class CrossPlat;
class GameCenterKelvane;

class GameApp : public eng::Application {
  public:
    // Tag of the hourglass overlay on the running scene.
    static constexpr int kHourglassTag = 33972;
    static constexpr int kTitleSceneTag = 1;
    static constexpr int kGameSceneTag = 2;

    GameApp();
    ~GameApp() override;
    static GameApp* getInstance();

    // ---- Engine hooks ----
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // ---- Display ----
    bool isXAspect() const;
    bool isiPadAspect() const;
    bool isTrueiPadAspect() const;
    bool isAsian() const { return asianScript == 1; }

    // ---- Save data and wallet ----
    int getCoinTotal() const;
    // Adds n (negative spends) when the stored pair is valid and the result stays within
    // 0..kMaxCoins; otherwise writes nothing. Saves and backs up.
    void addToCoins(int n);
    void flushSaveAndBackup();
    void checkUnlockedShips();
    int retrieveShipKey(int index) const;
    int getTotalRoundsPlayed() const;

    // ---- Free gift ----
    int getWaitTimeFreeGift() const;
    bool hasFreeGift();
    void claimFreeGift();
    void incrementWaitTimeFreeGift();
    std::string getFreeGiftTimeString() const;

    // ---- Hourglass overlay ----
    void addHourglass();
    void removeHourglass();
    bool hasHourglass() const;

    // ---- Fields, in the order the rest of the game documents them ----
    bool isTabletDevice = false;
    bool isLargePhone = false;
    float aspectRatio = 0;  // frame height / width in pixels
    float scaleFactor = 1;  // content scale for skeleton data and TTF label sizes
    int displayClass = 1;   // 0 tablet HD, 1 HD, 2 SD, 3 large phone
    int asianScript = 0;    // 1: the language needs TTF labels
    bool musicPausedByApp = false;
    bool isEnglish = false;
    bool isJapanese = false;
    bool isKorean = false;
    int guideStage = 0;    // first-time guided flow: 0 none .. 4 finished
    int selectedMode = 0;  // 0 classic, 1 meteor, 2 seasonal
    bool allShipsUnlocked = false;
    bool notificationsOn = false;
    int lastFinalScore = 0;
    bool tutorialActive = false;
    bool tutorialJustFinished = false;
    int titleEntryAction = 0;  // 1: the title opens the mode menu at once
    int currentMusic = -1;
    int lastGameTrack = -1;
    eng::UserStore* store = nullptr;  // the engine's store; not owned
    int carriedScore = 0;             // extra-life carry-over; 0 when none
    int carriedCoins = 0;
    std::array<int, 3> carriedLaneColours = {-1, -1, -1};
    GameCenterKelvane* gamesService = nullptr;  // owned, created at launch
    CrossPlat* bridge = nullptr;                // owned, created at launch
    std::vector<bool> shipUnlocked;             // ship N at index N - 1
    int secondsToFreeGift = -1;
    int lastGiftAmount = 0;

  private:
    long monotonicSecond() const;
    void runFirstScene();
    // Pauses the round when the game scene runs.
    void pauseRunningRound();
    // Tells a running game scene that a gift was paid (the round-end screens show it).
    void notifyGameSceneOfGift(int amount);
};
