// The round's end and its tutorial as one set of pieces, each owning its fields: the
// extra-life offer, the game-over screen, its popups, the share panel and the tutorial's
// steps. A round's scene owns one through the RoundEnd it opens them by.
#pragma once

#include "game/gameplay/RoundEnd.h"
#include "game/roundend/ExtraLifeOffer.h"
#include "game/roundend/GameOverScreen.h"
#include "game/roundend/RoundEndPopups.h"
#include "game/roundend/SharePanel.h"
#include "game/roundend/TutorialScreen.h"

// The overrides forward to one piece each and keep no state here, so a change in behaviour belongs
// in the piece and not in this class. Code that knows only RoundEnd uses the overrides, while of()
// gives direct access to the public pieces.
class RoundEndScreens final : public RoundEnd {
  public:
    explicit RoundEndScreens(GameScene& scene);
    // Makes these the screens every round opens.
    static void install();
    // The pieces of a scene's round end (the scene got them from install()).
    static RoundEndScreens& of(GameScene& scene);
    static const RoundEndScreens& of(const GameScene& scene);

    void checkExtraLife() override { extraLifeOffer.checkExtraLife(); }
    void watchedVideoExtraLife() override { extraLifeOffer.watchedVideoExtraLife(); }
    void videoDidntPlay() override { extraLifeOffer.videoDidntPlay(); }
    // Read from the game-over layer's own armed state, so there is no second flag to keep in step.
    bool gameoverTouchEnabled() const override { return gameOverScreen.layer().isArmed(); }

    void showGameoverStats() override { gameOverScreen.showGameoverStats(); }
    void showGameoverButtons() override { gameOverScreen.showGameoverButtons(); }
    void hideGameoverButtons() override { gameOverScreen.hideGameoverButtons(); }
    void enableGameoverTouch() override { gameOverScreen.enableGameoverTouch(); }
    void pressedGameoverButton(eng::Node* node) override {
        gameOverScreen.pressedGameoverButton(node);
    }
    void addGachaExclamation() override { gameOverScreen.addGachaExclamation(); }
    void removeFreeGiftExtras() override { gameOverScreen.removeFreeGiftExtras(); }
    void removeEarnCoinsExtras() override { gameOverScreen.removeEarnCoinsExtras(); }
    void moveToGachaScene() override { gameOverScreen.moveToGachaScene(); }

    void claimGift() override { roundEndPopups.claimGift(); }
    void claimedFreeGift(int amount) override { roundEndPopups.claimedFreeGift(amount); }
    void watchedVideoGift() override { roundEndPopups.watchedVideoGift(); }
    void watchedVideoCoins(int amount) override { roundEndPopups.watchedVideoCoins(amount); }
    void tuteHandOnFreeGift(eng::Sprite* icon) override { roundEndPopups.tuteHandOnFreeGift(icon); }
    void tuteHandOnGacha() override { roundEndPopups.tuteHandOnGacha(); }
    void createSharePanel() override { sharePanel.createSharePanel(); }
    void showShareSheet() override { sharePanel.showShareSheet(); }

    void startTutorial() override { tutorialScreen.startTutorial(); }
    // Not a plain query: during the tap steps each accepted touch uses up part of the lane's
    // allowance, so call it once per touch.
    bool checkTuteTouch(int laneIndex) override { return tutorialScreen.checkTuteTouch(laneIndex); }
    bool tutorialBlocksDrag() const override { return tutorialScreen.blocksDrag(); }
    bool tutorialHandsRocketsOver() const override { return tutorialScreen.handsRocketsOver(); }
    // Not const, because an accepted launch is remembered and changes what
    // tutorialHandsRocketsOver() answers next.
    bool tutorialAcceptsLaunch(int colour, int laneIndex) override {
        return tutorialScreen.acceptsLaunch(colour, laneIndex);
    }
    // Takes a horizontal position, not a lane index; the tutorial works out the lane from it.
    void tutorialCountRemoval(float x) override { tutorialScreen.countRemoval(x); }
    void tutorialRocketTapped(int laneIndex) override { tutorialScreen.rocketTapped(laneIndex); }
    void tutorialRoundEnded() override { tutorialScreen.roundEnded(); }
    void removeTempTuteHand() override { tutorialScreen.removeTempTuteHand(); }
    // The returned overlay lasts until the next call or removeTempTuteHand(), which take it off
    // the scene, so don't keep the pointer.
    eng::LayerColor* makeTuteHandAtPosition(const eng::Vec2& at, bool mirrored) override {
        return tutorialScreen.makeTuteHandAtPosition(at, mirrored);
    }

    // Must stay declared before extraLifeOffer and roundEndPopups: members are built in
    // declaration order and both are handed this one in the constructor. Destruction runs in
    // reverse, so it also outlives them.
    GameOverScreen gameOverScreen;
    ExtraLifeOffer extraLifeOffer;
    RoundEndPopups roundEndPopups;
    SharePanel sharePanel;
    TutorialScreen tutorialScreen;
};
