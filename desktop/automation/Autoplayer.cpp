#include "desktop/automation/Autoplayer.h"

#include <algorithm>

#include "desktop/automation/KitButtons.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/capsule/GachaScene.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/roundend/RoundEndScreens.h"
#include "game/title/TitleScene.h"

namespace desktop {

using namespace eng;

namespace {
constexpr float kReadResultsSeconds = 1.5f;
}  // namespace

Autoplayer::Autoplayer(FrameDriver& driver, AutoplayOptions options, uint64_t seed)
    : _driver(driver), _options(options), _random(seed) {}

void Autoplayer::beforeFrame() {
    if (auto* title = dynamic_cast<TitleScene*>(Director::getInstance()->getRunningScene())) {
        playTitle(*title);
        return;
    }
    if (auto* capsule = dynamic_cast<GachaScene*>(Director::getInstance()->getRunningScene())) {
        playCapsule(*capsule);
        return;
    }
    auto* scene = dynamic_cast<GameScene*>(Director::getInstance()->getRunningScene());
    if (scene != _scene) {
        // A new round: whatever the old finger was doing is gone with the old scene.
        if (_gesture && _gesture->done >= 0) _driver.touchCancel();
        _gesture.reset();
        _scene = scene;
        _readResults = false;
        _cooldown = _options.reactionSeconds;
    }
    if (_gesture) {
        continueGesture();
        return;
    }
    if (scene && scene->round.phase == 3 && !_readResults) {
        // A person reads the score and coins before tapping on; the screen takes touches
        // while its bars are still sliding in.
        _readResults = true;
        _cooldown = std::max(_cooldown, kReadResultsSeconds);
    }
    _cooldown -= FrameDriver::kFrameTime;
    if (_cooldown > 0 || !scene) return;
    if (scene->pauseScreen.paused) {
        // Paused by the window losing focus or a stray back key: press resume, as a person
        // would, through the kit's own button.
        if (resumeRound(*scene)) _cooldown = _options.reactionSeconds;
        return;
    }
    if (scene->round.phase == 3) {
        // The round is over: play again (now and then back to the title instead) through the
        // game-over screen's own buttons, after the first-time guided flow (the gift, then the
        // capsule machine) when it is running.
        if (scene->ending.popupPanel) {
            // A popup: its tick (or its video button) goes on, as most players would.
            TapTarget target;
            target.tag = RoundEndPopups::kTickTag;
            if (std::optional<Vec2> at = findTapPoint(scene->ending.popupPanel, target)) {
                _gesture = Gesture{*at, *at, 2};
                _cooldown = _options.reactionSeconds;
                return;
            }
        }
        if (!scene->gameoverTouchEnabled()) return;
        const int stage = scene->app->guideStage;
        const int again =
            _random.nextReal(0, 1) < 0.7 ? GameOverScreen::kPlayTag : GameOverScreen::kBackTag;
        const int tag = stage == 1   ? GameOverScreen::kGiftStripTag
                        : stage == 2 ? GameOverScreen::kCapsuleTag
                                     : again;
        if (tapButton(*scene, tag)) _cooldown = _options.reactionSeconds;
        return;
    }
    if (scene->app->tutorialActive && !scene->round.roundOver) {
        if (followTutorial(*scene)) _cooldown = _options.reactionSeconds;
        return;
    }
    if (scene->round.phase != 1 || !scene->touchEnabled() || scene->round.roundOver) return;
    if (chooseMove(*scene)) {
        _cooldown =
            _options.reactionSeconds * static_cast<float>(1.0 + 0.5 * _random.nextReal(0, 1));
    }
}

bool Autoplayer::resumeRound(GameScene& scene) {
    return tapButton(scene, GameScene::kResumeTag);
}

bool Autoplayer::tapButton(GameScene& scene, int tag) {
    TapTarget target;
    target.tag = tag;
    std::optional<Vec2> at = findTapPoint(&scene, target);
    if (!at) return false;
    _gesture = Gesture{*at, *at, 2};
    return true;
}

void Autoplayer::playCapsule(GachaScene& capsule) {
    if (&capsule != _capsule) {
        _capsule = &capsule;
        _gesture.reset();
        _cooldown = 2 * _options.reactionSeconds;
    }
    if (_gesture) {
        continueGesture();
        return;
    }
    if (!capsule.touchEnabled()) {
        // A draw is being revealed: the player looks at the new ship before tapping on.
        _cooldown = 2 * _options.reactionSeconds;
        return;
    }
    _cooldown -= FrameDriver::kFrameTime;
    if (_cooldown > 0) return;
    _cooldown = 2 * _options.reactionSeconds;
    // The guided flow's draw first (the pay button is the only one it lets through), then back
    // into a round.
    TapTarget target;
    target.tag = capsule.app->guideStage == 3 ? GachaScene::kPayTag : GachaScene::kPlayTag;
    if (std::optional<Vec2> at = findTapPoint(&capsule, target)) _gesture = Gesture{*at, *at, 2};
}

void Autoplayer::playTitle(TitleScene& title) {
    if (&title != _title) {
        _title = &title;
        _gesture.reset();
        _cooldown = 2 * _options.reactionSeconds;  // a look at the screen first
    }
    if (_gesture) {
        continueGesture();
        return;
    }
    _cooldown -= FrameDriver::kFrameTime;
    if (_cooldown > 0 || !title.touchArmed()) return;  // a slide is under way
    _cooldown = 2 * _options.reactionSeconds;
    if (title.popups.popupNode) {
        _driver.key(KeyCode::BACK);  // a popup: closed as the back key closes it
        return;
    }
    int tag = TitleScene::kPlayTag;
    if (title.rank.hintLabel->isVisible()) {
        const int modes[] = {TitleScene::kClassicTag, TitleScene::kMeteorTag,
                             TitleScene::kSeasonalTag};
        tag = title.modeMenu.modesLocked ? TitleScene::kClassicTag : modes[_random.nextInt(0, 2)];
    }
    TapTarget target;
    target.tag = tag;
    if (std::optional<Vec2> at = findTapPoint(&title, target)) _gesture = Gesture{*at, *at, 2};
}

void Autoplayer::continueGesture() {
    Gesture& g = *_gesture;
    if (g.done < 0) {
        _driver.touchDown(g.from);
        g.done = 0;
        return;
    }
    ++g.done;
    float t = static_cast<float>(g.done) / static_cast<float>(g.frames);
    if (g.done < g.frames) {
        _driver.touchMove(g.from + (g.to - g.from) * t);
        return;
    }
    if (g.to != g.from) _driver.touchMove(g.to);
    _driver.touchUp(g.to);
    _gesture.reset();
}

bool Autoplayer::followTutorial(GameScene& s) {
    const TutorialScreen& t = RoundEndScreens::of(s).tutorialScreen;
    if (t.tutorialStep == 5) {
        // The summary: the tick, once a hand points at it.
        if (!RoundEndScreens::of(s).tutorialScreen.tuteHandOverlay || !t.tick) return false;
        _gesture = Gesture{t.tick->getPosition(), t.tick->getPosition(), 2};
        return true;
    }
    if (!s.touchEnabled() || t.tutorialStep < 0) return false;
    if (t.tutorialStep <= 1) {
        // Tap the rocket under a hand that still shows.
        for (size_t i = 0; i < t.tuteHands.size() && i < 3; ++i) {
            if (!t.tuteHands[i]->isVisible() || t.tuteHands[i]->getOpacity() < 255) continue;
            _gesture = Gesture{s.lanes.homePosition[i], s.lanes.homePosition[i], 4};
            return true;
        }
        return false;
    }
    // The mixes: drag as the hand drags, from where it starts to the lane it ends over.
    const eng::SkeletonAnimation* hand = t.tuteHands.empty() ? nullptr : t.tuteHands[0];
    if (!hand || !hand->isVisible()) return false;
    static constexpr size_t kFrom[3] = {1, 2, 0}, kOver[3] = {0, 1, 2};
    const size_t step = static_cast<size_t>(t.tutorialStep - 2);
    if (step > 2 || s.lanes.rocketsInLane[kOver[step]] > 0) return false;
    Rect panel = s.lanes.colourPanel[kOver[step]]->getBoundingBox();
    Vec2 onPanel(panel.getMidX(), panel.getMinY() + panel.size.height * 0.4f);
    _gesture = Gesture{s.lanes.homePosition[kFrom[step]], onPanel, 12};
    return true;
}

bool Autoplayer::chooseMove(GameScene& s) {
    const float H = s.playfield.visibleSize.height;
    // The lowest first-in-lane asteroid whose lane has no rocket on its way.
    const HSAsteroid* target = nullptr;
    for (int lane = 1; lane <= 3; ++lane) {
        if (s.lanes.rocketsInLane[static_cast<size_t>(lane - 1)] > 0) continue;
        for (const HSAsteroid* a : s.lanes.asteroids) {
            if (a->lane != lane) continue;
            // Seen once it is well inside the screen.
            if (a->getPositionY() < 0.9f * H &&
                (!target || a->getPositionY() < target->getPositionY()))
                target = a;
            break;
        }
    }
    if (!target) return false;
    const size_t i = static_cast<size_t>(target->lane - 1);
    int colour = target->getTag();
    if (_random.nextReal(0, 1) < _options.mistakeChance &&
        s.round.score >= _options.carefulBelowScore) {
        colour = _random.nextInt(0, 5);
    }
    if (colour == s.lanes.laneColour[i]) {
        _gesture = Gesture{s.lanes.homePosition[i], s.lanes.homePosition[i], 4};
        return true;
    }
    for (size_t j = 0; j < 3; ++j) {
        if (j == i || mixGameColours(s.lanes.laneColour[j], s.lanes.laneColour[i]) != colour)
            continue;
        Rect panel = s.lanes.colourPanel[i]->getBoundingBox();
        Vec2 onPanel(panel.getMidX(), panel.getMinY() + panel.size.height * 0.4f);
        _gesture = Gesture{s.lanes.homePosition[j], onPanel, 12};
        return true;
    }
    return false;  // a colour this lane cannot make: leave it
}

}  // namespace desktop
