// Score and coin digits, the pause button and the score tags.
// Node pointers are non-owning: the scene tree owns every node, and a pointer is cleared or
// dropped from its list when its node leaves the tree.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Action;
class Label;
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace eng

namespace ui {
class ButtonSet;
}

struct RoundHud {
    eng::Node* scoreTabRoot = nullptr;
    std::vector<eng::SkeletonAnimation*> scoreTabs;  // 5 digits, units first
    std::vector<eng::SkeletonAnimation*> coinTabs;   // 4 digits, units first
    eng::Sprite* pauseButton = nullptr;
    ui::ButtonSet* hudButtons = nullptr;  // the pause button's
    eng::Label* scoreLabel = nullptr;     // hidden; sizes the digits and holds the number
    eng::Label* coinLabel = nullptr;      // hidden
    eng::Sprite* coinIcon = nullptr;
    float coinIconScale = 1;
    eng::Action* coinPulse = nullptr;  // retained; replayed on every coin that arrives
    std::vector<eng::SkeletonAnimation*> scoreTags;  // a pool of 12, used round-robin
    int scoreTagIndex = 0;
    std::vector<std::pair<std::string, eng::Rect>> scoreTagReaches;  // by animation name
    bool coinSfxPlaying = false;

    // The score and the round's coins on their digits (and in the hidden labels that hold them).
    void showScore(int score);
    void showCoins(int coins);
    // Moves the pause button and the counters in from the top corners until they are inside
    // `safe` (world points), the counters keeping their place beside the pause button.
    void keepInside(const eng::Rect& safe);
    // The next tag of the pool, round-robin.
    eng::SkeletonAnimation* nextScoreTag();
};
