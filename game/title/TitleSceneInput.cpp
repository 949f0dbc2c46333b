// The title's presses, the touch lock, the back key and the hand-overs to a round and to the
// capsule machine.
#include <string>

#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "game/title/TitleScene.h"
#include "game/ui/ButtonSet.h"

using namespace eng;

bool TitleScene::touchArmed() const {
    return mainLayer->isArmed();
}

void TitleScene::scheduleRestore(float delay) {
    buttons->rearmAfter(delay);
}

bool TitleScene::restoreTouchPending() const {
    return buttons->rearmPending();
}

PressStyle TitleScene::pressStyle(int tag) const {
    if (auto style = ships.pressStyle(tag)) return *style;
    if (auto style = modeMenu.pressStyle(tag)) return *style;
    if (auto style = settings.pressStyle(tag)) return *style;
    switch (tag) {
        case kPlayTag:
        case kCapsuleTag:
            return kBouncePress;
        default:
            return {};  // the rank label
    }
}

void TitleScene::buttonPressed(Node* node) {
    if (!node) return;
    if (ships.press(node) || modeMenu.press(node) || settings.press(node)) return;
    switch (node->getTag()) {
        case kPlayTag:
            modeMenu.transition();
            break;
        case kCapsuleTag:
            moveToGachaScene(0);
            break;
        case kRankLabelTag:
            rank.pressRankLabel();
            scheduleRestore(0.05f);
            break;
        default:
            scheduleRestore(0);  // not one of ours: nothing was started
            break;
    }
}

void TitleScene::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::BACK || !touchArmed() || app->hasHourglass()) return;
    // The open layers first, top down; on the main screen alone the key asks to quit.
    if (!layers.back()) CrossPlat::alertviewQuitting();
}

void TitleScene::moveToGameScene(float) {
    const int stored = app->store->getIntegerForKey(SaveKeys::kEquippedShip, 0);
    const int ship = stored % GameConfig::kShipFactorE == 0 ? stored / GameConfig::kShipFactorE : 0;
    CrossPlat::setFirebaseUserProperty("RocketEquipped", "ROCKET" + std::to_string(ship));
    // A round that cannot be built leaves the title usable.
    if (!SceneFlow::goToGame()) scheduleRestore(0);
}

void TitleScene::moveToGachaScene(float) {
    if (!SceneFlow::goToCapsule()) scheduleRestore(0);
}
