// The hourglass overlay: a dimmed layer with a spinning hourglass over the running title or
// game scene that takes every touch while the game waits for the host (a rewarded video).
#pragma once

class GameApp;

class Hourglass {
  public:
    // The overlay's tag on the running scene.
    static constexpr int kTag = 33972;

    explicit Hourglass(GameApp& app) : _app(app) {}

    void addHourglass();
    void removeHourglass();
    bool hasHourglass() const;

  private:
    GameApp& _app;
};
