// The tutorial's hooks into gameplay. Until the tutorial exists every round plays as a normal
// one: the tutorial answers "not running" everywhere.
#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"

bool GameScene::checkTuteTouch(int) const {
    return true;
}
bool GameScene::tutorialBlocksDrag() const {
    return false;
}
bool GameScene::tutorialAcceptsLaunch(int, int) {
    return true;
}
void GameScene::tutorialCountRemoval(float) {}

void GameScene::startTutorial() {
    // A first round without the tutorial: play the normal countdown and count it as taught.
    app->tutorialActive = false;
    touchEnabled = false;
    scheduleOnce(&GameScene::intro1, 0.5f);
}
