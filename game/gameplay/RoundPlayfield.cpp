#include "game/gameplay/RoundPlayfield.h"

#include <utility>

#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSRocket.h"
#include "game/host/CrossPlat.h"
#include "game/ui/DragArea.h"
#include "game/ui/GameSprites.h"
#include "game/ui/Layout.h"

using namespace eng;

void RoundPlayfield::buildScreenBackdrop() {
    visibleSize = Director::getInstance()->getVisibleSize();
    // The white ground reaches past the screen edges by as far as the screen shakes, so a
    // shaking screen never shows what lies beyond it.
    const float reach = GameScene::kShakeFraction * visibleSize.width;
    screenBackdrop = LayerColor::create(Color4B::WHITE, visibleSize.width + 2 * reach,
                                        visibleSize.height + 2 * reach);
    screenBackdrop->setPosition(-reach, -reach);
    _scene.addChild(screenBackdrop, -4000);
}

void RoundPlayfield::buildReferenceRocket() {
    referenceRocket = _scene.app->createSkeleton("defaultRocket.json");
    referenceRocket->setToSetupPose();
    referenceRocket->setSkin("yellow");
    referenceRocket->update(0);
    referenceRocket->scaleToWidth(visibleSize.width *
                                  ui::ByAspect(0.15f).iPad(0.12f).pick(*_scene.app));
    referenceRocket->setVisible(false);
    _scene.addChild(referenceRocket, -10000);
    _scene.setup.rocketScale = referenceRocket->getScaleX();
}

void RoundPlayfield::buildRainbowAndBarriers() {
    const float W = visibleSize.width;
    rainbow = _scene.app->createSkeleton("rainbow.json");
    rainbow->update(0);
    rainbow->scaleToWidth(W);
    rainbow->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
    SkeletonAnimation* lane0 = _scene.lanes.bottomRocket[0];
    float rocketFactor = _scene.setup.shipFile == "xmasRocket.json" ? 0.8f : 0.9f;
    rainbow->setPosition(
        0.5f * W, lane0->getPositionY() + lane0->getBoundingBox().size.height * rocketFactor);
    rainbowHeight = rainbow->getBoundingBox().size.height;
    failLineSides = rainbow->getPositionY() + rainbowHeight * 0.935f;
    failLineMiddle = rainbow->getPositionY() + rainbowHeight * 1.035f;
    rainbow->setAnimation(0, "entry", false);
    _scene.addChild(rainbow, -10);

    bottomBackdrop =
        LayerColor::create(Color4B::WHITE, W, rainbow->getPositionY() + rainbowHeight / 2);
    _scene.addChild(bottomBackdrop, -3998);

    auto barrier = [&](const char* file, float heightFactor) {
        ParticleSystem* p = ParticleSystem::create(file);
        p->setPosition(0.5f * W, rainbow->getPositionY() + heightFactor * rainbowHeight);
        float spread = 2 * p->getPosVar().x;
        if (spread > 0) p->setScale(0.5f * W / spread);
        p->stopSystem();
        _scene.addChild(p, -11);
        return p;
    };
    failBarrierTop = barrier("failBarrierTop.plist", 0.95f);
    failBarrierBottom = barrier("failBarrierBottom.plist", 0.15f);
}

void RoundPlayfield::buildBackground() {
    const RoundSetup& setup = _scene.setup;
    const float W = visibleSize.width, H = visibleSize.height;
    const char* frame = setup.mode == GameMode::kMeteorMode     ? "bgMeteor.png"
                        : setup.mode == GameMode::kSeasonalMode ? "bgLantern.png"
                                                                : "bgAsteroid.png";
    const float columnX[5] = {0.15f, 0.5f, 0.85f, 0.33f, 0.66f};
    const float n = setup.mode == GameMode::kMeteorMode ? 0.8f : 1.0f;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            Sprite* s = makeGameSprite(frame);
            float width =
                W * randomReal(n * setup.smallAsteroidFraction, n * setup.largeAsteroidFraction);
            width *= ui::ByAspect(1.0f).iPad(0.8f).pick(*_scene.app);
            s->scaleToWidth(width);
            float y = static_cast<float>(r) * 0.275f * H + (c >= 3 ? 0.15f * H : 0) +
                      randomReal(0, 0.9f) * s->getBoundingBox().size.height;
            s->setPosition(columnX[c] * W, y);
            s->setOpacity(100);
            if (setup.mode == GameMode::kClassicMode) {
                s->setRotation(randomReal(0, 360));
                s->runAction(RepeatForever::create(RotateBy::create(25, 360)));
            } else if (setup.mode == GameMode::kSeasonalMode) {
                s->setAnchorPoint({0.5f, 0.75f});
                s->runAction(RepeatForever::create(Sequence::create(
                    RotateTo::create(0.6666667f, 15), RotateTo::create(1.3333334f, -15),
                    RotateTo::create(0.6666667f, 0))));
            }
            _scene.addChild(s, -3999);
            bgAsteroids.push_back(s);
        }
    }
    _scene.schedule(&GameScene::bgasteroidUpdate, 0);
}

void RoundPlayfield::addTouchArea() {
    ui::DragHandlers drag;
    drag.down = [this](const ui::DragPoint& p) {
        dragging = false;
        if (!_scene.rocketsTakeTouches()) return false;
        // One finger at a time: a second touch while a rocket is held would take it over.
        if (_scene.lanes.heldRocket) return false;
        initialRocketTouch(p.location);
        touchDownTime = static_cast<int64_t>(Director::getInstance()->getTotalTime() * 1000);
        return true;
    };
    drag.moved = [this](const ui::DragPoint& p) {
        if (!dragging) {
            Vec2 d = p.location - p.start;
            if (d.dot(d) < dragThreshold) return;
        }
        if (_scene.roundEnd().tutorialBlocksDrag()) return;
        if (_scene.getBoundingBox().containsPoint(p.location)) {
            dragging = true;
            _scene.lanes.panelTouch(p.location);
            heldRocketMove(p.location);
        }
    };
    drag.up = [this](const ui::DragPoint& p) { touchEnded(p.location); };
    ui::attachDragArea(&_scene, std::move(drag));
}

void RoundPlayfield::initialRocketTouch(const Vec2& p) {
    RoundLanes& lanes = _scene.lanes;
    lanes.heldRocket = nullptr;
    Size ref = referenceRocket->getBoundingBox().size;
    for (int i = 0; i < 3; ++i) {
        SkeletonAnimation* r = lanes.bottomRocket[static_cast<size_t>(i)];
        Vec2 at = r->getPosition();
        Rect area(at.x - 0.75f * ref.width, at.y - 0.25f * ref.height, 1.5f * ref.width,
                  1.5f * ref.height);
        if (area.containsPoint(p) && _scene.roundEnd().checkTuteTouch(i)) {
            lanes.heldRocket = r;
            r->setLocalZOrder(lanes.heldRocketZ);
            r->setAnimation(0, "touch", false);
        }
    }
}

void RoundPlayfield::heldRocketMove(const Vec2& p) {
    if (_scene.lanes.heldRocket) _scene.lanes.heldRocket->setPosition(p);
}

void RoundPlayfield::touchEnded(const Vec2& p) {
    RoundLanes& lanes = _scene.lanes;
    const Vec2 nowhere(-1000, -1000);
    if (lanes.heldRocket && !dragging) {
        int i = lanes.laneIndexOfBottomRocket(lanes.heldRocket);
        if (i < 0) {
            _scene.rocketRelease();
            lanes.panelTouch(nowhere);
            return;
        }
        if (_scene.app->tutorialActive) _scene.roundEnd().tutorialRocketTapped(i);
        lanes.colourPanel[static_cast<size_t>(i)]->setColor(Color3B::GREEN);
        _scene.rocketRelease();
        lanes.panelTouch(nowhere);
        return;
    }
    if (lanes.draggedToOtherColourPanel(p)) {
        _scene.rocketRelease();
    } else if (lanes.heldRocket) {
        lanes.resetAllBottomRockets();
        lanes.heldRocket = nullptr;
    }
    lanes.panelTouch(nowhere);
}

void RoundPlayfield::addTapAway(HSRocket* rocket) {
    ui::DragHandlers tapAway;
    tapAway.down = [this, rocket](const ui::DragPoint& p) {
        if (_scene.rocketsTakeTouches() && !_scene.app->tutorialActive && rocket->isVisible() &&
            p.location.y > _scene.lanes.panelTop &&
            rocket->getBoundingBox().containsPoint(p.location)) {
            _scene.playRocketParticle(rocket);
            _scene.removeRocket(rocket);
            CrossPlat::setFirebaseUserProperty("TappedRocketDestroy", "YES");
        }
        return false;  // never claimed
    };
    ui::attachDragArea(rocket, std::move(tapAway));
}

void RoundPlayfield::bgasteroidUpdate() {
    const float H = visibleSize.height;
    const float step = H * (_scene.setup.mode == GameMode::kMeteorMode ? 0.001f : 0.0003f);
    for (Sprite* s : bgAsteroids) {
        s->setPositionY(s->getPositionY() - step);
        if (s->getPositionY() < -0.05f * H) {
            s->setPositionY(H + s->getBoundingBox().size.height);
        }
    }
}
