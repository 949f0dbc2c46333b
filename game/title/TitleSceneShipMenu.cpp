// The ship menu: a scroll menu of every ship on the title, opened by the ships button. The
// widget and its items come with the scroll menu; until then the menu is never shown, and the
// buttons that lead to it keep the title's lock working exactly as the open menu will.
#include "game/title/TitleScene.h"

void TitleScene::buildShipMenu() {
    // The widget is added here at z 1000, its row resting at shipRowY.
}

bool TitleScene::shipMenuShown() const {
    return false;  // no widget yet, so never on screen
}

// The menu's slide-in ends 0.775 s after it starts; the buttons wake up then.
void TitleScene::shipMenuTransition(float) {
    scheduleRestore(0.775f);
}

void TitleScene::shipMenuTransitionExit(float) {
    scheduleRestore(0.45f);
}

// Play pressed in the ship menu: the equipped ship is kept and the mode menu slides in.
void TitleScene::shipMenuTransitionExitToModeMenu(float) {
    scheduleRestore(0.45f);
    scheduleOnce(&TitleScene::switchToModeLabel, 0.4f);
}

void TitleScene::pressedEquipShip() {}

void TitleScene::specialPlayButtonPress() {}
