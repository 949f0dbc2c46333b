// Quitting and restarting the round, and the back and menu keys.
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListener.h"
#include "game/app/GameApp.h"
#include "game/flow/SceneFlow.h"
#include "game/gameplay/GameScene.h"

using namespace eng;

void GameScene::quitScene(float) {
    SceneFlow::goToTitle();
}

void GameScene::resetScene(float) {
    SceneFlow::goToGame();
}

// ---- Keys -----------------------------------------------------------------------------------

void GameScene::addBackButtonListener() {
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        l, playfield.overlayRoot);
}

void GameScene::onKeyReleased(KeyCode key, Event*) {
    // The hourglass and the guided flow hold every key; the countdown ignores them.
    if (app->hasHourglass() || round.phase == RoundPhase::kBeforePlay ||
        app->guideStage != GuideStage::kNoGuide)
        return;
    if (key == KeyCode::MENU) {
        if (round.phase != RoundPhase::kPlaying) return;
        pauseScreen.paused ? resumeGame(0) : pauseGame();
        return;
    }
    if (key != KeyCode::BACK || layers.back()) return;
    if (round.phase == RoundPhase::kPlaying) pauseGame();
}
