// The screens that follow a lost round. Until the extra-life offer and the game-over screen
// exist, the round-end flow lands here and a fresh round starts.
#include "game/gameplay/GameScene.h"

void GameScene::showGameoverStats(float) {
    scheduleOnce(&GameScene::resetScene, 0.5f);
}

void GameScene::showGameoverButtons() {
    scheduleOnce(&GameScene::resetScene, 0.5f);
}
