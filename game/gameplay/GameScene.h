// The scene a round is played in: set-up and countdown, asteroids and spawning, rockets and
// touch control, collisions and scoring, the round end, pause and restart, and the score
// reporting. Each of those lives in its own source file (GameScene*.cpp).
//
// Pointers to nodes are non-owning: the scene tree owns every node, and a pointer is cleared
// or dropped from its list when its node leaves the tree.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/EventListener.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneTags.h"
#include "game/gameplay/WaveValues.h"

namespace eng {
class Action;
class Label;
class LayerColor;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace eng
class GameApp;
class HSAsteroid;
class HSRocket;

class GameScene : public SceneBase {
  public:
    static constexpr int kSceneTag = SceneTags::kGame;
    static constexpr int kDestroyedTag = -100;  // already blown up by the round-end blast
    static constexpr int kTrailTag = 13;
    static constexpr int kSecondTrailTag = 14;

    static eng::Scene* createScene();
    static GameScene* create();
    bool init() override;
    ~GameScene() override;

    // ---- What the app and the host tell the running round ----
    void onEnterBackground() override { pauseGame(); }
    void onSignedIn() override { lateCheckRank(); }
    void onVideoFailed() override { videoDidntPlay(); }
    void onRewardExtraLife() override { watchedVideoExtraLife(); }
    void onRewardGift() override { watchedVideoGift(); }
    void onRewardCoins(int amount) override { watchedVideoCoins(amount); }

    // ---- Set-up and countdown ----
    void intro1(float);
    void intro2(float);
    void intro3(float);
    void beginMusic(float);
    void startGameplay(float);
    void bgasteroidUpdate(float);
    void populateWaveValues();

    // ---- Asteroids ----
    void asteroidSpawner(float);
    void spawnRandomAsteroidWithDoubleChance(int lane, int multiChance, int roll);
    HSAsteroid* spawnRandomAsteroid(int lane, bool multi, bool sameColour, bool mine);
    void coinAsteroidScheduler(float);
    void coinAsteroidReady(float);
    void removeAsteroid(HSAsteroid* asteroid);

    // ---- Rockets and touch ----
    void initialRocketTouch(const eng::Vec2& p);
    void heldRocketMove(const eng::Vec2& p);
    void panelTouch(const eng::Vec2& p);
    bool draggedToOtherColourPanel(const eng::Vec2& p);
    void setRocketPreviewColour(eng::SkeletonAnimation* rocket, int laneIndex);
    void setRocketType(eng::SkeletonAnimation* rocket, int colour, const std::string& suffix);
    void resetToHome(eng::SkeletonAnimation* rocket);
    void resetAllBottomRockets();
    void rocketRelease();
    void launchRocket(eng::SkeletonAnimation* held);
    void playRocketLaunchSfx();
    void removeRocket(HSRocket* rocket);

    // ---- Collisions, scoring and coins ----
    void checkCollisions(float);
    void checkRainbowCollisions(float);
    void calculateScore(HSAsteroid* asteroid);
    void addToScore(int points);
    void addToCoins(int n);
    void coinHit();
    void spawnCoinCluster(const eng::Vec2& p);
    void playCoinSfx();
    void coinSfxFinished(float);
    void createScoreTag();
    eng::SkeletonAnimation* getScoreTag();
    void playScoreTag(const std::string& text, const eng::Vec2& p);
    static std::string getStringForIntIndex(int value, int index);
    void mineDetonate(HSAsteroid* mine);
    void delayedMineExplode(HSAsteroid* asteroid);
    void playAsteroidParticle(eng::Node* asteroid);
    void playRocketParticle(eng::SkeletonAnimation* rocket);
    void playRocketExplodeSfx();

    // ---- Round end, pause and restart ----
    void gameoverFromWrongMatch(HSRocket* rocket, HSAsteroid* asteroid);
    void gameoverFromAsteroidReachingBottom(HSAsteroid* asteroid);
    void finalMatchAsteroidPulse();
    void gameoverExplode(float);
    void gameoverScreenExplode(float);
    static bool checkcirclecollide(double x1, double y1, float r1, double x2, double y2, float r2);
    void beginScreenShake(float frames);
    void shakeScreen(float);
    void pauseGame();
    void resumeGame(float);
    void pauseTouchCheck(const eng::Vec2& p);
    void quitScene(float);
    void resetScene(float);
    void addBackButtonListener();
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    // What follows the blast: the extra-life offer or the game-over screen.
    void checkExtraLife();
    void showGameoverStats(float);

    // ---- Rewarded videos ----
    void watchedVideoExtraLife();
    void watchedVideoGift();
    void watchedVideoCoins(int amount);
    void videoDidntPlay();
    void enableGameoverTouch() { gameoverTouchEnabled = true; }
    void showGameoverButtons();

    // ---- Score reporting and rank ----
    void checkFinalScore();
    void rankPreReady(float);
    void rankIsReady(float);
    void checkRank(float);
    void lateCheckRank();
    void achievementCheck(int best);

    // ---- Tutorial hooks gameplay calls ----
    bool checkTuteTouch(int laneIndex) const;
    // The tutorial round's first step (the countdown replaces it in other rounds).
    void startTutorial();
    // Early tutorial steps teach taps only.
    bool tutorialBlocksDrag() const;
    // A tutorial launch is accepted only when it is the one the step teaches.
    bool tutorialAcceptsLaunch(int colour, int laneIndex);
    // Counts a removed asteroid toward the tutorial's progress.
    void tutorialCountRemoval(float x);

    // ---- Members ----
    eng::Size visibleSize;
    std::array<eng::Sprite*, 3> colourPanel{};
    std::vector<eng::Sprite*> colourPanels;
    std::array<eng::Sprite*, 3> rocketPad{};
    std::vector<eng::Sprite*> rocketPads;
    std::array<eng::SkeletonAnimation*, 3> bottomRocket{};
    std::vector<eng::SkeletonAnimation*> bottomRockets;
    std::vector<HSRocket*> flyingRockets;
    eng::SkeletonAnimation* heldRocket = nullptr;
    std::array<eng::Vec2, 3> homePosition{};
    std::array<int, 3> asteroidsInLane{};
    std::array<int, 3> rocketsInLane{};
    bool paused = false;
    std::array<int, 3> mineInLane{};
    std::string leaderboardId;
    std::string bestScoreKey, roundsPlayedKey;
    std::string scoreEventName;
    eng::LayerColor* bottomBackdrop = nullptr;
    std::string modeTitle;
    int mode = 0;   // 0 classic, 1 meteor, 2 seasonal
    int phase = 0;  // 0 before play, 1 playing, 2 extra-life offer, 3 game-over screen
    float panelTop = 0;
    std::vector<eng::SkeletonAnimation*> scoreTags;
    int scoreTagIndex = 0;
    eng::Node* overlayRoot = nullptr;
    int lastColourPick = 1;
    std::vector<HSAsteroid*> asteroids;
    bool dragging = false;
    float dragThreshold = 0;  // compared with squared drag distances
    std::vector<eng::Sprite*> bgAsteroids;
    int pendingCoinAsteroids = 0;
    float shakeFramesLeft = 0;
    bool coinSfxPlaying = false;
    eng::Node* scoreTabRoot = nullptr;
    eng::SkeletonAnimation* rainbow = nullptr;
    int shipIndex = 0;  // 0 default, 1..19 ships, 1000 and 1010 the seasonal ships
    float failLineSides = 0, failLineMiddle = 0;
    float coinDelayReduction = 0;
    float largeAsteroidFraction = 0.22f, smallAsteroidFraction = 0.17f;
    int redLane = 1;
    bool spawningCoinAsteroid = false;
    eng::Sprite* explosionCircle = nullptr;
    float explosionCircleWidth = 0;
    bool roundOver = false;
    eng::Node* pausePanel = nullptr;
    eng::Sprite *resumeButton = nullptr, *quitButton = nullptr, *restartButton = nullptr;
    std::vector<eng::SkeletonAnimation*> scoreTabs;
    std::vector<eng::SkeletonAnimation*> coinTabs;
    eng::Sprite* pauseButton = nullptr;
    eng::SkeletonAnimation* referenceRocket = nullptr;
    eng::Node* culpritRocket = nullptr;
    eng::Node* culpritAsteroid = nullptr;
    eng::ParticleSystem* failBarrierTop = nullptr;
    eng::ParticleSystem* failBarrierBottom = nullptr;
    bool mineChainActive = false;
    int rocketZ = 1, heldRocketZ = 2;
    bool touchEnabled = false;
    GameApp* app = nullptr;
    int64_t touchDownTime = 0;  // ms
    int bracket = 0;
    int score = 0, roundCoins = 0;
    WaveValues wave{};
    eng::Label* scoreLabel = nullptr;
    eng::Label* coinLabel = nullptr;
    eng::Sprite* coinIcon = nullptr;
    float coinIconScale = 1;
    eng::Action* coinPulse = nullptr;  // retained; replayed on every coin that arrives
    std::string shipFile;
    float rocketScale = 1;
    std::array<int, 3> laneColour{};
    int coinValue = 2;
    bool resumedRound = false;

    // Score reporting.
    bool newBest = false;
    eng::Label* rankLabel = nullptr;
    int rankPollCount = 0;

    // Round-end screens (the back key reads these; the screens set them).
    bool gameoverTouchEnabled = false;
    eng::Node* popupPanel = nullptr;
    eng::Action* popupBackAction = nullptr;  // retained
    void releaseGameoverCallback();

  private:
    // Set-up steps.
    void chooseShip();
    void buildReferenceRocket();
    void chooseLaneColours();
    void buildLanes();
    void buildRainbowAndBarriers();
    void buildBackground();
    void addPlayfieldTouchListener();
    void buildHud();
    void buildPausePanel();
    void introStep(int lane, const char* digitFile, float moveTime);
    void redrawScore();
    void redrawCoins();
    void touchEnded(const eng::Vec2& p);
    eng::SkeletonAnimation* makeSkeleton(const std::string& file);
    int laneIndexOfBottomRocket(const eng::Node* rocket) const;
    // Takes an asteroid out of the round's list and its lane count without removing it.
    void forgetAsteroid(HSAsteroid* asteroid);
    // Takes a rocket out of the flying list and its lane count without removing it.
    void forgetRocket(HSRocket* rocket);
};
