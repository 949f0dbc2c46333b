// The tutorial of a player's first classic round, in six steps inside the game scene: tap each
// lane's rocket, the covered pair in the middle lane, three colour mixes shown by a dragging
// hand, and a summary with a tick that starts a normal round. There is no spawner: each step
// places still asteroids, and the asteroids the player destroys move the steps on.
//
// Also the pointing hand the guided flow over the game-over screen uses.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "game/app/GameStates.h"
#include "game/ui/Layer.h"

namespace eng {
class Label;
class LayerColor;
class Node;
class Sprite;
class SkeletonAnimation;
}  // namespace eng
namespace ui {
class ButtonSet;
}
class GameScene;
class HSAsteroid;

class TutorialScreen {
  public:
    static constexpr int kTickTag = 1;

    explicit TutorialScreen(GameScene& scene) : _scene(scene) {}
    // The tutorial round's first step, 0.5 s after set-up; a normal round's countdown
    // otherwise.
    void startTutorial();
    // The steps, each scheduled by the one before (checkTuteProgression).
    void tute1(float);
    void tute2(float);
    void tute3(float);
    void tute4(float);
    void tute5(float);
    void tute6(float);
    void checkTuteProgression();
    // May the rocket of that lane (0..2) be picked up now? Counts the touch when it may.
    bool checkTuteTouch(int laneIndex);
    // Early steps teach taps only.
    bool blocksDrag() const;
    // The rockets are the player's: from the first step until the summary, except after a
    // mixing step's launch has been made, until the next step.
    bool handsRocketsOver() const;
    // A tapped rocket in the tap steps is used up (the mixing step brings them all back).
    void rocketTapped(int laneIndex);
    // A launch is accepted only when it is the one the step teaches.
    bool acceptsLaunch(int colour, int laneIndex);
    // Counts a removed asteroid toward the tutorial's progress.
    void countRemoval(float x);
    // The looping drag demonstration: type 0 yellow over red, 1 blue over yellow, 2 red over
    // blue.
    void tuteHandAnim(eng::SkeletonAnimation* hand, eng::Vec2 from, eng::Vec2 to, int type);
    void endTuteTransition(float);
    // The round ended before the tutorial did: its guidance goes, so that none of it stands
    // over the round-end screens and its tick cannot end the tutorial from there.
    void roundEnded();

    // A dim layer with one tapping hand at `at` (flipped when mirrored), as the scene's
    // tuteHandOverlay; it takes no touches. Replaces the hand shown before.
    eng::LayerColor* makeTuteHandAtPosition(const eng::Vec2& at, bool mirrored);
    void removeTempTuteHand();

    // ---- State, read by tests and the built-in player ----
    TutorialStep tutorialStep = TutorialStep::kTutorialNotStarted;
    std::vector<eng::SkeletonAnimation*> tuteHands;
    std::array<int, 3> tuteTouches{};
    std::array<int, 3> tuteHits{};
    std::vector<eng::Sprite*> tutePanels;
    std::vector<eng::Sprite*> tuteIcons;
    eng::Sprite* tick = nullptr;
    // The first step's line about the marks, over its panels; only with marks on.
    eng::Label* marksNote = nullptr;
    // The summary's two rules and the rows under them (tutePanels 0 and 1 hold the rows): the
    // rocket or asteroid, the asteroid or rainbow, and the cross, in the panel's slots.
    std::array<eng::Label*, 2> summaryRules{};
    std::array<std::array<eng::Node*, 3>, 2> summaryRows{};
    // The dim layer with the one pointing hand of the guided flow or the tutorial's tick.
    eng::LayerColor* tuteHandOverlay = nullptr;

  private:
    HSAsteroid* placeAsteroid(int laneIndex, int colour, float widthFraction, int value);
    eng::SkeletonAnimation* makeHand(float width, eng::Vec2 at);
    eng::Sprite* addSprite(const char* frame, eng::Vec2 at, int z);
    // A still asteroid picture for the summary rows.
    eng::SkeletonAnimation* stillAsteroid(const char* skin, float height, eng::Vec2 at);
    // `sum` is the colours the panel shows: the held rocket, the one it is dragged over, and
    // their mix.
    void mixStep(int step, int colour, int laneIndex, int fromLane, int type,
                 const std::array<int, 3>& sum);
    // A tutorial rocket picture in a colour, with its mark when marks are on.
    void showRocketIcon(eng::Sprite* icon, int colour);
    // Puts three pictures in the slots of a "+ =" panel: before the plus, between the signs,
    // after the equals.
    static void placeInSlots(const eng::Sprite* panel, const std::array<eng::Node*, 3>& items);
    // Where the summary would reach into the score and coin counters, it hangs from just
    // under them instead, shrunk as far as it must be to stay clear of the tick.
    void fitSummaryUnderCounters();
    float handY() const;
    int laneOfX(float x) const;

    GameScene& _scene;
    // The mixing step whose taught launch has been made; its rockets wait for the next step.
    TutorialStep _launchMadeIn = TutorialStep::kTutorialNotStarted;
    eng::RefPtr<ui::Layer> _summaryLayer;  // on the stack while the summary is up
    ui::ButtonSet* _tickButtons = nullptr;
};
