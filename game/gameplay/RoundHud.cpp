#include "game/gameplay/RoundHud.h"

#include <string>

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/ui/DigitTabs.h"
#include "game/ui/HitTest.h"

void RoundHud::showScore(int score) {
    scoreLabel->setString(std::to_string(score));
    ui::showDigits(scoreTabs, score);
}

void RoundHud::showCoins(int coins) {
    coinLabel->setString(std::to_string(coins));
    ui::showDigits(coinTabs, coins);
}

void RoundHud::keepInside(const eng::Rect& safe) {
    eng::Rect counters = ui::worldBox(coinIcon);
    for (const auto* digits : {&scoreTabs, &coinTabs})
        for (const eng::SkeletonAnimation* d : *digits)
            counters = counters.unionWithRect(ui::worldBox(d));
    const eng::Rect pause = ui::worldBox(pauseButton);
    const float down =
        std::max({0.0f, pause.getMaxY() - safe.getMaxY(), counters.getMaxY() - safe.getMaxY()});
    const float left = std::max(0.0f, pause.getMaxX() - safe.getMaxX());
    const float right = std::max(0.0f, safe.getMinX() - counters.getMinX());
    pauseButton->setPosition(pauseButton->getPosition() + eng::Vec2(-left, -down));
    scoreTabRoot->setPosition(scoreTabRoot->getPosition() + eng::Vec2(right, -down));
}

eng::SkeletonAnimation* RoundHud::nextScoreTag() {
    eng::SkeletonAnimation* tag = scoreTags[static_cast<size_t>(scoreTagIndex)];
    scoreTagIndex = (scoreTagIndex + 1) % static_cast<int>(scoreTags.size());
    return tag;
}
