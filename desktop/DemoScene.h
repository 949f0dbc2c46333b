// The scene the executable shows until the game's scenes exist: one of every node kind the
// engine has (colour layers, sprites with every transform, bitmap-font and TTF labels, a
// skeleton, additive and normal particles, a render texture), moving through actions.
// Nodes whose content files are missing are left out with a log line.
#pragma once

#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

namespace eng::desktop {

class DemoScene : public Scene {
  public:
    static DemoScene* create();
    bool init() override;

  private:
    void addSprites(const Size& win);
    void addLabels(const Size& win);
    void addParticles(const Size& win);
    void addSkeleton(const Size& win);
    void addRenderTexture(const Size& win);
};

class DemoApplication : public Application {
  public:
    bool applicationDidFinishLaunching() override;
};

}  // namespace eng::desktop
