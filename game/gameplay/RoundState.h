// The round: its phase, score and difficulty, and how it ended.
// Node pointers are non-owning: the scene tree owns every node, and a pointer is cleared or
// dropped from its list when its node leaves the tree.
#pragma once

#include "game/app/GameStates.h"
#include "game/gameplay/WaveValues.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

struct RoundState {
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
};
