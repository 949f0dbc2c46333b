#include "desktop/run/AutoplaySession.h"

#include <cstdio>

#include "desktop/run/FrontEnd.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "game/app/GameApp.h"
#include "game/capsule/GachaScene.h"
#include "game/gameplay/GameScene.h"
#include "game/title/SplashScene.h"
#include "game/title/TitleScene.h"

namespace desktop {

using namespace eng;

namespace {
constexpr double kScreenshotEvery = 10.0;   // seconds
constexpr double kTimeCap = 600.0;          // a round that never ends still stops
constexpr double kBlastShotDelay = 1.5;     // the blast circle is half grown by then
constexpr double kGameOverShotDelay = 1.0;  // the game-over screen has slid in by then
constexpr double kOfferShotDelay = 1.5;     // the offer has popped in and counts down
constexpr double kSplashShotAt = 0.5;       // seconds into the splash
constexpr double kTitleShotAfter = 0.5;     // the logo is moving; the player has not tapped yet
constexpr double kCapsuleShotDelay = 0.5;   // after the reveal, the play button has popped in

// From the splash through the title and its mode menu into a round, as the built-in player
// taps its way there, with a picture of each. Returns at once when a round already runs.
bool playToRound(FrontEnd& frontEnd, const std::string& screenshotDir, AutoplaySummary& summary,
                 std::string& error) {
    Director* d = Director::getInstance();
    auto shoot = [&](const char* name) {
        if (screenshotDir.empty()) return true;
        ++summary.screenshots;
        return frontEnd.screenshot(screenshotDir + "/" + name + ".png", error);
    };
    bool splashShot = false, titleShot = false, menuShot = false;
    double titleSince = -1;
    while (!frontEnd.quitRequested() && d->getTotalTime() < kTimeCap &&
           !dynamic_cast<GameScene*>(d->getRunningScene())) {
        Scene* running = d->getRunningScene();
        if (dynamic_cast<SplashScene*>(running) && !splashShot &&
            d->getTotalTime() >= kSplashShotAt) {
            splashShot = true;
            if (!shoot("autoplay-splash")) return false;
        }
        if (auto* title = dynamic_cast<TitleScene*>(running)) {
            if (titleSince < 0) titleSince = d->getTotalTime();
            if (!titleShot && d->getTotalTime() >= titleSince + kTitleShotAfter) {
                titleShot = true;
                if (!shoot("autoplay-title")) return false;
            }
            if (!menuShot && title->rank.hintLabel->isVisible() && title->touchArmed()) {
                menuShot = true;
                if (!shoot("autoplay-mode-menu")) return false;
            }
        }
        frontEnd.step();
    }
    return true;
}

const char* modeName(int mode) {
    return mode == 1 ? "meteor" : mode == 2 ? "seasonal" : "classic";
}
}  // namespace

std::string AutoplaySummary::describe() const {
    char line[160];
    std::snprintf(line, sizeof line, "autoplay: mode %s, score %d, coins %d, %.1f s played",
                  mode.c_str(), score, coins, seconds);
    return line;
}

namespace {

// Plays the round until the scene moves on (the tutorial handing over, or the player playing
// again after the game-over screen) or the time cap.
bool playRound(FrontEnd& frontEnd, GameScene* round, const std::string& screenshotDir,
               AutoplaySummary& summary, double& nextShot, std::string& error) {
    Director* d = Director::getInstance();
    RefPtr<GameScene> keep(round);  // read its results after it has been replaced
    summary.mode = modeName(round->setup.mode);
    auto shoot = [&](const std::string& name) {
        if (screenshotDir.empty()) return true;
        ++summary.screenshots;
        return frontEnd.screenshot(screenshotDir + "/" + name + ".png", error);
    };
    double endedAt = -1;
    bool blastShot = false;
    double gameOverAt = -1, offerAt = -1;
    bool gameOverShot = false, offerShot = false;
    while (!frontEnd.quitRequested() && d->getTotalTime() < kTimeCap) {
        frontEnd.step();
        double t = d->getTotalTime();
        if (round->round.roundOver && endedAt < 0) {
            endedAt = t;
            summary.score = round->round.score;
            summary.seconds = t;
            if (!shoot("autoplay-round-end")) return false;
        }
        if (endedAt >= 0 && !blastShot && t >= endedAt + kBlastShotDelay) {
            blastShot = true;
            if (!shoot("autoplay-blast")) return false;
        }
        if (round->round.phase == 2 && offerAt < 0) offerAt = t;
        if (offerAt >= 0 && !offerShot && t >= offerAt + kOfferShotDelay) {
            offerShot = true;
            if (!shoot("autoplay-extra-life")) return false;
        }
        if (round->round.phase == 3 && gameOverAt < 0) gameOverAt = t;
        if (gameOverAt >= 0 && !gameOverShot && t >= gameOverAt + kGameOverShotDelay) {
            gameOverShot = true;
            if (!shoot("autoplay-game-over")) return false;
        }
        if (d->getRunningScene() != round) break;
        if (t >= nextShot) {
            char name[48];
            std::snprintf(name, sizeof name, "autoplay-%03d", static_cast<int>(nextShot));
            if (!shoot(name)) return false;
            nextShot += kScreenshotEvery;
        }
    }
    if (endedAt < 0) {
        summary.score = round->round.score;
        summary.seconds = d->getTotalTime();
    }
    summary.coins = round->round.roundCoins;
    return true;
}

// The guided flow's visit to the capsule machine, when the round led there: the draw, with a
// picture of what it gave, until its play button hands over to the title.
bool playCapsule(FrontEnd& frontEnd, const std::string& screenshotDir, AutoplaySummary& summary,
                 std::string& error) {
    Director* d = Director::getInstance();
    auto* capsule = dynamic_cast<GachaScene*>(d->getRunningScene());
    if (!capsule) return true;
    RefPtr<GachaScene> keep(capsule);
    double drawnAt = -1;
    bool shot = false;
    while (!frontEnd.quitRequested() && d->getTotalTime() < kTimeCap &&
           d->getRunningScene() == capsule) {
        frontEnd.step();
        // Paid (the flow's last step) and revealed (the buttons take touches again).
        if (drawnAt < 0 && capsule->app->guideStage == GuideStage::kGuidePlayButton &&
            capsule->touchEnabled())
            drawnAt = d->getTotalTime();
        if (drawnAt >= 0 && !shot && d->getTotalTime() >= drawnAt + kCapsuleShotDelay) {
            shot = true;
            if (!screenshotDir.empty()) {
                ++summary.screenshots;
                if (!frontEnd.screenshot(screenshotDir + "/autoplay-capsule.png", error))
                    return false;
            }
        }
    }
    return true;
}

}  // namespace

bool runAutoplaySession(FrontEnd& frontEnd, const std::string& screenshotDir,
                        AutoplaySummary& summary, std::string& error) {
    if (!playToRound(frontEnd, screenshotDir, summary, error)) return false;
    Director* d = Director::getInstance();
    auto* round = dynamic_cast<GameScene*>(d->getRunningScene());
    if (!round) {
        error = "autoplay needs the game scene";
        return false;
    }
    double nextShot = kScreenshotEvery;
    // A first launch opens on the tutorial, which hands over to a real round: that round (its
    // end, the extra-life offer, the game-over screen and the guided flow) is the demo.
    for (;;) {
        const bool tutorial = round->app->tutorialActive;
        if (!playRound(frontEnd, round, screenshotDir, summary, nextShot, error)) return false;
        auto* next = dynamic_cast<GameScene*>(d->getRunningScene());
        if (!tutorial || !next || next == round) break;
        round = next;
    }
    return playCapsule(frontEnd, screenshotDir, summary, error);
}

}  // namespace desktop
