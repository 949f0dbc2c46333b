// The game's one application object: launch, the display profile and language, and the state
// scenes hand each other. The save data, wallet, ship registry, free gift, audio, shared
// content, hourglass and rewarded videos are pieces it owns, each with its own state; the
// names the rest of the game calls forward to them. Every scene reaches it through
// GameApp::getInstance() and keeps the pointer for its life.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Application.h"

#include "engine/base/Geometry.h"
#include "game/app/AppAudio.h"
#include "game/app/AppContent.h"
#include "game/app/FreeGift.h"
#include "game/app/GameStates.h"
#include "game/app/Hourglass.h"
#include "game/app/RewardedVideos.h"
#include "game/app/SaveData.h"
#include "game/app/ShipRegistry.h"
#include "game/app/TextFonts.h"
#include "game/app/Wallet.h"
#include "game/flow/SceneTags.h"
#include "game/host/CrossPlat.h"
#include "game/ui/KitHost.h"

namespace eng {
class Label;
class Node;
class Scene;
class SkeletonAnimation;
class SkeletonData;
class UserStore;
}  // namespace eng
class CrossPlat;
class GameCenterKelvane;

class GameApp : public eng::Application, public ui::KitHost {
  public:
    // Tag of the hourglass overlay on the running scene.
    static constexpr int kHourglassTag = Hourglass::kTag;
    // The tags of SceneTags.h under the names the app's callers know.
    static constexpr int kTitleSceneTag = SceneTags::kTitle;
    static constexpr int kGameSceneTag = SceneTags::kGame;

    GameApp();
    ~GameApp() override;
    static GameApp* getInstance();

    // ---- Engine hooks ----
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // ---- Display ----
    bool isXAspect() const override;
    bool isiPadAspect() const override;
    bool isTrueiPadAspect() const override;
    bool isAsian() const { return asianScript == 1; }

    // ---- Save data and wallet ----
    int getCoinTotal() const { return wallet.getCoinTotal(); }
    int addToCoins(int n) { return wallet.addToCoins(n); }
    int creditCoins(int n) { return wallet.creditCoins(n); }
    void flushSaveAndBackup() { save.flushSaveAndBackup(); }
    void saveTogether(const std::function<void()>& writes) { save.saveTogether(writes); }
    void checkUnlockedShips() { ships.checkUnlockedShips(); }
    int retrieveShipKey(int index) const { return ships.retrieveShipKey(index); }
    int getTotalRoundsPlayed() const { return save.getTotalRoundsPlayed(); }
    int storedBest(std::string_view key) const { return save.storedBest(key); }
    int storedCount(std::string_view key) const { return save.storedCount(key); }

    // ---- Free gift ----
    int getWaitTimeFreeGift() const { return gift.getWaitTimeFreeGift(); }
    bool hasFreeGift() { return gift.hasFreeGift(); }
    void claimFreeGift() { gift.claimFreeGift(); }
    void incrementWaitTimeFreeGift() { gift.incrementWaitTimeFreeGift(); }
    std::string getFreeGiftTimeString() const { return gift.getFreeGiftTimeString(); }

    // ---- Audio ----
    static std::string getBGMFullName(const std::string& name) {
        return AppAudio::getBGMFullName(name);
    }
    static std::string getSfxFullName(const std::string& name) {
        return AppAudio::getSfxFullName(name);
    }
    void loadAudio() { audio.loadAudio(); }
    void playBGM(int id, bool loop) { audio.playBGM(id, loop); }
    void stopBGM() { audio.stopBGM(); }
    void pauseBGM() { audio.pauseBGM(); }
    void resumeBGM() { audio.resumeBGM(); }
    void setBGMVolume(float volume) { audio.setBGMVolume(volume); }
    int chooseRoundMusic(int mode, int classicRoundsPlayed) const {
        return audio.chooseRoundMusic(mode, classicRoundsPlayed);
    }
    void synchSound() { audio.synchSound(); }
    bool sfxOn() const { return audio.sfxOn(); }
    bool musicOn() const { return audio.musicOn(); }
    bool notifsOn() const { return audio.notifsOn(); }
    void toggleSfx() { audio.toggleSfx(); }
    void toggleMusic() { audio.toggleMusic(); }
    void toggleNotifs() { audio.toggleNotifs(); }
    void setNotifications(bool on) { audio.setNotifications(on); }
    void playSfx(const std::string& name) override { audio.playSfx(name); }
    void preloadSfx(const std::string& name) { audio.preloadSfx(name); }
    void unloadSfx(const std::string& name) { audio.unloadSfx(name); }
    void buttonPressIn(eng::Node* node) override { audio.buttonPressIn(node); }
    void buttonPressOut(eng::Node* node) override { audio.buttonPressOut(node); }
    void buttonPressInOut(eng::Node* node) override { audio.buttonPressInOut(node); }

    // Whether asteroids and rockets carry the marks of their colours' primaries; scenes read
    // it when they build their nodes.
    bool colourSymbolsOn() const;
    void setColourSymbols(bool on);

    // ---- Content ----
    const eng::SkeletonData* getSkeletonData(const std::string& skeletonFile,
                                             const std::string& atlasFile) {
        return content.getSkeletonData(skeletonFile, atlasFile);
    }
    eng::SkeletonAnimation* createSkeleton(const std::string& skeletonFile) override {
        return content.createSkeleton(skeletonFile);
    }
    void preloadSpineAnimations() { content.preloadSpineAnimations(); }
    // Start decoding, on worker threads, the pictures the title's first frame draws, so that
    // they are ready when the splash hands over: the sheets and the font page at once, the
    // logo's atlas pages once the preload has read the logo.
    void decodeTitleSheetsAhead() { content.decodeTitleSheetsAhead(); }
    void decodeLogoPagesAhead() { content.decodeLogoPagesAhead(); }
    eng::Label* getAsianLabel(const std::string& text) { return content.getAsianLabel(text); }
    eng::Label* createTextLabel(const std::string& text) override {
        return content.createTextLabel(text);
    }
    void createTiledBG(eng::Node* parent, const eng::Size& size, const std::string& frameName,
                       uint8_t opacity) {
        content.createTiledBG(parent, size, frameName, opacity);
    }

    // ---- Hourglass overlay ----
    void addHourglass() { hourglass.addHourglass(); }
    void removeHourglass() { hourglass.removeHourglass(); }
    bool hasHourglass() const { return hourglass.hasHourglass(); }

    // ---- Rewarded videos asked for ----
    using VideoKind = RewardedVideos::VideoKind;
    void videoRequested(VideoKind kind) { videos.videoRequested(kind); }
    bool takeVideoReward(VideoKind kind) { return videos.takeVideoReward(kind); }
    bool videoFailed() { return videos.videoFailed(); }
    bool isVideoPending(VideoKind kind) const { return videos.isVideoPending(kind); }

    // ---- The pieces, each owning its own state ----
    SaveData save{*this};
    Wallet wallet{*this};
    ShipRegistry ships{*this};
    FreeGift gift{*this};
    AppAudio audio{*this};
    AppContent content{*this};
    Hourglass hourglass{*this};
    RewardedVideos videos;

    // ---- Fields, in the order the rest of the game documents them ----
    bool isTabletDevice = false;
    bool isLargePhone = false;
    float aspectRatio = 0;                 // frame height / width in pixels
    float scaleFactor = 1;                 // content scale for skeleton data and TTF label sizes
    int displayClass = 1;                  // 0 tablet HD, 1 HD, 2 SD, 3 large phone
    int asianScript = 0;                   // 1: the language needs TTF labels
    TextFont textFont = TextFont::Bitmap;  // the launched language's (TextFonts.h)
    bool isEnglish = false;
    bool isJapanese = false;
    // The logo's animations for the launched language: "idle" + this, "hide" + this.
    const char* logoSuffix() const { return isJapanese ? "Japanese" : ""; }
    bool isKorean = false;
    GuideStage guideStage = GuideStage::kNoGuide;
    int selectedMode = GameMode::kClassicMode;
    int lastFinalScore = 0;
    bool tutorialActive = false;
    bool tutorialJustFinished = false;
    int titleEntryAction = 0;         // 1: the title opens the mode menu at once
    eng::UserStore* store = nullptr;  // the engine's store; not owned
    int carriedScore = 0;             // extra-life carry-over; 0 when none
    int carriedCoins = 0;
    std::array<int, 3> carriedLaneColours = {-1, -1, -1};
    std::unique_ptr<GameCenterKelvane> gamesService;  // created at launch
    std::unique_ptr<CrossPlat> bridge;                // created at launch
    // -1: the app opens on the splash, as on a phone. 0..2: it opens straight into a round of
    // that mode (desktop testing).
    int startupMode = -1;
    // The scene a developer build opens with, by its tag (SceneTags.h); 0: the usual first scene.
    int startupScene = 0;

    // ---- The pieces' fields under the names the rest of the game knows them by ----
    bool& musicPausedByApp = audio.musicPausedByApp;
    bool& notificationsOn = audio.notificationsOn;
    int& currentMusic = audio.currentMusic;
    int& lastGameTrack = audio.lastGameTrack;
    bool& allShipsUnlocked = ships.allShipsUnlocked;
    std::vector<bool>& shipUnlocked = ships.shipUnlocked;
    std::vector<std::pair<std::string, const eng::SkeletonData*>>& skeletonCache =
        content.skeletonCache;
    int& secondsToFreeGift = gift.secondsToFreeGift;
    int& lastGiftAmount = gift.lastGiftAmount;
};
