#include "game/gameplay/RoundLanes.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/gameplay/ColourSymbolSprite.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/gameplay/HSRocket.h"

using namespace eng;

void RoundLanes::chooseLaneColours() {
    GameApp* app = _scene.app;
    laneColour[0] = randomInt(0, 2);
    do {
        laneColour[1] = randomInt(0, 2);
    } while (laneColour[1] == laneColour[0]);
    do {
        laneColour[2] = randomInt(0, 2);
    } while (laneColour[2] == laneColour[0] || laneColour[2] == laneColour[1]);
    if (app->tutorialActive || app->tutorialJustFinished) laneColour = {red, yellow, blue};
    if (app->carriedScore > 0) {
        bool valid = true;
        for (int c : app->carriedLaneColours)
            valid &= c >= 0 && c <= 2;
        if (valid) laneColour = app->carriedLaneColours;
        app->carriedLaneColours = {-1, -1, -1};
    }
    for (int i = 0; i < 3; ++i)
        if (laneColour[static_cast<size_t>(i)] == red) redLane = i + 1;
    app->tutorialJustFinished = false;
    rocketZ = 1;
    heldRocketZ = 2;
}

int RoundLanes::laneIndexOfBottomRocket(const Node* rocket) const {
    for (int i = 0; i < 3; ++i)
        if (bottomRocket[static_cast<size_t>(i)] == rocket) return i;
    return -1;
}

void RoundLanes::panelTouch(const Vec2& p) {
    bool inAny = false;
    for (size_t i = 0; i < 3; ++i) {
        if (colourPanel[i]->getBoundingBox().containsPoint(p)) {
            inAny = true;
            colourPanel[i]->setColor(Color3B::GREEN);
            setRocketPreviewColour(bottomRocket[i], static_cast<int>(i));
        } else {
            if (bottomRocket[i] != heldRocket) resetToHome(bottomRocket[i]);
            colourPanel[i]->setColor(Color3B::WHITE);
        }
    }
    if (heldRocket && !inAny)
        heldRocket->setSkin(getColourStringForInt(heldRocket->getTag(), false));
}

void RoundLanes::setRocketPreviewColour(SkeletonAnimation* rocket, int laneIndex) {
    if (!heldRocket || !rocket) return;
    int mixed = mixGameColours(heldRocket->getTag(), rocket->getTag());
    std::string skin = getColourStringForInt(mixed, false);
    rocket->setSkin(skin);
    tintPad(static_cast<size_t>(laneIndex), mixed);
    heldRocket->setSkin(skin);
}

bool RoundLanes::draggedToOtherColourPanel(const Vec2& p) const {
    if (!heldRocket) return false;
    int own = laneIndexOfBottomRocket(heldRocket);
    for (int i = 0; i < 3; ++i) {
        if (i != own && colourPanel[static_cast<size_t>(i)]->getBoundingBox().containsPoint(p))
            return true;
    }
    return false;
}

void RoundLanes::tintPad(size_t laneIndex, int colour) {
    // At both ends of the pad, clear of the rocket standing on its middle.
    static constexpr ColourSymbolPlace kOnPad{.at = {0.12f, 0.5f}, .height = 0.68f, .paired = true};
    Sprite* pad = rocketPad[laneIndex];
    if (colour >= 0) pad->setColor(color3BForGameColour(colour));
    showColourSymbolOn(*pad, colour, _scene.app->colourSymbolsOn(), kOnPad);
}

void RoundLanes::setRocketType(SkeletonAnimation* rocket, int colour, const std::string& suffix) {
    rocket->setTag(colour);
    rocket->setSkin(suffix + getColourStringForInt(colour, false));
}

void RoundLanes::resetToHome(SkeletonAnimation* rocket) {
    int i = laneIndexOfBottomRocket(rocket);
    if (i >= 0) {
        size_t j = static_cast<size_t>(i);
        rocket->setPosition(homePosition[j]);
        setRocketType(rocket, laneColour[j], "");
        tintPad(j, laneColour[j]);
    }
    rocket->setLocalZOrder(rocketZ);
    rocket->clearTracks();
    rocket->setToSetupPose();
}

void RoundLanes::resetAllBottomRockets() {
    for (SkeletonAnimation* r : bottomRockets)
        resetToHome(r);
}

void RoundLanes::forgetAsteroid(HSAsteroid* asteroid) {
    auto it = std::find(asteroids.begin(), asteroids.end(), asteroid);
    if (it == asteroids.end()) return;
    asteroids.erase(it);
    if (asteroid->lane >= 1 && asteroid->lane <= 3) {
        --asteroidsInLane[static_cast<size_t>(asteroid->lane - 1)];
    }
}

void RoundLanes::forgetRocket(HSRocket* rocket) {
    auto it = std::find(flyingRockets.begin(), flyingRockets.end(), rocket);
    if (it == flyingRockets.end()) return;
    flyingRockets.erase(it);
    if (rocket->lane >= 1 && rocket->lane <= 3)
        --rocketsInLane[static_cast<size_t>(rocket->lane - 1)];
}
