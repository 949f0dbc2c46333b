#include "game/gameplay/RoundHud.h"

#include <string>

#include "engine/scene/Label.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/ui/DigitTabs.h"

void RoundHud::showScore(int score) {
    scoreLabel->setString(std::to_string(score));
    ui::showDigits(scoreTabs, score);
}

void RoundHud::showCoins(int coins) {
    coinLabel->setString(std::to_string(coins));
    ui::showDigits(coinTabs, coins);
}

eng::SkeletonAnimation* RoundHud::nextScoreTag() {
    eng::SkeletonAnimation* tag = scoreTags[static_cast<size_t>(scoreTagIndex)];
    scoreTagIndex = (scoreTagIndex + 1) % static_cast<int>(scoreTags.size());
    return tag;
}
