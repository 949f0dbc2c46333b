// The game's one application object: launch and display profile, cross-scene state, save
// data and the coin wallet, the free gift, audio, the skeleton cache and the hourglass.
// Every scene reaches it through GameApp::getInstance() and keeps the pointer for its life.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Application.h"

#include "engine/base/Geometry.h"
#include "game/app/GameStates.h"
#include "game/app/TextFonts.h"
#include "game/flow/SceneTags.h"
#include "game/host/CrossPlat.h"
#include "game/ui/KitHost.h"

namespace eng {
class Atlas;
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
    static constexpr int kHourglassTag = 33972;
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
    int getCoinTotal() const;
    // Adds n (negative spends) when the stored pair is valid and the result stays within
    // 0..kMaxCoins; otherwise writes nothing. Saves and backs up. Returns the coins actually
    // added: n, or 0 when refused. What a round shows must add this, never n.
    int addToCoins(int n);
    // A reward of n > 0 coins, credited as far as the wallet's cap allows (a full wallet takes
    // part or none of it). Returns the coins credited; what a screen shows must be this.
    int creditCoins(int n);
    // Flushes and asks for a backup; inside saveTogether it waits for the end of it.
    void flushSaveAndBackup();
    // Runs `writes` as one save: the keys they set (addToCoins included) reach the file
    // together or, after a crash, not at all, with one flush and one backup request at the end.
    // Every operation that writes keys that belong together goes through it: the gift claim,
    // the round-end credit and counters, a capsule draw, equipping a ship.
    void saveTogether(const std::function<void()>& writes);
    void checkUnlockedShips();
    int retrieveShipKey(int index) const;
    int getTotalRoundsPlayed() const;
    // Stored values read within their valid range (a hand-edited store may hold anything):
    // a best score in 0..kMaxScore, a counter from 0 up.
    int storedBest(std::string_view key) const;
    int storedCount(std::string_view key) const;

    // ---- Free gift ----
    int getWaitTimeFreeGift() const;
    bool hasFreeGift();
    void claimFreeGift();
    void incrementWaitTimeFreeGift();
    std::string getFreeGiftTimeString() const;

    // ---- Audio ----
    static std::string getBGMFullName(const std::string& name) { return name + ".ogg"; }
    static std::string getSfxFullName(const std::string& name) { return name + ".ogg"; }
    void loadAudio();
    // Ids: 0 stops the music; 1 title; 2..6 the game tracks; 7 the seasonal track.
    void playBGM(int id, bool loop);
    void stopBGM();
    void pauseBGM();
    void resumeBGM();
    void setBGMVolume(float volume);
    // The music id a round begins with (mode, classic rounds played, the last track).
    int chooseRoundMusic(int mode, int classicRoundsPlayed) const;
    void synchSound();
    bool sfxOn() const;
    bool musicOn() const;
    bool notifsOn() const;
    void toggleSfx();
    void toggleMusic();
    void toggleNotifs();
    void setNotifications(bool on);
    // Whether asteroids and rockets carry the marks of their colours' primaries; scenes read
    // it when they build their nodes.
    bool colourSymbolsOn() const;
    void setColourSymbols(bool on);
    void playSfx(const std::string& name) override;
    void preloadSfx(const std::string& name);
    void unloadSfx(const std::string& name);
    // The press feedback of every button: the press sound and a short scale animation.
    void buttonPressIn(eng::Node* node) override;
    void buttonPressOut(eng::Node* node) override;
    void buttonPressInOut(eng::Node* node) override;

    // ---- Content ----
    // Parsed once per file at scaleFactor and shared by every node; never null (a missing or
    // bad file gives an empty skeleton).
    const eng::SkeletonData* getSkeletonData(const std::string& skeletonFile,
                                             const std::string& atlasFile);
    // A node of the shared data with "spine.atlas".
    eng::SkeletonAnimation* createSkeleton(const std::string& skeletonFile) override;
    void preloadSpineAnimations();
    eng::Label* getAsianLabel(const std::string& text);
    // The localised-text label: TTF for languages that need it, else the bitmap font.
    eng::Label* createTextLabel(const std::string& text) override;
    void createTiledBG(eng::Node* parent, const eng::Size& size, const std::string& frameName,
                       uint8_t opacity);

    // ---- Hourglass overlay ----
    void addHourglass();
    void removeHourglass();
    bool hasHourglass() const;

    // ---- Rewarded videos asked for ----
    // A reward counts only for a video the game asked for and that has neither paid out nor
    // failed since: a duplicate or unasked-for reward callback changes nothing.
    using VideoKind = CrossPlat::Video;
    // CrossPlat's showRV... calls mark their kind as asked for.
    void videoRequested(VideoKind kind);
    // A reward of that kind arrived: true, and the kind is no longer pending, when one was
    // asked for; otherwise one log line and false.
    bool takeVideoReward(VideoKind kind);
    // A video failed: nothing is pending any more. False, with one log line, when nothing was.
    bool videoFailed();
    bool isVideoPending(VideoKind kind) const;

    // ---- Fields, in the order the rest of the game documents them ----
    bool isTabletDevice = false;
    bool isLargePhone = false;
    float aspectRatio = 0;                 // frame height / width in pixels
    float scaleFactor = 1;                 // content scale for skeleton data and TTF label sizes
    int displayClass = 1;                  // 0 tablet HD, 1 HD, 2 SD, 3 large phone
    int asianScript = 0;                   // 1: the language needs TTF labels
    TextFont textFont = TextFont::Bitmap;  // the launched language's (TextFonts.h)
    bool musicPausedByApp = false;
    bool isEnglish = false;
    bool isJapanese = false;
    // The logo's animations for the launched language: "idle" + this, "hide" + this.
    const char* logoSuffix() const { return isJapanese ? "Japanese" : ""; }
    bool isKorean = false;
    GuideStage guideStage = GuideStage::kNoGuide;
    int selectedMode = GameMode::kClassicMode;
    bool allShipsUnlocked = false;
    bool notificationsOn = false;
    int lastFinalScore = 0;
    bool tutorialActive = false;
    bool tutorialJustFinished = false;
    int titleEntryAction = 0;  // 1: the title opens the mode menu at once
    int currentMusic = -1;
    int lastGameTrack = -1;
    eng::UserStore* store = nullptr;  // the engine's store; not owned
    int carriedScore = 0;             // extra-life carry-over; 0 when none
    int carriedCoins = 0;
    std::array<int, 3> carriedLaneColours = {-1, -1, -1};
    std::unique_ptr<GameCenterKelvane> gamesService;  // created at launch
    std::unique_ptr<CrossPlat> bridge;                // created at launch
    std::vector<bool> shipUnlocked;                   // ship N at index N - 1
    std::vector<std::pair<std::string, const eng::SkeletonData*>> skeletonCache;
    int secondsToFreeGift = -1;
    int lastGiftAmount = 0;
    int lastGiftCredited = 0;  // what the wallet took of it
    // -1: the app opens on the splash, as on a phone. 0..2: it opens straight into a round of
    // that mode (desktop testing).
    int startupMode = -1;
    // The scene a developer build opens with, by its tag (SceneTags.h); 0: the usual first scene.
    int startupScene = 0;

  private:
    long monotonicSecond() const;
    std::array<bool, 3> _videoPending{};  // by VideoKind
    std::map<std::string, std::shared_ptr<const eng::Atlas>> _atlases;
    // Tells a running title scene that a setting changed (its settings buttons follow).
    void refreshTitleSettings();
};
