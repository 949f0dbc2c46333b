// The first scene of the app: the splash picture over the whole window while the common
// skeletons are parsed, then the title.
#pragma once

#include "engine/base/Geometry.h"
#include "game/flow/SceneBase.h"
#include "game/flow/SceneTags.h"

class GameApp;

class SplashScene : public SceneBase {
  public:
    static constexpr int kSceneTag = SceneTags::kSplash;
    // Seconds from the set-up to the preload and to the hand-over.
    static constexpr float kLoadingAt = 0.5f;
    static constexpr float kChangeSceneAt = 1.5f;

    static eng::Scene* createScene();
    static SplashScene* create();
    bool init() override;

    void loading(float);
    void changeScene(float);

    eng::Size visibleSize;
    GameApp* app = nullptr;
};
