// The popups over the game-over screen: the free gift, the offer to double it, the doubled
// gift, the coins of the earn-coins video, and the question about reminders. Until they are
// built, a watched video pays its coins without a popup.
#pragma once

class GameScene;

class RoundEndPopups {
  public:
    explicit RoundEndPopups(GameScene& scene) : _scene(scene) {}
    // The gift-doubling video was watched: the gift is paid once more.
    void watchedVideoGift();
    // The earn-coins video was watched; amounts at or below zero pay nothing.
    void watchedVideoCoins(int amount);

  private:
    GameScene& _scene;
};
