// The playfield around the lanes: the fail line, the backdrops and the touch that drives it.
// Node pointers are non-owning: the scene tree owns every node, and a pointer is cleared or
// dropped from its list when its node leaves the tree.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class LayerColor;
class Node;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

struct RoundPlayfield {
    eng::Size visibleSize;
    eng::Node* overlayRoot = nullptr;           // holds the back-key listener
    eng::LayerColor* screenBackdrop = nullptr;  // the white ground under everything
    eng::LayerColor* bottomBackdrop = nullptr;
    eng::SkeletonAnimation* rainbow = nullptr;
    float rainbowHeight = 0;  // as built; the blast's "destroy" animation leaves it broken
    float failLineSides = 0, failLineMiddle = 0;
    eng::ParticleSystem* failBarrierTop = nullptr;
    eng::ParticleSystem* failBarrierBottom = nullptr;
    std::vector<eng::Sprite*> bgAsteroids;
    eng::SkeletonAnimation* referenceRocket = nullptr;  // hidden; measures every rocket
    bool dragging = false;
    float dragThreshold = 0;    // compared with squared drag distances
    int64_t touchDownTime = 0;  // ms
};
