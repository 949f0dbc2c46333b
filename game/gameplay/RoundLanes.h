// The three lanes: panels, pads, rockets at home and in flight, and the asteroids falling.
// Node pointers are non-owning: the scene tree owns every node, and a pointer is cleared or
// dropped from its list when its node leaves the tree.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class SkeletonAnimation;
class Sprite;
}  // namespace eng

class HSAsteroid;
class HSRocket;

struct RoundLanes {
    std::array<eng::Sprite*, 3> colourPanel{};
    std::vector<eng::Sprite*> colourPanels;
    std::array<eng::Sprite*, 3> rocketPad{};
    std::vector<eng::Sprite*> rocketPads;
    std::array<eng::SkeletonAnimation*, 3> bottomRocket{};
    std::vector<eng::SkeletonAnimation*> bottomRockets;
    std::vector<HSRocket*> flyingRockets;
    eng::SkeletonAnimation* heldRocket = nullptr;  // the bottom rocket under the finger, or null
    std::array<eng::Vec2, 3> homePosition{};
    std::array<int, 3> asteroidsInLane{};
    std::array<int, 3> rocketsInLane{};
    std::array<int, 3> mineInLane{};     // 1 while a mine lives in the lane
    std::array<int, 3> laneColour{};     // GameColours 0..2
    int redLane = 1;                     // 1..3
    std::vector<HSAsteroid*> asteroids;  // in spawn order
    int lastColourPick = 1;
    int pendingCoinAsteroids = 0;
    bool spawningCoinAsteroid = false;
    float panelTop = 0;  // y of the top of the colour panels
    int rocketZ = 1, heldRocketZ = 2;
};
