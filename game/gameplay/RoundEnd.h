// What the round opens at its end and in its tutorial round: the extra-life offer, the
// game-over screen with its popups and share panel, and the tutorial's steps. The round knows
// them only through this, so it builds without them; the composition root installs the
// screens (game/roundend) before any round starts.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"

namespace eng {
class LayerColor;
class Node;
class Sprite;
}  // namespace eng
class GameScene;

class RoundEnd {
  public:
    // Builds a round's screens; each round gets its own, owned by its scene.
    using Factory = std::function<std::unique_ptr<RoundEnd>(GameScene&)>;
    static void install(Factory factory);
    // Null while nothing is installed.
    static std::unique_ptr<RoundEnd> createFor(GameScene& scene);

    virtual ~RoundEnd() = default;

    // ---- After the blast ----
    virtual void checkExtraLife() = 0;
    virtual void watchedVideoExtraLife() = 0;
    virtual void videoDidntPlay() = 0;
    // Taps on the game-over screen and the offer before it are accepted (their shared lock).
    virtual bool gameoverTouchEnabled() const = 0;

    // ---- The game-over screen ----
    virtual void showGameoverStats() = 0;
    virtual void showGameoverButtons() = 0;
    virtual void hideGameoverButtons() = 0;
    virtual void enableGameoverTouch() = 0;
    virtual void pressedGameoverButton(eng::Node* node) = 0;
    virtual void addGachaExclamation() = 0;
    virtual void removeFreeGiftExtras() = 0;
    virtual void removeEarnCoinsExtras() = 0;
    virtual void moveToGachaScene() = 0;

    // ---- Its popups and the share panel ----
    virtual void claimGift() = 0;
    virtual void claimedFreeGift(int amount) = 0;
    virtual void watchedVideoGift() = 0;
    virtual void watchedVideoCoins(int amount) = 0;
    virtual void tuteHandOnFreeGift(eng::Sprite* icon) = 0;
    virtual void tuteHandOnGacha() = 0;
    virtual void createSharePanel() = 0;
    virtual void showShareSheet() = 0;

    // ---- The tutorial round ----
    virtual void startTutorial() = 0;
    virtual bool checkTuteTouch(int laneIndex) = 0;
    virtual bool tutorialBlocksDrag() const = 0;
    // The tutorial's step has handed the rockets to the player (the round's layer follows it).
    virtual bool tutorialHandsRocketsOver() const = 0;
    virtual bool tutorialAcceptsLaunch(int colour, int laneIndex) = 0;
    virtual void tutorialCountRemoval(float x) = 0;
    virtual void tutorialRocketTapped(int laneIndex) = 0;
    virtual void tutorialRoundEnded() = 0;
    virtual void removeTempTuteHand() = 0;
    virtual eng::LayerColor* makeTuteHandAtPosition(const eng::Vec2& at, bool mirrored) = 0;
};
