#include "game/gameplay/RoundPlayfield.h"

#include <utility>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSRocket.h"
#include "game/host/CrossPlat.h"
#include "game/ui/DragArea.h"

using namespace eng;

bool RoundPlayfield::rocketsTakeTouches() const {
    return _scene.roundLayer->isArmed() && _scene.roundLayer->isOnTop();
}

void RoundPlayfield::addTouchArea() {
    ui::DragHandlers drag;
    drag.down = [this](const ui::DragPoint& p) {
        dragging = false;
        if (!rocketsTakeTouches()) return false;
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
        if (rocketsTakeTouches() && !_scene.app->tutorialActive && rocket->isVisible() &&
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
