// What the round-end screens share with the rest of the scene (the back key reads these).
// Node pointers are non-owning: the scene tree owns every node, and a pointer is cleared or
// dropped from its list when its node leaves the tree.
#pragma once

namespace eng {
class Action;
class Label;
class Node;
}  // namespace eng

struct RoundEndState {
    bool newBest = false;
    eng::Label* rankLabel = nullptr;  // the game-over screen's rank line; null until it is built
    float rankLineHeight = 0;         // the rank line's text height
    int rankPollCount = 0;
    eng::Node* popupPanel = nullptr;         // the offer or popup on screen, or null
    eng::Action* popupBackAction = nullptr;  // retained; what the back key runs on popupPanel
};
