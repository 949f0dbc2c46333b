// Leaving the game from any scene or popup with a finger still down. The front-end's frame
// driver used to outlive the app: its destructor cancelled the held touch into a scene that
// reached the destroyed GameApp (the sanitizer build reports it; a release build could abort
// with heap corruption). Each case reaches a screen, puts a finger on what it shows, and ends
// the run there.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "desktop/automation/KitButtons.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "game/app/GameApp.h"
#include "game/flow/SceneFlow.h"
#include "game/flow/SceneTags.h"
#include "game/gameplay/GameScene.h"
#include "tests/desktop/automation/GameRunFixture.h"

namespace {

class TeardownRunTest : public hs_test::GameRunFixture {
  protected:
    void steps(int frames) {
        for (int i = 0; i < frames; ++i)
            game->frontEnd().step();
    }
    GameScene* round() {
        return dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    }
    // Lets the round play itself out (nobody defends it) until it shows `phase`.
    bool untilPhase(int phase, int score = 0) {
        for (int i = 0; i < 60 * 240; ++i) {
            GameScene* s = round();
            if (s && s->round.phase == phase) {
                steps(90);  // the screen settles
                return true;
            }
            if (s && score > 0 && s->round.phase == 1) s->round.score = score;
            game->frontEnd().step();
        }
        return false;
    }
    // The middle of the first button the screen shows, else the rockets' row.
    eng::Vec2 fingerSpot() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (scene) {
            for (const desktop::KitButton& b : desktop::listKitButtons(scene))
                if (b.shown) return {b.worldRect.getMidX(), b.worldRect.getMidY()};
        }
        const eng::Size win = game->frontEnd().visibleSize();
        return {win.width / 2, win.height * 0.12f};
    }
};

struct Screen {
    const char* name;
    int mode;           // -1: the splash and title first
    const char* scene;  // --scene, or ""
    bool returning;     // a store with rounds played (no guided flow)
    std::function<bool()> reach;
};

TEST_F(TeardownRunTest, EndingTheRunWithAFingerDownOnEveryScreenIsClean) {
    const Screen screens[] = {
        {"splash", -1, "", false, [this] { return steps(20), true; }},
        {"title", -1, "", true, [this] { return steps(300), true; }},
        {"title's quit question", -1, "", true,
         [this] {
             steps(300);
             game->frontEnd().driver().key(eng::KeyCode::BACK);
             return steps(30), true;
         }},
        {"round", 0, "", true, [this] { return steps(300), round() != nullptr; }},
        {"paused round", 0, "", true,
         [this] {
             steps(300);
             game->frontEnd().driver().key(eng::KeyCode::MENU);
             return steps(30), round() != nullptr;
         }},
        {"tutorial round", 0, "", false,
         [this] {
             steps(30);
             game->app().tutorialActive = true;
             SceneFlow::goToGame();
             steps(300);
             return round() != nullptr;
         }},
        {"extra-life offer", 0, "", true, [this] { return untilPhase(2, 400); }},
        {"game-over screen", 0, "", true, [this] { return untilPhase(3); }},
        {"first game-over, guided", 0, "", false, [this] { return untilPhase(3); }},
        {"capsule machine", -1, "capsule", true, [this] { return steps(120), true; }},
        {"debug scene", -1, "debug", true, [this] { return steps(60), true; }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        TearDown();
        SetUp();
        options.mode = screen.mode;
        options.scene = screen.scene;
        if (screen.returning)
            options.storeValues = {"plmzkG4=3", "plmzkG2=3", "plmzkT2=1", "plmzkC1=56000",
                                   "plmzkC2=168000"};
        start();
        ASSERT_TRUE(screen.reach());
        eng::FrameDriver& driver = game->frontEnd().driver();
        driver.touchDown(fingerSpot(), 0);
        driver.touchDown({1, 1}, 1);
        steps(2);
        EXPECT_TRUE(driver.isTouching(0));
        game.reset();  // the sanitizer build stops here on a use of the destroyed app
    }
}

}  // namespace
