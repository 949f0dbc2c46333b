// A real round that ends on its round-end screens: the launched app on the headless driver with
// the generated content and the desktop host (its video switch: videos that play, fail, or are
// never ready), a seeded random source, a memory store and a writable folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/host/DesktopHost.h"
#include "desktop/host/ExportedCallbacks.h"
#include "desktop/host/GameCallbacks.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/Host.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/root/GameRoot.h"
#include "game/roundend/RoundEndScreens.h"
#include "game/ui/ButtonSet.h"
#include "game/ui/HitTest.h"

class RoundEndTest : public ::testing::Test {
  protected:
    using Videos = desktop::HostConfig::Videos;

    explicit RoundEndTest(eng::Size frame = {720, 1280}) : driver(frame) {
        GameRoot::installScenes();
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
              ("hs_roundend_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(dir);
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        eng::FileUtils::getInstance()->setResourceRoots({HS_ASSETS_DIR});
        previousWritable = eng::FileUtils::getInstance()->getWritablePath();
        eng::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
        eng::sharedRandom().setSeed(7);
        eng::UserStore::openShared("");
        eng::SimpleAudioEngine::setInstance(std::make_unique<eng::RecordingAudioEngine>());
        desktop::ExportedCallbacks::shared().clear();
        desktop::registerGameCallbacks(desktop::ExportedCallbacks::shared());
    }
    ~RoundEndTest() override {
        eng::Director::getInstance()->setRenderer(nullptr);
        eng::setHost(nullptr);
        eng::setLogSink({});
        desktop::ExportedCallbacks::shared().clear();
        eng::UserStore::destroyInstance();
        eng::FileUtils::getInstance()->setWritablePath(previousWritable);
        std::filesystem::remove_all(dir);
    }

    // Launches with the desktop host answering as configured, then plays into a round.
    void start(Videos videos = Videos::Available, const std::string& lang = "en",
               bool signedIn = false) {
        desktop::HostConfig config;
        config.videos = videos;
        config.signedIn = signedIn;
        eng::setHost(nullptr);
        host = std::make_unique<desktop::DesktopHost>(HS_DESKTOP_RES_DIR, lang, config);
        eng::setHost(host.get());
        if (!launched) {
            app.startupMode = 0;  // straight into a classic round, past the splash and title
            ASSERT_TRUE(driver.launch(app));
            launched = true;
        } else {
            eng::Director::getInstance()->replaceScene(GameScene::create());
            driver.step();
        }
        driver.advance(4.0f);
        ASSERT_EQ(scene()->round.phase, 1);
    }
    GameScene* scene() const {
        return dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    }

    // Ends the round in play with `score` points and `coins` coins: an asteroid reaches the
    // fail line, and the blast runs until the round-end screens take over (the offer is up, or
    // the game-over screen is on its way).
    void loseRound(int score, int coins = 0) {
        GameScene* s = scene();
        s->unschedule(&GameScene::asteroidSpawner);
        s->unschedule(&GameScene::coinAsteroidScheduler);
        s->unschedule(&GameScene::coinAsteroidReady);
        s->round.score = score;
        s->addToCoins(coins);
        HSAsteroid* a = s->spawnRandomAsteroid(1, false, false, false);
        a->setPositionY(0.3f * s->playfield.visibleSize.height);
        s->gameoverFromAsteroidReachingBottom(a);
        for (int frame = 0; frame < 60 * 10; ++frame) {
            if (s->round.phase >= 2 || s->isScheduled(&GameScene::showGameoverStats)) return;
            driver.step();
        }
        FAIL() << "the blast never ended";
    }
    // Loses the round and waits until the game-over screen has slid in and takes taps.
    void reachGameOver(int score = 100, int coins = 0) {
        loseRound(score, coins);
        driver.advance(10.0f);  // the offer runs out, if there is one
        ASSERT_EQ(scene()->round.phase, 3);
        ASSERT_TRUE(scene()->gameoverTouchEnabled());
    }

    // The first shown kit button with the tag, or null.
    eng::Node* shownButton(int tag) const {
        eng::Node* found = nullptr;
        ui::ButtonSet::forEachButtonSet(scene(), [&](ui::ButtonSet& set) {
            if (!found) found = set.buttonWithTag(tag);
        });
        return found;
    }
    static eng::Vec2 centreOf(const eng::Node* node) {
        eng::Rect r = ui::worldBox(node);
        return {r.getMidX(), r.getMidY()};
    }
    // Taps the shown button with the tag; false when none is shown.
    bool tapTag(int tag) {
        eng::Node* b = shownButton(tag);
        if (!b) return false;
        driver.tap(centreOf(b));
        return true;
    }

    // Taps the button with the tag on the open popup; false when no popup shows one.
    bool tapPopupTag(int tag) {
        eng::Node* panel = scene()->ending.popupPanel;
        if (!panel) return false;
        eng::Node* found = nullptr;
        ui::ButtonSet::forEachButtonSet(panel, [&](ui::ButtonSet& set) {
            if (!found) found = set.buttonWithTag(tag);
        });
        if (!found) return false;
        driver.tap(centreOf(found));
        return true;
    }

    // The gift was claimed a moment ago: the next one is a wait away and the first-time guided
    // flow is over.
    void giftJustClaimed() {
        app.store->setIntegerForKey(SaveKeys::kGiftClaims, 1);
        app.store->setStringForKey(SaveKeys::kGiftLastClaim,
                                   std::to_string(static_cast<long>(eng::monotonicSeconds())));
    }
    // Back to a fresh save for the next case of a table: no coins, rounds or best scores.
    void resetSave() {
        for (const char* key :
             {SaveKeys::kCoinsFirst, SaveKeys::kCoinsSecond, SaveKeys::kRoundsAll,
              SaveKeys::kRoundsClassic, SaveKeys::kRoundsMeteor, SaveKeys::kRoundsSeasonal,
              SaveKeys::kBestClassic, SaveKeys::kBestFast})
            app.store->setIntegerForKey(key, 0);
        // The last case's first game over began the guided flow.
        app.guideStage = GuideStage::kNoGuide;
    }
    int stored(const char* key) const { return app.store->getIntegerForKey(key, 0); }
    size_t logsContaining(const std::string& text) const {
        size_t n = 0;
        for (const std::string& l : logLines)
            n += l.find(text) != std::string::npos;
        return n;
    }
    // Every label of the scene whose text contains `text`.
    std::vector<eng::Label*> labelsWith(const std::string& text) const {
        std::vector<eng::Label*> found;
        std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
            if (auto* l = dynamic_cast<eng::Label*>(n);
                l && l->getString().find(text) != std::string::npos)
                found.push_back(l);
            for (eng::Node* c : n->getChildren())
                walk(c);
        };
        walk(scene());
        return found;
    }

    std::filesystem::path dir;
    std::string previousWritable;
    std::vector<std::string> logLines;
    std::unique_ptr<desktop::DesktopHost> host;
    eng::FrameDriver driver;
    GameApp app;
    bool launched = false;
};
