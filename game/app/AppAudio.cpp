#include "game/app/AppAudio.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SceneTags.h"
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

// Tells a running title scene that a setting changed (its settings buttons follow).
void refreshTitleSettings() {
    if (SceneBase* scene = SceneFlow::runningScene(SceneTags::kTitle)) scene->onSettingsChanged();
}
}  // namespace

void AppAudio::loadAudio() {
    for (const char* name : kEffects)
        preloadSfx(name);
}

void AppAudio::playBGM(int id, bool loop) {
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

int AppAudio::chooseRoundMusic(int mode, int classicRoundsPlayed) const {
    if (mode == 2) return 7;
    if (classicRoundsPlayed <= 0) return 2;
    if (classicRoundsPlayed == 1) return 4;
    int id;
    do {
        id = eng::randomInt(2, 6);
    } while (id == lastGameTrack);
    return id;
}

void AppAudio::stopBGM() {
    currentMusic = -1;
    audio()->stopBackgroundMusic();
}

void AppAudio::pauseBGM() {
    if (audio()->isBackgroundMusicPlaying()) {
        audio()->pauseBackgroundMusic();
        musicPausedByApp = true;
    } else {
        musicPausedByApp = false;
    }
}

void AppAudio::resumeBGM() {
    if (musicPausedByApp) audio()->resumeBackgroundMusic();
    musicPausedByApp = false;
}

void AppAudio::setBGMVolume(float volume) {
    audio()->setBackgroundMusicVolume(volume);
}

void AppAudio::synchSound() {
    audio()->setBackgroundMusicVolume(musicOn() ? 0.5f : 0.0f);
    audio()->setEffectsVolume(sfxOn() ? 1.0f : 0.0f);
}

bool AppAudio::sfxOn() const {
    return _app.store->getBoolForKey(SaveKeys::kSoundEffects, true);
}
bool AppAudio::musicOn() const {
    return _app.store->getBoolForKey(SaveKeys::kMusic, true);
}
bool AppAudio::notifsOn() const {
    return _app.store->getBoolForKey(SaveKeys::kNotifications, false);
}

void AppAudio::toggleSfx() {
    _app.store->setBoolForKey(SaveKeys::kSoundEffects, !sfxOn());
    _app.save.flushSaveAndBackup();
    synchSound();
}

void AppAudio::toggleMusic() {
    _app.store->setBoolForKey(SaveKeys::kMusic, !musicOn());
    _app.save.flushSaveAndBackup();
    synchSound();
}

void AppAudio::toggleNotifs() {
    setNotifications(!notifsOn());
}

void AppAudio::setNotifications(bool on) {
    notificationsOn = on;
    _app.store->setBoolForKey(SaveKeys::kNotifications, on);
    CrossPlat::setFirebaseUserProperty("notifications_enabled", on ? "yes" : "no");
    _app.save.flushSaveAndBackup();
    refreshTitleSettings();
}

void AppAudio::playSfx(const std::string& name) {
    audio()->playEffect(getSfxFullName(name), false, 1.0f, 0.0f, 1.0f);
}

void AppAudio::preloadSfx(const std::string& name) {
    audio()->preloadEffect(getSfxFullName(name));
}
void AppAudio::unloadSfx(const std::string& name) {
    audio()->unloadEffect(getSfxFullName(name));
}

void AppAudio::buttonPressIn(eng::Node* node) {
    playSfx("buttonPress");
    if (node) node->runAction(eng::ScaleTo::create(0.1f, node->getScaleX() * 0.8f));
}

void AppAudio::buttonPressOut(eng::Node* node) {
    playSfx("buttonPress");
    if (node) node->runAction(eng::ScaleTo::create(0.1f, node->getScaleX() * 1.25f));
}

void AppAudio::buttonPressInOut(eng::Node* node) {
    playSfx("buttonPress");
    if (!node) return;
    float s = node->getScaleX();
    node->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.1f, s * 0.8f), eng::ScaleTo::create(0.1f, s)));
}
