// The free coin gift: its wait grows with each claim along a fixed ladder, counted on the
// monotonic clock.
#pragma once

#include <string>

class GameApp;

class FreeGift {
  public:
    explicit FreeGift(GameApp& app) : _app(app) {}

    int getWaitTimeFreeGift() const;
    // Whether the gift is ready; sets secondsToFreeGift either way.
    bool hasFreeGift();
    void claimFreeGift();
    void incrementWaitTimeFreeGift();
    // The time left as the game-over screen shows it ("5MIN", "2HR", localised).
    std::string getFreeGiftTimeString() const;

    int secondsToFreeGift = -1;  // -1 until hasFreeGift has run
    int lastGiftAmount = 0;      // the last claimed gift's coins; 0 when it was not claimed
    int lastGiftCredited = 0;    // what the wallet took of it

  private:
    GameApp& _app;
};
