// The playfield around the lanes: the fail line, the backdrops, and the touch that drives the
// rockets (hold, drag across panels, release; a flying rocket tapped away).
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
class GameScene;
class HSRocket;

class RoundPlayfield {
  public:
    explicit RoundPlayfield(GameScene& scene) : _scene(scene) {}

    // The white ground under everything, past the screen's edges by as far as it shakes.
    void buildScreenBackdrop();
    // The hidden rocket every rocket is measured by, at the round's rocket scale.
    void buildReferenceRocket();
    // The rainbow over the lanes' rockets, the fail lines on it and its barriers; the lanes
    // must be built.
    void buildRainbowAndBarriers();
    // The mode's drifting backdrop of faint asteroids, meteors or lanterns.
    void buildBackground();

    // The scene's drag area: a touch on a bottom rocket holds it, a drag past the threshold
    // mixes over the panels, the release launches.
    void addTouchArea();
    // A flying rocket tapped above the panels is taken away; the touch goes on to what lies
    // below.
    void addTapAway(HSRocket* rocket);
    void initialRocketTouch(const eng::Vec2& p);
    void heldRocketMove(const eng::Vec2& p);
    void touchEnded(const eng::Vec2& p);
    // Moves a fixed amount per frame, as the drifting background always has.
    void bgasteroidUpdate();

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

  private:
    GameScene& _scene;
};
