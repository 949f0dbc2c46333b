// The three lanes: panels, pads, rockets at home and in flight, and the asteroids falling; the
// lanes' colours, the pads' tints and marks, and the mixing a held rocket shows over a panel.
// Node pointers are non-owning: the scene tree owns every node, and a pointer is cleared or
// dropped from its list when its node leaves the tree.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

class GameScene;
class HSAsteroid;
class HSRocket;

class RoundLanes {
  public:
    explicit RoundLanes(GameScene& scene) : _scene(scene) {}

    // Three different colours; the tutorial's order in and just after the tutorial, and the
    // carried-over round's when they are valid.
    void chooseLaneColours();
    // The panels, the rockets at home and their pads, in the safe area; the reference rocket
    // sizes them.
    void build();
    // Grey, unmarked pads and the rockets below the screen until the countdown brings them in.
    void waitForCountdown();
    // The countdown's step for one lane: its pad takes its colour and its rocket moves home.
    void bringIn(size_t laneIndex, float moveTime);
    // A lane's pad in a game colour, with that colour's mark when marks are on; -1 clears
    // the mark and leaves the tint to the caller.
    void tintPad(size_t laneIndex, int colour);
    void setRocketType(eng::SkeletonAnimation* rocket, int colour, const std::string& suffix);
    void resetToHome(eng::SkeletonAnimation* rocket);
    void resetAllBottomRockets();
    // The panel under p turns green and its lane shows the mix with the held rocket; the
    // others go back home.
    void panelTouch(const eng::Vec2& p);
    void setRocketPreviewColour(eng::SkeletonAnimation* rocket, int laneIndex);
    bool draggedToOtherColourPanel(const eng::Vec2& p) const;
    // 0..2, or -1 for a rocket that is not one of the bottom rockets.
    int laneIndexOfBottomRocket(const eng::Node* rocket) const;
    // Takes an asteroid out of the round's list and its lane count without removing it.
    void forgetAsteroid(HSAsteroid* asteroid);
    // Takes a rocket out of the flying list and its lane count without removing it.
    void forgetRocket(HSRocket* rocket);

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

  private:
    GameScene& _scene;
};
