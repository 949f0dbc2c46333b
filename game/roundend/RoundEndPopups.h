// The popups over the game-over screen: the free gift, the offer to double it, the doubled
// gift, the coins of the earn-coins video, and the question about reminders, and the hands of
// the guided flow that point at the free gift and then at the capsule button.
//
// At most one popup is open (the scene's popupPanel). Every path out of one ends in the
// game-over buttons coming back with touch on, in another popup, or in a video whose callback
// (or failure) carries on. A video reward is paid into the wallet wherever it lands; its popup
// opens only over the game-over screen with no other popup up.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/Layer.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
namespace ui {
class PopupFrame;
}
class GameOverScreen;
class GameScene;

class RoundEndPopups {
  public:
    // Button tags on the popups.
    static constexpr int kCloseTag = 1, kTickTag = 2, kVideoTag = 2, kNoTag = 3;
    // The popups, by what they show.
    enum class Kind { GiftClaimed, DoubleOffer, GiftDoubled, CoinsEarned, Alerts };

    RoundEndPopups(GameScene& scene, GameOverScreen& gameOverScreen)
        : _scene(scene), _gameOverScreen(gameOverScreen) {}
    // The free-gift strip was tapped: the gift is claimed through the app.
    void claimGift();
    // The app paid the gift; the counter follows and the gift-claimed popup opens.
    void claimedFreeGift(int amount);
    // The gift-claimed popup was closed: the alerts question after the first gift ever, the
    // double offer when a video is ready, else the buttons back.
    void closedFreeGift();
    void doubleFreeGiftPopup();
    // The gift-doubling video was watched: the gift is paid once more.
    void watchedVideoGift();
    // The earn-coins video was watched; amounts at or below zero pay nothing.
    void watchedVideoCoins(int amount);
    void alertsPopup();
    void yesToAlerts();
    void noToAlerts();
    // The guided flow's hand on the free-gift strip's icon (mirrored) and on the capsule
    // button.
    void tuteHandOnFreeGift(eng::Sprite* icon);
    void tuteHandOnGacha();
    void playCoinsAwardedSfx();

    // The popup on screen now, if it is one of these.
    bool isOpen(Kind kind) const;

  private:
    // Opens a popup of that kind on the panel frame, as the scene's popupPanel.
    ui::PopupFrame open(Kind kind, const std::string& panelFrame);
    // Lowers the finished popup where it would cover the game-over screen's coin counter.
    void keepCoinRowInSight(ui::PopupFrame& popup);
    // The coin and the amount under a popup's picture.
    void addAmountRow(ui::PopupFrame& popup, const std::string& amount);
    // The popup's tick, hanging at x.
    void addTick(ui::PopupFrame& popup, float x, int tag = kTickTag);
    // The wallet took `credited` coins over the game-over screen: the counter and the
    // capsule exclamation follow. False when the round is not on its game-over screen (its
    // coins are not counted yet, so the counter stays).
    bool showCredited(int credited);
    // True when a reward's popup may open now.
    bool mayOpenRewardPopup() const;
    // The popup's back-key action (null: the back key has none).
    void setBackAction(eng::Node* panel, bool hasAction);
    // What a button of the open popup does, and what the back key does in its place.
    void pressed(Kind kind, eng::Node* button, int tag);
    void backKey(Kind kind, eng::Node* panel);
    // The open popup's answer to the back key: its back action when it has one, else the
    // screen below decides.
    ui::BackAnswer layerBack();
    // The panel goes after `delay`, running `then` just before it does.
    void closePanel(eng::Node* panel, float delay, void (RoundEndPopups::*then)());
    void afterAlerts();
    void showButtonsWithTouch();

    GameScene& _scene;
    GameOverScreen& _gameOverScreen;  // the screen the popups stand over
    Kind _kind = Kind::GiftClaimed;
    eng::RefPtr<ui::Layer> _layer;  // the open popup's, on the stack while it is open
};
