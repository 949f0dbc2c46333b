#include "game/gameplay/RoundLanes.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/gameplay/ColourSymbolSprite.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSAsteroid.h"
#include "game/gameplay/HSRocket.h"
#include "game/gameplay/RoundSetup.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"
#include "game/ui/SafeArea.h"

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

void RoundLanes::build() {
    GameApp* app = _scene.app;
    RoundSetup& setup = _scene.setup;
    SkeletonAnimation* referenceRocket = _scene.playfield.referenceRocket;
    const float refHeight = referenceRocket->getBoundingBox().size.height;
    const float refWidth = referenceRocket->getBoundingBox().size.width;
    // The lanes the player touches stand inside the safe area: as far above a home bar as
    // above the screen's edge on a phone without one, clear of side cutouts.
    const Rect safe = ui::safeArea();
    const float W = safe.size.width;
    const float laneX[3] = {safe.getMinX() + W * 0.33f * 0.5f, safe.getMidX(),
                            safe.getMaxX() - W * 0.33f * 0.5f};
    const float aspectLift = ui::ByAspect(0.0f).x(0.26f).pick(*app) * refHeight;
    const float xLift = std::max(aspectLift, safe.getMinY());
    for (size_t j = 0; j < 3; ++j) {
        Sprite* panel = makeGameSprite("HelloWorld.png");
        float panelWidth = panel->getContentSize().width;
        if (panelWidth > 0)
            panel->setScaleX(W * ui::ByAspect(0.33f).iPad(0.275f).pick(*app) / panelWidth);
        panel->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        panel->setPositionY(safe.getMinY());

        SkeletonAnimation* rocket = app->createSkeleton(setup.shipFile);
        rocket->setToSetupPose();
        rocket->setSkin("yellow");
        rocket->update(0);
        rocket->setScale(setup.rocketScale);
        float rocketHeight = rocket->getBoundingBox().size.height;
        rocket->setPosition(laneX[j], rocketHeight / 4 + xLift);

        Sprite* pad = makeGameSprite("rocketPad.png");
        pad->scaleToWidth(1.5f * refWidth);
        pad->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);

        homePosition[j] = rocket->getPosition();
        setRocketType(rocket, laneColour[j], "");
        showColourSymbol(*rocket, app->colourSymbolsOn());

        panel->setPositionX(rocket->getPositionX());
        float panelHeight = panel->getContentSize().height;
        // Its top as high above the rocket as without a home bar.
        const float top = 1.5f * rocketHeight + xLift - aspectLift;
        if (panelHeight > 0) panel->setScaleY((top - safe.getMinY()) / panelHeight);
        pad->setPosition(rocket->getPositionX(), pad->getBoundingBox().size.height / 2 + xLift);

        _scene.addChild(panel, 0);
        _scene.addChild(rocket, rocketZ);
        _scene.addChild(pad, 0);
        colourPanel[j] = panel;
        bottomRocket[j] = rocket;
        rocketPad[j] = pad;
        colourPanels.push_back(panel);
        bottomRockets.push_back(rocket);
        rocketPads.push_back(pad);
        tintPad(j, laneColour[j]);
        panel->setVisible(false);
        panelTop = panel->getPositionY() + panel->getBoundingBox().size.height;
    }
}

void RoundLanes::waitForCountdown() {
    for (size_t j = 0; j < rocketPads.size(); ++j) {
        tintPad(j, -1);
        rocketPads[j]->setColor({225, 225, 225});
    }
    for (SkeletonAnimation* r : bottomRockets) {
        r->setPositionY(-2 * r->getBoundingBox().size.height);
    }
}

void RoundLanes::bringIn(size_t laneIndex, float moveTime) {
    rocketPad[laneIndex]->runAction(Sequence::create(
        DelayTime::create(0.4f), TintTo::create(0.2f, color3BForGameColour(laneColour[laneIndex])),
        CallFunc::create([this, laneIndex] { tintPad(laneIndex, laneColour[laneIndex]); })));
    bottomRocket[laneIndex]->runAction(MoveTo::create(moveTime, homePosition[laneIndex]));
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
