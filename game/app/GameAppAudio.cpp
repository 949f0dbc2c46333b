// Music, sound effects, the sound settings and the button press feedback.
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/host/CrossPlat.h"

using eng::SimpleAudioEngine;

namespace {
constexpr const char* kMusic[] = {nullptr,      "titleLoop",  "gameTrack1", "gameTrack2",
                                  "gameTrack3", "gameTrack4", "gameTrack5", "CNY"};
constexpr const char* kEffects[] = {
    "rocketLaunch1",   "rocketLaunch2",    "rocketLaunch3", "rocketExplode1", "rocketExplode2",
    "rocketExplode3",  "coinCollect",      "counterBeep",   "gachaPrizeOpen", "gachaPrizeLand",
    "gachaHandle",     "gachaCapsuleToss", "gachaNew",      "gachaDupe",      "mineExplode",
    "gameoverExplode", "buttonPress",      "coinsAwarded",  "CNYlaunch1",     "CNYlaunch2",
    "CNYlaunch3"};
SimpleAudioEngine* audio() {
    return SimpleAudioEngine::getInstance();
}
}  // namespace

void GameApp::loadAudio() {
    for (const char* name : kEffects)
        preloadSfx(name);
}

void GameApp::playBGM(int id, bool loop) {
    if (id == currentMusic && audio()->isBackgroundMusicPlaying()) return;
    if (id < 0 || id > 7) return;
    if (id == 0) {
        audio()->stopBackgroundMusic();
        return;
    }
    std::string file = getBGMFullName(kMusic[id]);
    musicPausedByApp = false;
    audio()->preloadBackgroundMusic(file);
    audio()->playBackgroundMusic(file, loop);
    currentMusic = id;
    lastGameTrack = id >= 2 ? id : -1;
}

int GameApp::chooseRoundMusic(int mode, int classicRoundsPlayed) const {
    if (mode == 2) return 7;
    if (classicRoundsPlayed <= 0) return 2;
    if (classicRoundsPlayed == 1) return 4;
    int id;
    do {
        id = eng::randomInt(2, 6);
    } while (id == lastGameTrack);
    return id;
}

void GameApp::stopBGM() {
    currentMusic = -1;
    audio()->stopBackgroundMusic();
}

void GameApp::pauseBGM() {
    if (audio()->isBackgroundMusicPlaying()) {
        audio()->pauseBackgroundMusic();
        musicPausedByApp = true;
    } else {
        musicPausedByApp = false;
    }
}

void GameApp::resumeBGM() {
    if (musicPausedByApp) audio()->resumeBackgroundMusic();
    musicPausedByApp = false;
}

void GameApp::setBGMVolume(float volume) {
    audio()->setBackgroundMusicVolume(volume);
}

void GameApp::synchSound() {
    audio()->setBackgroundMusicVolume(musicOn() ? 0.5f : 0.0f);
    audio()->setEffectsVolume(sfxOn() ? 1.0f : 0.0f);
}

bool GameApp::sfxOn() const {
    return store->getBoolForKey(SaveKeys::kSoundEffects, true);
}
bool GameApp::musicOn() const {
    return store->getBoolForKey(SaveKeys::kMusic, true);
}
bool GameApp::notifsOn() const {
    return store->getBoolForKey(SaveKeys::kNotifications, false);
}

void GameApp::toggleSfx() {
    store->setBoolForKey(SaveKeys::kSoundEffects, !sfxOn());
    flushSaveAndBackup();
    synchSound();
}

void GameApp::toggleMusic() {
    store->setBoolForKey(SaveKeys::kMusic, !musicOn());
    flushSaveAndBackup();
    synchSound();
}

void GameApp::toggleNotifs() {
    setNotifications(!notifsOn());
}

void GameApp::setNotifications(bool on) {
    notificationsOn = on;
    store->setBoolForKey(SaveKeys::kNotifications, on);
    CrossPlat::setFirebaseUserProperty("notifications_enabled", on ? "yes" : "no");
    flushSaveAndBackup();
    refreshTitleSettings();
}

void GameApp::playSfx(const std::string& name) {
    audio()->playEffect(getSfxFullName(name), false, 1.0f, 0.0f, 1.0f);
}

void GameApp::preloadSfx(const std::string& name) {
    audio()->preloadEffect(getSfxFullName(name));
}
void GameApp::unloadSfx(const std::string& name) {
    audio()->unloadEffect(getSfxFullName(name));
}

void GameApp::buttonPressIn(eng::Node* node) {
    playSfx("buttonPress");
    if (node) node->runAction(eng::ScaleTo::create(0.1f, node->getScaleX() * 0.8f));
}

void GameApp::buttonPressOut(eng::Node* node) {
    playSfx("buttonPress");
    if (node) node->runAction(eng::ScaleTo::create(0.1f, node->getScaleX() * 1.25f));
}

void GameApp::buttonPressInOut(eng::Node* node) {
    playSfx("buttonPress");
    if (!node) return;
    float s = node->getScaleX();
    node->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.1f, s * 0.8f), eng::ScaleTo::create(0.1f, s)));
}
