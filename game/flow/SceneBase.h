// The base of every scene of the game: the events the application object and the host's
// callbacks pass to the running scene, as virtual hooks that do nothing unless a scene cares.
// GameApp and the host callbacks talk to scenes only through these hooks (and SceneFlow), so
// they never include or cast to a concrete scene.
#pragma once

#include "engine/scene/Scene.h"

class SceneBase : public eng::Scene {
  public:
    // ---- The application ------------------------------------------------------------------
    // The app went to the background (the frame loop has stopped) or came back.
    virtual void onEnterBackground() {}
    virtual void onEnterForeground() {}
    // The free gift was paid into the wallet; amount is what was paid.
    virtual void onGiftClaimed(int /*amount*/) {}
    // A sound or notification setting changed.
    virtual void onSettingsChanged() {}

    // ---- The host's callbacks -------------------------------------------------------------
    // The player signed in to the games service: a good moment to fetch the rank again.
    virtual void onSignedIn() {}
    // A rewarded video did not play; the hourglass goes with a later callback.
    virtual void onVideoFailed() {}
    // A rewarded video was watched (the hourglass has just gone).
    virtual void onRewardExtraLife() {}
    virtual void onRewardGift() {}
    virtual void onRewardCoins(int /*amount*/) {}
};
