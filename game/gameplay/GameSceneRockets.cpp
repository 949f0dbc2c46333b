// Rockets and touch control: holding, dragging across panels to mix, launching, tapping away.
#include <utility>

#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSRocket.h"
#include "game/host/CrossPlat.h"
#include "game/ui/DragArea.h"

using namespace eng;

namespace {
float trailFactor(int ship) {
    static constexpr float kFactors[20] = {1.1f, 1.1f, 1.3f, 0.9f, 1.3f, 0.7f, 1.45f,
                                           1.3f, 1.5f, 1.3f, 1.3f, 0.7f, 1.5f, 1.1f,
                                           1.5f, 0.5f, 1.3f, 1.1f, 1.3f, 0.9f};
    return ship >= 0 && ship < 20 ? kFactors[ship] : 1.3f;
}

std::string trailFile(int ship, int colour) {
    std::string name = "rocket";
    if ((ship >= 7 && ship <= 12) || ship == 14) name += std::to_string(ship);
    if (ship == 1010) name += "10";
    return name + "Move" + getColourStringForInt(colour, true) + ".plist";
}
}  // namespace

void GameScene::initialRocketTouch(const Vec2& p) {
    lanes.heldRocket = nullptr;
    Size ref = playfield.referenceRocket->getBoundingBox().size;
    for (int i = 0; i < 3; ++i) {
        SkeletonAnimation* r = lanes.bottomRocket[static_cast<size_t>(i)];
        Vec2 at = r->getPosition();
        Rect area(at.x - 0.75f * ref.width, at.y - 0.25f * ref.height, 1.5f * ref.width,
                  1.5f * ref.height);
        if (area.containsPoint(p) && checkTuteTouch(i)) {
            lanes.heldRocket = r;
            r->setLocalZOrder(lanes.heldRocketZ);
            r->setAnimation(0, "touch", false);
        }
    }
}

void GameScene::heldRocketMove(const Vec2& p) {
    if (lanes.heldRocket) lanes.heldRocket->setPosition(p);
}

void GameScene::touchEnded(const Vec2& p) {
    const Vec2 nowhere(-1000, -1000);
    if (lanes.heldRocket && !playfield.dragging) {
        int i = lanes.laneIndexOfBottomRocket(lanes.heldRocket);
        if (i < 0) {
            rocketRelease();
            lanes.panelTouch(nowhere);
            return;
        }
        if (app->tutorialActive) _roundEnd->tutorialRocketTapped(i);
        lanes.colourPanel[static_cast<size_t>(i)]->setColor(Color3B::GREEN);
        rocketRelease();
        lanes.panelTouch(nowhere);
        return;
    }
    if (lanes.draggedToOtherColourPanel(p)) {
        rocketRelease();
    } else if (lanes.heldRocket) {
        lanes.resetAllBottomRockets();
        lanes.heldRocket = nullptr;
    }
    lanes.panelTouch(nowhere);
}

void GameScene::rocketRelease() {
    if (lanes.heldRocket) {
        SkeletonAnimation* held = lanes.heldRocket;
        launchRocket(held);
        lanes.resetToHome(held);
    }
    lanes.resetAllBottomRockets();
    lanes.heldRocket = nullptr;
}

void GameScene::launchRocket(SkeletonAnimation* held) {
    int i = -1;
    for (int k = 0; k < 3 && i < 0; ++k)
        if (lanes.colourPanel[static_cast<size_t>(k)]->getColor() == Color3B::GREEN) i = k;
    if (i < 0) return;
    const size_t j = static_cast<size_t>(i);
    int colour = mixGameColours(held->getTag(), lanes.bottomRocket[j]->getTag());
    if (!tutorialAcceptsLaunch(colour, i)) return;

    const Vec2 from = lanes.homePosition[j];
    auto* rocket =
        HSRocket::createWithData(app->getSkeletonData(setup.shipFile, "spine.atlas"), false);
    rocket->lane = i + 1;
    ++lanes.rocketsInLane[j];
    rocket->setScale(lanes.bottomRocket[0]->getScaleX(), lanes.bottomRocket[0]->getScaleY());
    rocket->setPosition(from);
    lanes.setRocketType(rocket, colour, "");
    rocket->update(0);
    addChild(rocket, 1);
    lanes.flyingRockets.push_back(rocket);
    playRocketLaunchSfx();
    rocket->setAnimation(0, "release", false);
    rocket->addAnimation(0, "idle", true, 0);

    const float W = playfield.visibleSize.width, H = playfield.visibleSize.height;
    float trailScale = W / 2048.0f * 1.2f / 1.1f * trailFactor(setup.shipIndex);
    auto addTrail = [&](const char* bone, int tag) {
        ParticleSystem* trail = ParticleSystem::create(trailFile(setup.shipIndex, colour));
        trail->setScale(trailScale);
        if (Bone* b = rocket->findBone(bone)) {
            trail->setPosition(rocket->convertToNodeSpace(rocket->convertBoneToWorldSpace(*b)));
        }
        trail->setPositionType(ParticleSystem::PositionType::RELATIVE);
        rocket->addChild(trail, -10, tag);
    };
    addTrail("particleBone", kTrailTag);
    if (setup.shipIndex == 11 || setup.shipIndex == 15 || setup.shipIndex == 19) {
        addTrail("particleBone2", kSecondTrailTag);
    }

    bool fast = setup.mode == GameMode::kMeteorMode || setup.mode == GameMode::kSeasonalMode;
    float height = rocket->getBoundingBox().size.height;
    rocket->runAction(Sequence::create(MoveBy::create(fast ? 0.1f : 0.2f, {0, height}),
                                       MoveTo::create(fast ? 2.0f : 10.0f, {from.x, H}),
                                       CallFunc::create([this, rocket] { removeRocket(rocket); })));

    addTapAway(rocket);
}

// A flying rocket tapped above the panels is taken away; the touch goes on to what lies below.
void GameScene::addTapAway(HSRocket* rocket) {
    ui::DragHandlers tapAway;
    tapAway.down = [this, rocket](const ui::DragPoint& p) {
        if (rocketsTakeTouches() && !app->tutorialActive && rocket->isVisible() &&
            p.location.y > lanes.panelTop && rocket->getBoundingBox().containsPoint(p.location)) {
            playRocketParticle(rocket);
            removeRocket(rocket);
            CrossPlat::setFirebaseUserProperty("TappedRocketDestroy", "YES");
        }
        return false;  // never claimed
    };
    ui::attachDragArea(rocket, std::move(tapAway));
}

void GameScene::playRocketLaunchSfx() {
    int n = randomInt(1, 3);
    app->playSfx((setup.mode == GameMode::kSeasonalMode ? "CNYlaunch" : "rocketLaunch") +
                 std::to_string(n));
}

void GameScene::removeRocket(HSRocket* rocket) {
    if (!rocket) return;
    lanes.forgetRocket(rocket);
    rocket->removeFromParent();
}
