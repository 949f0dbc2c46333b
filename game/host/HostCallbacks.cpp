#include "game/host/HostCallbacks.h"

#include <functional>
#include <vector>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserStore.h"
#include "game/app/GameApp.h"
#include "game/app/SaveKeys.h"
#include "game/gameplay/GameScene.h"

using namespace eng;

namespace {
constexpr int kNoReminder = 999999999;

Node* deferralNode(Scene* scene) {
    Node* n = scene->getChildByTag(HostCallbacks::kDeferralNodeTag);
    if (!n) {
        n = Node::create();
        scene->addChild(n, 0, HostCallbacks::kDeferralNodeTag);
    }
    return n;
}

// Runs the steps on the running scene: 0.5 s, then each step with 0.1 s between them.
void defer(std::vector<std::function<void()>> steps) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    std::vector<FiniteTimeAction*> actions{DelayTime::create(HostCallbacks::kDeferral)};
    for (size_t i = 0; i < steps.size(); ++i) {
        if (i > 0) actions.push_back(DelayTime::create(HostCallbacks::kStepGap));
        actions.push_back(CallFunc::create(std::move(steps[i])));
    }
    deferralNode(scene)->runAction(Sequence::createWithVector(actions));
}
}  // namespace

namespace HostCallbacks {

void quit() {
    Director::getInstance()->end();
}

int checkNotifs() {
    GameApp* app = GameApp::getInstance();
    if (!app || !app->store) return kNoReminder;
    if (!app->store->getBoolForKey(SaveKeys::kNotifications, false)) return kNoReminder;
    app->hasFreeGift();
    return app->secondsToFreeGift > 60 ? app->secondsToFreeGift : kNoReminder;
}

void addHourglass() {
    defer({[] {
        if (GameApp* app = GameApp::getInstance()) app->addHourglass();
    }});
}

void removeHourglass() {
    defer({[] {
        if (GameApp* app = GameApp::getInstance()) app->removeHourglass();
    }});
}

void signInSucceeded() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || scene->getTag() != GameApp::kGameSceneTag) return;
    defer({[] {
        Scene* running = Director::getInstance()->getRunningScene();
        if (auto* game = dynamic_cast<GameScene*>(running)) game->lateCheckRank();
    }});
}

namespace {
GameScene* runningGameScene() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || scene->getTag() != GameApp::kGameSceneTag) return nullptr;
    return dynamic_cast<GameScene*>(scene);
}

// Removes the hourglass, then 0.1 s later gives the running game scene its reward.
void deferReward(std::function<void(GameScene&)> reward) {
    if (!runningGameScene()) return;
    defer({[] {
               if (GameApp* app = GameApp::getInstance()) app->removeHourglass();
           },
           [reward = std::move(reward)] {
               if (GameScene* game = runningGameScene()) reward(*game);
           }});
}
}  // namespace

void videoFailed() {
    if (GameScene* game = runningGameScene()) game->videoDidntPlay();
}

void rewardExtraLife() {
    deferReward([](GameScene& game) { game.watchedVideoExtraLife(); });
}

void rewardGift() {
    deferReward([](GameScene& game) { game.watchedVideoGift(); });
}

void rewardCoins(int amount) {
    deferReward([amount](GameScene& game) { game.watchedVideoCoins(amount); });
}

}  // namespace HostCallbacks
