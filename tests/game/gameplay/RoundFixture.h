// A real round: the launched app on the headless driver with the generated content, a seeded
// random source, an in-process host, a memory store and the silent audio backend.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/Host.h"
#include "engine/host/RegistryHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/gameplay/HSRocket.h"
#include "game/root/GameRoot.h"

class RoundTest : public ::testing::Test {
  protected:
    explicit RoundTest(eng::Size frame = {720, 1280}, uint64_t seed = 7) : driver(frame) {
        eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        eng::FileUtils::getInstance()->setResourceRoots({HS_ASSETS_DIR});
        eng::sharedRandom().setSeed(seed);
        eng::setHost(&host);
        eng::UserStore::openShared("");
        GameRoot::installScenes();
        auto rec = std::make_unique<eng::RecordingAudioEngine>();
        audio = rec.get();
        eng::SimpleAudioEngine::setInstance(std::move(rec));
    }
    ~RoundTest() override {
        eng::setHost(nullptr);
        eng::setLogSink({});
        eng::UserStore::destroyInstance();
    }
    // Launches straight into a round of the mode, skipping the splash and the title.
    void start(int mode = 0) {
        app.startupMode = mode;
        ASSERT_TRUE(driver.launch(app));
    }
    // A fresh round in a mode, as the title's mode menu starts one.
    void newRound(int mode) {
        app.selectedMode = mode;
        eng::Director::getInstance()->replaceScene(GameScene::create());
        driver.step();
    }
    GameScene* scene() const {
        return dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    }
    // Through the countdown into play.
    void playUntilGameplay() {
        driver.advance(4.0f);
        ASSERT_EQ(scene()->round.phase, 1);
    }
    eng::Vec2 rocketHome(int lane) const {
        return scene()->lanes.homePosition[static_cast<size_t>(lane)];
    }
    eng::Vec2 panelCentre(int lane) const {
        eng::Rect r = scene()->lanes.colourPanel[static_cast<size_t>(lane)]->getBoundingBox();
        return {r.getMidX(), r.getMidY()};
    }

    // Stops the spawn and coin timers so a test places every asteroid itself.
    void quietSpawns() {
        scene()->unschedule(&GameScene::asteroidSpawner);
        scene()->unschedule(&GameScene::coinAsteroidScheduler);
        scene()->unschedule(&GameScene::coinAsteroidReady);
    }
    // A plain asteroid of a colour in lane index i at height y.
    HSAsteroid* placeAsteroid(int i, int colour, float y, int value = 10) {
        HSAsteroid* a = scene()->spawnRandomAsteroid(i + 1, false, false, false);
        a->setTag(colour);
        a->setSkin(getColourStringForInt(colour, false));
        a->value = value;
        a->setPositionY(y);
        return a;
    }
    // Flies a tap-launched rocket of lane i up until nothing is left to hit or time runs out.
    void fireAndWait(int i, float seconds = 3) {
        driver.tap(rocketHome(i));
        driver.advance(seconds);
    }

    // Press sounds played since the last look at the audio calls.
    int pressSounds() {
        int n = 0;
        for (const auto& c : audio->takeCalls())
            n += c.op == "playEffect" && c.file == "buttonPress.ogg";
        return n;
    }

    static std::string skinOf(const eng::SkeletonAnimation* n) {
        const eng::Skin* skin = n->getSkeleton().getSkin();
        return skin ? skin->name : "";
    }

    std::vector<std::string> logLines;
    eng::RegistryHost host;
    eng::RecordingAudioEngine* audio = nullptr;
    eng::FrameDriver driver;
    GameApp app;
};
