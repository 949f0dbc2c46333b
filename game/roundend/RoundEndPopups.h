// The popups over the game-over screen: the free gift, the offer to double it, the doubled
// gift, the coins of the earn-coins video, and the question about reminders, and the hands of
// the guided flow. Until they are built, each step pays what it pays without a popup and hands
// the screen back at once: the buttons come back and take taps again.
#pragma once

namespace eng {
class Sprite;
}
class GameScene;

class RoundEndPopups {
  public:
    explicit RoundEndPopups(GameScene& scene) : _scene(scene) {}
    // The free-gift strip was tapped: the gift is claimed through the app.
    void claimGift();
    // The app paid the gift; the on-screen counter follows.
    void claimedFreeGift(int amount);
    // The gift-doubling video was watched: the gift is paid once more.
    void watchedVideoGift();
    // The earn-coins video was watched; amounts at or below zero pay nothing.
    void watchedVideoCoins(int amount);
    // Points the player at the free-gift strip's icon (for now the icon pulses).
    void tuteHandOnFreeGift(eng::Sprite* icon);
    // Takes the pointing hand away.
    void removeTempTuteHand();

  private:
    // Coins were paid over the game-over screen: the counter, the exclamation, and the
    // buttons back.
    void paidOverScreen(int amount);

    GameScene& _scene;
};
