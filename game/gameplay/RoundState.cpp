#include "game/gameplay/RoundState.h"

#include "game/app/GameApp.h"
#include "game/app/Saturating.h"
#include "game/gameplay/GameScene.h"

void RoundState::redrawScore() {
    _scene.hud.showScore(score);
}

void RoundState::redrawCoins() {
    _scene.hud.showCoins(roundCoins);
}

void RoundState::addToScore(int points) {
    if (roundOver) return;
    score += points;
    redrawScore();
    if (_scene.app->tutorialActive) return;
    if (score >= wave.scoreBracket) {
        _scene.unschedule(&GameScene::asteroidSpawner);
        ++bracket;
        populateWaveValues();
        _scene.schedule(&GameScene::asteroidSpawner, wave.asteroidSpawnTime);
    }
}

void RoundState::addToCoins(int n) {
    // Saturates: the count shown never wraps, whatever a host reports.
    roundCoins = saturatingAdd(roundCoins, n);
    redrawCoins();
}

void RoundState::populateWaveValues() {
    wave = getWaveValues(_scene.setup.mode, bracket);
}
