// The world-rank bar: its label, kept to the screen's width, the particles along the bar, and
// the polling of the games service for the player's rank.
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/title/TitleScene.h"

using namespace eng;

namespace {
// Back to the shared text scale, shrunk when the text is too wide for the screen.
void clampToScreen(Label* label, float scale, float screenWidth) {
    label->setScale(scale);
    if (label->getBoundingBox().size.width > 0.9f * screenWidth)
        label->scaleToWidth(0.9f * screenWidth);
}
}  // namespace

void TitleScene::clampWorldRankLabel() {
    clampToScreen(rankLabel, labelScale, visibleSize.width);
}

void TitleScene::clampMeteorLabel() {
    clampToScreen(hintLabel, labelScale, visibleSize.width);
}

void TitleScene::buildWorldRankParticles() {
    const float W = visibleSize.width;
    const float margin = W / 15;
    const float step = (W - 2 * margin) / 9;
    const float y = rankBar->getPositionY() + 0.5f * rankBar->getBoundingBox().size.height;
    const int z = rankBar->getLocalZOrder() - 1;
    for (int i = 1; i <= 10; ++i) {
        for (const char* half : {"up", "down"}) {
            ParticleSystemQuad* p =
                ParticleSystemQuad::create("worldRank" + std::to_string(i) + half + ".plist");
            p->setPosition(margin + static_cast<float>(i - 1) * step, y);
            p->setScale(W / 1536);
            addChild(p, z);
        }
    }
}

// Polled every 0.5 s from the set-up; the rank itself comes with the title's rank polling.
void TitleScene::checkSignedIn(float) {}

void TitleScene::lateCheckRank() {}
