// The round: its phase, score and difficulty, and how it ended; the score and the round's coins
// as they grow, shown on the scene's digits.
// Node pointers are non-owning: the scene tree owns every node, and a pointer is cleared or
// dropped from its list when its node leaves the tree.
#pragma once

#include "game/app/GameStates.h"
#include "game/gameplay/WaveValues.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class GameScene;

class RoundState {
  public:
    explicit RoundState(GameScene& scene) : _scene(scene) {}

    // Nothing counts once the round is over. Reaching the bracket's score starts the next
    // bracket's waves (never in the tutorial round).
    void addToScore(int points);
    void addToCoins(int n);
    // The waves of the mode at the current bracket.
    void populateWaveValues();
    void redrawScore();
    void redrawCoins();

    RoundPhase phase = RoundPhase::kBeforePlay;
    int bracket = 0;
    int score = 0, roundCoins = 0;
    WaveValues wave{};
    int coinValue = 2;
    bool resumedRound = false;  // started from a carried-over score
    bool mineChainActive = false;
    bool roundOver = false;
    eng::Node* culpritRocket = nullptr;  // null when an asteroid reached the fail line
    eng::Node* culpritAsteroid = nullptr;
    eng::Sprite* explosionCircle = nullptr;
    float explosionCircleWidth = 0;
    float shakeFramesLeft = 0;

  private:
    GameScene& _scene;
};
