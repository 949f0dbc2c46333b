// A built-in player that plays a round only through touches, as a person does: it watches
// the lowest asteroid of each lane, taps a rocket of the right colour or drags one across
// another lane's panel to mix it, waits a human-like moment between moves and now and then
// makes a mistake. In the tutorial round it follows the hands. A paused round it resumes through
// the pause panel's button; at the game over it plays again through the screen's button, or
// follows the first-time guided flow through the capsule machine's draw back into a round.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

class GachaScene;
class GameScene;
class TitleScene;

namespace eng {
class FrameDriver;
}

namespace desktop {

struct AutoplayOptions {
    float reactionSeconds = 0.35f;  // pause between moves, plus up to half as much again
    float mistakeChance = 0.03f;    // chance that a move launches the wrong rocket
    // No mistakes while the round's score is below this: the headless demo reaches the
    // extra-life offer, which a lost round shows only from 300 points.
    int carefulBelowScore = 0;
};

class Autoplayer {
  public:
    Autoplayer(eng::FrameDriver& driver, AutoplayOptions options, uint64_t seed);
    // Called once before each frame: continues the gesture in progress or chooses the next.
    void beforeFrame();

  private:
    struct Gesture {
        eng::Vec2 from, to;
        int frames = 1;  // frames from down to up
        int done = -1;   // frames run; -1 before the finger goes down
    };
    // On the title: play, then a mode (classic until the others unlock), by kit tags.
    void playTitle(TitleScene& title);
    // The capsule machine: the guided flow's draw, then play.
    void playCapsule(GachaScene& capsule);
    void continueGesture();
    bool chooseMove(GameScene& scene);
    // The tutorial round: does what its hands show.
    bool followTutorial(GameScene& scene);
    bool resumeRound(GameScene& scene);
    // Taps the first shown kit button with the tag; false when there is none.
    bool tapButton(GameScene& scene, int tag);

    eng::FrameDriver& _driver;
    AutoplayOptions _options;
    eng::Random _random;
    std::optional<Gesture> _gesture;
    float _cooldown = 0;
    const GameScene* _scene = nullptr;     // the round being played, for spotting a new one
    bool _readResults = false;             // this round's game-over screen has been looked at
    const TitleScene* _title = nullptr;    // the same for the title
    const GachaScene* _capsule = nullptr;  // and for the capsule machine
};

}  // namespace desktop
