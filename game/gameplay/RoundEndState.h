// What the round-end screens share with the rest of the scene (the back key reads these), and
// the score reporting at the round's end: the best score, the leaderboard and analytics, the
// rank line's fetch and the achievements. The rank comes from the games service, asynchronously
// on the host: the line waits, asks, and then polls on the scene's timers of the same names.
// Node pointers are non-owning: the scene tree owns every node, and a pointer is cleared or
// dropped from its list when its node leaves the tree.
#pragma once

#include <string>

namespace eng {
class Action;
class Label;
class Node;
}  // namespace eng
class GameScene;

class RoundEndState {
  public:
    explicit RoundEndState(GameScene& scene) : _scene(scene) {}

    // Saves a new best, posts the score and starts the rank's fetch.
    void checkFinalScore();
    void rankPreReady();
    void rankIsReady();
    void checkRank();
    // The host reported a sign-in: the score is posted again and the fetch starts over.
    void lateCheckRank();
    // The line keeps its height and never grows past the screen's width, whatever the text.
    void setRankLine(const std::string& value);
    void achievementCheck(int best);
    // Drops popupBackAction.
    void releaseGameoverCallback();

    bool newBest = false;
    eng::Label* rankLabel = nullptr;  // the game-over screen's rank line; null until it is built
    float rankLineHeight = 0;         // the rank line's text height
    int rankPollCount = 0;
    eng::Node* popupPanel = nullptr;         // the offer or popup on screen, or null
    eng::Action* popupBackAction = nullptr;  // retained; what the back key runs on popupPanel

  private:
    GameScene& _scene;
};
