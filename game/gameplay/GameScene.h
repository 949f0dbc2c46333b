// The scene a round is played in: set-up and countdown, asteroids and spawning, rockets,
// collisions and scoring, the round end's blast, restart and keys, each in its own source file
// (GameScene*.cpp).
//
// The round's state lives in pieces the scene owns, each a class with its own header and
// source that works on its own fields and builds its own nodes: the lanes (their colours, pads
// and the mixing), the playfield (backdrops, rainbow, the touch and drag), the hud (digits,
// score tags and coins), the round (score and counters) and the ending (score reporting and
// rank), beside the pause panel (PauseScreen) and the round-end screens (roundend/). The scene
// sets the round up by calling their builders in order; the names the game is called by stay
// on the scene as one-line forwards, and the scene's timers run them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/EventListener.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneTags.h"
#include "game/gameplay/PauseScreen.h"
#include "game/gameplay/RoundEnd.h"
#include "game/gameplay/RoundEndState.h"
#include "game/gameplay/RoundHud.h"
#include "game/gameplay/RoundLanes.h"
#include "game/gameplay/RoundPlayfield.h"
#include "game/gameplay/RoundSetup.h"
#include "game/gameplay/RoundState.h"
#include "game/ui/Layer.h"
#include "game/ui/LayerStack.h"

namespace eng {
class LayerColor;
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
    // How far the screen shakes each way, as a fraction of W.
    static constexpr float kShakeFraction = 0.015f;
    // Button tags: the pause button, and the pause panel's buttons.
    static constexpr int kPauseTag = 1;
    static constexpr int kResumeTag = PauseScreen::kResumeTag;
    static constexpr int kRestartTag = PauseScreen::kRestartTag;
    static constexpr int kQuitTag = PauseScreen::kQuitTag;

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
    void onGiftClaimed(int amount) override { claimedFreeGift(amount); }

    // ---- Set-up and countdown ----
    void intro1(float);
    void intro2(float);
    void intro3(float);
    void beginMusic(float);
    void startGameplay(float);
    void bgasteroidUpdate(float) { playfield.bgasteroidUpdate(); }
    void populateWaveValues() { round.populateWaveValues(); }

    // ---- Asteroids ----
    void asteroidSpawner(float);
    void spawnRandomAsteroidWithDoubleChance(int lane, int multiChance, int roll);
    HSAsteroid* spawnRandomAsteroid(int lane, bool multi, bool sameColour, bool mine);
    void coinAsteroidScheduler(float);
    void coinAsteroidReady(float);
    void removeAsteroid(HSAsteroid* asteroid);

    // ---- Rockets and touch ----
    void initialRocketTouch(const eng::Vec2& p) { playfield.initialRocketTouch(p); }
    void heldRocketMove(const eng::Vec2& p) { playfield.heldRocketMove(p); }
    void panelTouch(const eng::Vec2& p) { lanes.panelTouch(p); }
    bool draggedToOtherColourPanel(const eng::Vec2& p) const {
        return lanes.draggedToOtherColourPanel(p);
    }
    void setRocketPreviewColour(eng::SkeletonAnimation* rocket, int laneIndex) {
        lanes.setRocketPreviewColour(rocket, laneIndex);
    }
    void setRocketType(eng::SkeletonAnimation* rocket, int colour, const std::string& suffix) {
        lanes.setRocketType(rocket, colour, suffix);
    }
    void resetToHome(eng::SkeletonAnimation* rocket) { lanes.resetToHome(rocket); }
    void resetAllBottomRockets() { lanes.resetAllBottomRockets(); }
    void rocketRelease();
    void launchRocket(eng::SkeletonAnimation* held);
    void playRocketLaunchSfx();
    void removeRocket(HSRocket* rocket);

    // ---- Collisions, scoring and coins ----
    void checkCollisions(float);
    void checkRainbowCollisions(float);
    void calculateScore(HSAsteroid* asteroid);
    void addToScore(int points) { round.addToScore(points); }
    void addToCoins(int n) { round.addToCoins(n); }
    void coinHit() { hud.coinHit(); }
    void spawnCoinCluster(const eng::Vec2& p);
    void playCoinSfx() { hud.playCoinSfx(); }
    void coinSfxFinished(float) { hud.coinSfxFinished(); }
    void createScoreTag() { hud.createScoreTag(); }
    eng::SkeletonAnimation* getScoreTag() { return hud.nextScoreTag(); }
    void playScoreTag(const std::string& text, const eng::Vec2& p) { hud.playScoreTag(text, p); }
    static std::string getStringForIntIndex(int value, int index);
    void mineDetonate(HSAsteroid* mine);
    void delayedMineExplode(HSAsteroid* asteroid);
    void playAsteroidParticle(eng::Node* asteroid);
    void playRocketParticle(eng::SkeletonAnimation* rocket);
    void playRocketExplodeSfx();

    // ---- Round end and blast (GameSceneBlast.cpp) ----
    void gameoverFromWrongMatch(HSRocket* rocket, HSAsteroid* asteroid);
    void gameoverFromAsteroidReachingBottom(HSAsteroid* asteroid);
    void finalMatchAsteroidPulse();
    void gameoverExplode(float);
    void gameoverScreenExplode(float);
    void beginScreenShake(float frames);
    void shakeScreen(float);

    // ---- Pause (PauseScreen), quit, restart and keys (GameScenePause.cpp) ----
    void pauseGame() { pauseScreen.pauseGame(); }
    void resumeGame(float) { pauseScreen.resumeGame(); }
    void pauseTouchCheck(const eng::Vec2& p) { pauseScreen.pauseTouchCheck(p); }
    void quitScene(float);
    void resetScene(float);

    // ---- Round-end screens (roundend/) ----
    void checkExtraLife() { _roundEnd->checkExtraLife(); }
    void showGameoverStats(float) { _roundEnd->showGameoverStats(); }
    void showGameoverButtons(float) { _roundEnd->showGameoverButtons(); }
    void hideGameoverButtons(float) { _roundEnd->hideGameoverButtons(); }
    void enableGameoverTouch(float) { _roundEnd->enableGameoverTouch(); }
    void pressedGameoverButton(eng::Node* node) { _roundEnd->pressedGameoverButton(node); }
    void addGachaExclamation() { _roundEnd->addGachaExclamation(); }
    void removeFreeGiftExtras(float) { _roundEnd->removeFreeGiftExtras(); }
    void removeEarnCoinsExtras(float) { _roundEnd->removeEarnCoinsExtras(); }
    void moveToGachaScene(float) { _roundEnd->moveToGachaScene(); }
    void releaseGameoverCallback() { ending.releaseGameoverCallback(); }
    void watchedVideoExtraLife() { _roundEnd->watchedVideoExtraLife(); }
    void videoDidntPlay() { _roundEnd->videoDidntPlay(); }
    void claimGift(float) { _roundEnd->claimGift(); }
    void claimedFreeGift(int amount) { _roundEnd->claimedFreeGift(amount); }
    void watchedVideoGift() { _roundEnd->watchedVideoGift(); }
    void watchedVideoCoins(int amount) { _roundEnd->watchedVideoCoins(amount); }
    void tuteHandOnFreeGift(eng::Sprite* icon) { _roundEnd->tuteHandOnFreeGift(icon); }
    void tuteHandOnGacha(float) { _roundEnd->tuteHandOnGacha(); }
    void removeTempTuteHand() { _roundEnd->removeTempTuteHand(); }
    eng::LayerColor* makeTuteHandAtPosition(const eng::Vec2& at, bool mirrored) {
        return _roundEnd->makeTuteHandAtPosition(at, mirrored);
    }
    void createSharePanel(float) { _roundEnd->createSharePanel(); }
    void showShareSheet(float) { _roundEnd->showShareSheet(); }
    // Changes a skeleton's skin and poses it at once, so its box is right before it is drawn.
    void setSpineSkin(eng::SkeletonAnimation* node, const std::string& name);

    // ---- Score reporting and rank ----
    void checkFinalScore() { ending.checkFinalScore(); }
    void rankPreReady(float) { ending.rankPreReady(); }
    void rankIsReady(float) { ending.rankIsReady(); }
    void checkRank(float) { ending.checkRank(); }
    void lateCheckRank() { ending.lateCheckRank(); }
    void achievementCheck(int best) { ending.achievementCheck(best); }

    // ---- The tutorial's hook gameplay calls by name ----
    bool checkTuteTouch(int laneIndex) { return _roundEnd->checkTuteTouch(laneIndex); }

    GameApp* app = nullptr;

    // ---- The round's state, piece by piece ----
    RoundSetup setup{*this};          // what the mode decides at set-up, and the ship
    RoundLanes lanes{*this};          // the three lanes and what is in them
    RoundPlayfield playfield{*this};  // the fail line, the backdrops and the touch
    RoundHud hud{*this};              // the score and coin digits, the pause button, the score tags
    RoundState round{*this};          // the phase, score and difficulty, and how the round ended
    RoundEndState ending{*this};      // the score reporting, and what the end's screens share

    // ---- What is on top ----
    // Puts a layer on top of the stack (the pause panel, the offer, the game-over screen, a
    // popup, the share panel, the tutorial's summary), and takes it off.
    void openLayer(ui::Layer& layer) { layers.push(&layer); }
    void closeLayer(ui::Layer& layer) { layers.pop(&layer); }
    // The open layers' names, bottom first.
    std::vector<std::string> openLayers() const { return layers.names(); }
    // The round is played: the round's layer is armed.
    bool touchEnabled() const { return roundLayer->isArmed(); }
    // The rockets take touches: the round's layer is armed and nothing stands above it.
    bool rocketsTakeTouches() const { return roundLayer->isArmed() && roundLayer->isOnTop(); }
    // Taps on the game-over screen and the offer before it are accepted (their shared lock).
    bool gameoverTouchEnabled() const { return _roundEnd->gameoverTouchEnabled(); }

    // ---- The pieces of the round, owned by the scene ----
    PauseScreen pauseScreen{*this};
    // The round-end screens and the tutorial's steps, as installed (RoundEnd::install).
    RoundEnd& roundEnd() { return *_roundEnd; }
    const RoundEnd& roundEnd() const { return *_roundEnd; }

  private:
    std::unique_ptr<RoundEnd> _roundEnd = RoundEnd::createFor(*this);
    // The round's layer at the bottom ("tutorial" in the tutorial round), then the pause
    // panel, the offer or the game-over screen, and a popup or the share panel over that.
    ui::LayerStack layers;
    eng::RefPtr<ui::Layer> roundLayer = ui::Layer::create("round");

    void buildRoundLayer();
    // The back key through the layer stack, then the round's own rule.
    void addBackButtonListener();
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    static bool checkcirclecollide(double x1, double y1, float r1, double x2, double y2, float r2);
    // The countdown's step for one lane: its digit, its pad's colour, its rocket home, a beep.
    void introStep(int lane, const char* digitFile, float moveTime);
};
