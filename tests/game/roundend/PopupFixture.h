// The popups over the game-over screen reached as a player reaches them: a real round lost with
// the free gift ready (or the earn-coins strip shown), the strip tapped, the popups' own buttons.
#pragma once

#include <cmath>
#include <string>

#include "desktop/host/DesktopVideos.h"
#include "tests/game/roundend/RoundEndFixture.h"

class PopupTest : public RoundEndTest {
  public:
    using Kind = RoundEndPopups::Kind;
    using GO = GameOverScreen;

  protected:
    using RoundEndTest::RoundEndTest;

    // A round lost with the free gift ready: the first one ever, or a later one.
    void reachGameOverWithGift(bool first) {
        app.store->setIntegerForKey(SaveKeys::kGiftClaims, first ? 0 : 3);
        app.store->setStringForKey(SaveKeys::kGiftLastClaim, "n");
        reachGameOver();
    }
    // The gift strip tapped and its popup fully shown.
    void claimTheGift() {
        ASSERT_TRUE(tapTag(GO::kGiftStripTag));
        driver.advance(0.6f);
        ASSERT_TRUE(RoundEndScreens::of(*scene()).roundEndPopups.isOpen(Kind::GiftClaimed));
    }
    bool buttonsBack() const {
        const GameScene* s = scene();
        return s->gameoverTouchEnabled() && !s->ending.popupPanel &&
               std::abs(RoundEndScreens::of(*s).gameOverScreen.playButton->getPositionY() -
                        RoundEndScreens::of(*s).gameOverScreen.buttonsShownY) < 0.5f;
    }
    // Taps the popup's button twice in quick succession, as an impatient player does.
    void doubleTap(int tag) {
        eng::Node* panel = scene()->ending.popupPanel;
        ASSERT_NE(panel, nullptr);
        eng::Node* button = nullptr;
        ui::ButtonSet::forEachButtonSet(panel, [&](ui::ButtonSet& set) {
            if (!button) button = set.buttonWithTag(tag);
        });
        ASSERT_NE(button, nullptr);
        const eng::Vec2 at = centreOf(button);
        driver.tap(at);
        driver.step();
        driver.tap(at);
    }
    // A game-over screen with the popup of that kind fully shown.
    void openPopup(Kind kind, const std::string& lang = "en") {
        start(Videos::Available, lang);
        resetSave();
        app.store->setBoolForKey(SaveKeys::kNotifications, false);
        if (kind == Kind::CoinsEarned) {
            giftJustClaimed();
            app.store->setIntegerForKey(SaveKeys::kRoundsAll, 2);
            reachGameOver();
            ASSERT_TRUE(tapTag(GO::kCoinsStripTag));
            driver.advance(desktop::DesktopVideos::kCountdownSeconds + 1.5f);
        } else {
            reachGameOverWithGift(kind == Kind::Alerts);
            claimTheGift();
            if (kind != Kind::GiftClaimed) {
                ASSERT_TRUE(tapPopupTag(RoundEndPopups::kTickTag));
                driver.advance(0.6f);
            }
            if (kind == Kind::GiftDoubled) {
                ASSERT_TRUE(tapPopupTag(RoundEndPopups::kVideoTag));
                driver.advance(desktop::DesktopVideos::kCountdownSeconds + 1.5f);
            }
        }
        ASSERT_TRUE(RoundEndScreens::of(*scene()).roundEndPopups.isOpen(kind));
    }
    // Goes on through whatever popups follow by their ticks (the double offer by its close
    // button) until the screen's buttons are back.
    void finishPopups() {
        for (int i = 0; i < 6 && scene()->ending.popupPanel; ++i) {
            const bool offer =
                RoundEndScreens::of(*scene()).roundEndPopups.isOpen(Kind::DoubleOffer);
            ASSERT_TRUE(tapPopupTag(offer ? RoundEndPopups::kCloseTag : RoundEndPopups::kTickTag));
            driver.advance(0.8f);
        }
        driver.advance(0.5f);
        EXPECT_TRUE(buttonsBack());
    }
};
