#include "game/roundend/TutorialScreen.h"

#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"

void TutorialScreen::startTutorial() {
    // A first round without the tutorial: play the normal countdown and count it as taught.
    _scene.app->tutorialActive = false;
    _scene.touchEnabled = false;
    _scene.scheduleOnce(&GameScene::intro1, 0.5f);
}

bool TutorialScreen::checkTuteTouch(int) const {
    return true;
}

bool TutorialScreen::blocksDrag() const {
    return false;
}

bool TutorialScreen::acceptsLaunch(int, int) {
    return true;
}

void TutorialScreen::countRemoval(float) {}
