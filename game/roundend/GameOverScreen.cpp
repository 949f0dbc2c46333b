#include "game/roundend/GameOverScreen.h"

#include "game/gameplay/GameScene.h"

void GameOverScreen::showGameoverStats() {
    _scene.scheduleOnce(&GameScene::resetScene, 0.5f);
}

void GameOverScreen::showGameoverButtons() {
    _scene.scheduleOnce(&GameScene::resetScene, 0.5f);
}

void GameOverScreen::enableGameoverTouch() {
    _scene.gameoverTouchEnabled = true;
}
