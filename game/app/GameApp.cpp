/*
 * Runs the application's life: the constructor hooks host events to this object, launch builds the
 * shared state, and the background and foreground callbacks stop and restart animation and sound.
 * Launch goes from the view to the display profile, then the store, services, language and audio,
 * and runs the first scene last, so that scenes find all of it in place. The destructor unhooks
 * the host and shuts the audio engine down.
 */
#include "game/app/GameApp.h"

#include <cstdio>
#include <cstdlib>

#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/store/UserStore.h"
#include "game/app/DisplayProfile.h"
#include "game/app/SaveKeys.h"
#include "game/app/TextFonts.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"

using namespace eng;

GameApp::GameApp() {
    // Both hooks capture this, so they must not outlive the object; the destructor swaps in empty
    // ones before anything else.
    CrossPlat::setGameHooks({
        .videoRequested =
            [this](VideoKind kind) {
                videoRequested(kind);
                addHourglass();
            },
        .ratePromptShown =
            [this] {
                store->setBoolForKey(SaveKeys::kRatePromptShown, true);
                flushSaveAndBackup();
            },
    });
}

GameApp::~GameApp() {
    CrossPlat::setGameHooks({});
    SimpleAudioEngine::end();
    ships.shipUnlocked.clear();
    // Drops only the pointers; the skeleton data stays in a process-wide store, since nodes may
    // still use it.
    content.skeletonCache.clear();
}

GameApp* GameApp::getInstance() {
    // Null when there is no application or it is of another type.
    return dynamic_cast<GameApp*>(Application::getInstance());
}

void GameApp::initGLContextAttrs() {
    GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool GameApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // A view that is already set is kept, so a host can supply its own before launch.
    if (!director->getOpenGLView()) director->setOpenGLView(GLView::create("Hueshot", {720, 1280}));
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // A fixed seed: the drand48 family repeats the same sequence on each launch unless it is
    // seeded again.
    srand48(0);

    Size frame = director->getOpenGLView()->getFrameSize();
    isTabletDevice = false;
    isLargePhone = false;
    DisplayProfile profile = chooseDisplayProfile(frame.width, frame.height);
    aspectRatio = profile.aspectRatio;
    isTabletDevice = profile.isTabletDevice;
    isLargePhone = profile.isLargePhone;
    displayClass = profile.displayClass;
    std::string profileName = profile.tag;
    // Some tags carry line breaks for other uses: "\niPad\n" is logged as "iPad", and the large
    // phone's empty tag logs nothing.
    std::erase(profileName, '\n');
    if (!profileName.empty())
        log("display profile: %s, content scale %.2f", profileName.c_str(), profile.scaleFactor);

    log("screenwidth: %.2f, screenheight: %.2f", frame.width, frame.height);
    Renderer* renderer = director->getRenderer();
    log("max texture size: %i", renderer ? renderer->getMaxTextureSize() : 4096);

    // Must be set before the first skeleton is read: the cache is keyed by file name alone, so
    // data parsed at an earlier scale would keep it. The search paths likewise come before the
    // first asset is loaded below.
    scaleFactor = profile.scaleFactor;
    FileUtils::getInstance()->setSearchPaths(profile.searchPaths);

    store = UserStore::getInstance();
    // Launch runs once per process; a second one (tests) replaces the facades.
    bridge = std::make_unique<CrossPlat>();
    gamesService = std::make_unique<GameCenterKelvane>();
    gamesService->login();

    std::string lang = CrossPlat::getLang();
    textFont = textFontFor(lang);
    asianScript = textFont == TextFont::Bitmap ? 0 : 1;
    // Only the bitmap font draws from this sheet, so TTF languages skip loading it.
    if (!asianScript) TextureCache::getInstance()->addImage("text.png");
    isEnglish = lang == "en";
    isJapanese = lang == "ja";
    isKorean = lang == "ko";

    loadAudio();

    guideStage = GuideStage::kNoGuide;
    lastFinalScore = 0;
    titleEntryAction = 0;
    selectedMode = 0;
    tutorialActive = false;
    tutorialJustFinished = false;

    SceneFlow::runFirstScene();
    return true;
}

void GameApp::applicationDidEnterBackground() {
    Director* director = Director::getInstance();
    director->stopAnimation();
    // Only a running game scene is told here, whereas the return to the foreground tells whichever
    // scene is running.
    if (SceneBase* scene = SceneFlow::runningScene(kGameSceneTag)) scene->onEnterBackground();
    SimpleAudioEngine::getInstance()->pauseBackgroundMusic();
    SimpleAudioEngine::getInstance()->pauseAllEffects();
}

// A paused round stays paused: the player resumes it from the pause panel.
void GameApp::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    if (SceneBase* scene = SceneFlow::runningScene()) scene->onEnterForeground();
    SimpleAudioEngine::getInstance()->resumeBackgroundMusic();
    SimpleAudioEngine::getInstance()->resumeAllEffects();
}

bool GameApp::isXAspect() const {
    return isXAspectRatio(aspectRatio);
}
bool GameApp::isiPadAspect() const {
    return isiPadAspectRatio(aspectRatio);
}
bool GameApp::isTrueiPadAspect() const {
    return isTrueiPadAspectRatio(aspectRatio);
}

bool GameApp::colourSymbolsOn() const {
    // Off until the player has stored a choice.
    return store->getBoolForKey(SaveKeys::kColourSymbols, false);
}

void GameApp::setColourSymbols(bool on) {
    store->setBoolForKey(SaveKeys::kColourSymbols, on);
    flushSaveAndBackup();
}
