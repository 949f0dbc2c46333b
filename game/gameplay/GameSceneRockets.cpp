// Rockets: the release and the launch with its trails and sound, and taking a rocket away.
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/gameplay/GameColours.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/HSRocket.h"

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
    if (!_roundEnd->tutorialAcceptsLaunch(colour, i)) return;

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

    playfield.addTapAway(rocket);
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
