// The title's presses, the touch lock, the back key and the hand-overs to a round and to the
// capsule machine.
#include <string>

#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"
#include "game/title/TitleScene.h"
#include "game/ui/ButtonSet.h"

using namespace eng;

void TitleScene::restoreTouch(float) {
    touchArmed = true;
}

void TitleScene::scheduleRestore(float delay) {
    scheduleOnce(&TitleScene::restoreTouch, delay);
}

void TitleScene::pressTab(int tag) {
    if (tag == kSfxTabTag) {
        app->toggleSfx();
        scheduleOnce(&TitleScene::syncTabGraphics, 0.02f);
        app->playSfx("buttonPress");
    } else {
        app->playSfx("buttonPress");
        if (tag == kMusicTabTag) app->toggleMusic();
        if (tag == kNotificationsTabTag) app->toggleNotifs();
        scheduleOnce(&TitleScene::syncTabGraphics, 0.02f);
    }
    scheduleRestore(0.05f);
}

void TitleScene::buttonPressed(Node* node) {
    if (!node) return;
    if (popupNode) {
        // A popup has the screen: the press never happened, so the lock stays as it was.
        touchArmed = true;
        return;
    }
    touchArmed = false;
    switch (node->getTag()) {
        case kPlayTag:
            if (!shipMenuShown()) {
                app->buttonPressInOut(node);
                scheduleOnce(&TitleScene::modeMenuTransition, ui::kPressDelay);
            } else {
                specialPlayButtonPress();
                pressedEquipShip();
                scheduleOnce(&TitleScene::shipMenuTransitionExitToModeMenu, 0.24f);
            }
            break;
        case kSettingsTag:
            if (settingsOpen) {
                app->buttonPressOut(node);
                hideSettings(0);
            } else if (creditsOpen) {
                app->buttonPressOut(node);
                hideCreditsToLogo(0);
            } else {
                app->buttonPressIn(node);
                showSettings(0);
            }
            scheduleRestore(0.5f);
            break;
        case kSfxTabTag:
        case kMusicTabTag:
        case kNotificationsTabTag:
            pressTab(node->getTag());
            break;
        case kCreditsTabTag:
            app->playSfx("buttonPress");
            if (creditsOpen) {
                hideCredits(0);
            } else {
                showCredits(0);
            }
            break;
        case kAchievementsTabTag:
            app->playSfx("buttonPress");
            app->gamesService->showAchievements();
            scheduleRestore(0.5f);
            break;
        case kLeaderboardTabTag:
            app->playSfx("buttonPress");
            app->gamesService->showScores();
            scheduleRestore(0.5f);
            break;
        case kCapsuleTag:
            app->buttonPressInOut(node);
            scheduleOnce(&TitleScene::moveToGachaScene, ui::kPressDelay);
            break;
        case kShipsTag:
            app->buttonPressInOut(node);
            scheduleOnce(&TitleScene::shipMenuTransition, ui::kPressDelay);
            break;
        case kShipBackTag:
            app->buttonPressInOut(node);
            scheduleOnce(&TitleScene::shipMenuTransitionExit, ui::kPressDelay);
            break;
        case kEquipTag:
            app->buttonPressInOut(node);
            pressedEquipShip();
            scheduleRestore(0.5f);
            break;
        case kClassicTag:
            // The very first round of the install is the tutorial.
            if (app->getTotalRoundsPlayed() == 0) app->tutorialActive = true;
            app->selectedMode = 0;
            app->buttonPressInOut(node);
            scheduleOnce(&TitleScene::moveToGameScene, ui::kPressDelay);
            break;
        case kMeteorTag:
            if (modesLocked) {
                app->buttonPressInOut(node);
                hintLabel->stopAllActions();
                hintLabel->runAction(Sequence::create(Blink::create(1.0f, 4), Show::create()));
                scheduleRestore(0.5f);
            } else {
                app->selectedMode = 1;
                app->buttonPressInOut(node);
                scheduleOnce(&TitleScene::moveToGameScene, ui::kPressDelay);
            }
            break;
        case kModeBackTag:
            app->buttonPressInOut(node);
            scheduleOnce(&TitleScene::modeMenuTransitionExit, ui::kPressDelay);
            break;
        case kRankLabelTag: {
            const std::string signIn = CrossPlat::getLocalisedString("SIGN_IN");
            if (!signIn.empty() && rankLabel->getString().find(signIn) != std::string::npos)
                app->gamesService->showDashboard();
            scheduleRestore(0.05f);
            break;
        }
        case kSeasonalTag:
            if (modesLocked) {
                touchArmed = true;
            } else {
                app->selectedMode = 2;
                app->buttonPressInOut(node);
                scheduleOnce(&TitleScene::moveToGameScene, ui::kPressDelay);
            }
            break;
        default:
            touchArmed = true;  // not one of ours: nothing was started
            break;
    }
}

void TitleScene::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::BACK || !touchArmed || app->hasHourglass()) return;
    if (popupNode) {
        popupNode->removeFromParent();
        popupNode = nullptr;
        touchArmed = false;
        scheduleRestore(0.25f);
    } else if (creditsOpen) {
        hideCredits(0);
        touchArmed = false;
        scheduleRestore(0.5f);
    } else if (settingsOpen) {
        app->buttonPressOut(settingsButton);
        hideSettings(0);
        touchArmed = false;
        scheduleRestore(0.5f);
    } else if (shipMenuShown()) {
        shipMenuTransitionExit(0);
        touchArmed = false;
    } else if (hintLabel->isVisible()) {
        modeMenuTransitionExit(0);
        touchArmed = false;
    } else {
        CrossPlat::alertviewQuitting();
    }
}

void TitleScene::moveToGameScene(float) {
    const int stored = app->store->getIntegerForKey(SaveKeys::kEquippedShip, 0);
    const int ship = stored % GameConfig::kShipFactorE == 0 ? stored / GameConfig::kShipFactorE : 0;
    CrossPlat::setFirebaseUserProperty("RocketEquipped", "ROCKET" + std::to_string(ship));
    // A round that cannot be built leaves the title usable.
    if (!SceneFlow::goToGame()) touchArmed = true;
}

void TitleScene::moveToGachaScene(float) {
    if (!SceneFlow::goToCapsule()) touchArmed = true;
}
