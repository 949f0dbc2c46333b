// The popups over the game-over screen, played by taps and keys on a real round end: what the
// wallet holds, which popup follows, and that the screen's buttons come back and take taps.
#include <gtest/gtest.h>

#include <string>

#include "desktop/host/DesktopVideos.h"
#include "engine/scene/LayerColor.h"
#include "game/app/GameConfig.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "game/host/HostCallbacks.h"
#include "game/ui/FittedText.h"
#include "tests/game/roundend/RoundEndFixture.h"

using namespace eng;

namespace {

using Kind = RoundEndPopups::Kind;
using GO = GameOverScreen;

class RoundEndPopupsTest : public RoundEndTest {
  protected:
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
        ASSERT_TRUE(scene()->roundEndPopups.isOpen(Kind::GiftClaimed));
    }
    bool buttonsBack() const {
        const GameScene* s = scene();
        return s->gameoverTouchEnabled && !s->popupPanel &&
               std::abs(s->playButton->getPositionY() - s->buttonsShownY) < 0.5f;
    }
    // Taps the popup's button twice in quick succession, as an impatient player does.
    void doubleTap(int tag) {
        Node* panel = scene()->popupPanel;
        ASSERT_NE(panel, nullptr);
        Node* button = nullptr;
        ui::ButtonSet::forEachButtonSet(panel, [&](ui::ButtonSet& set) {
            if (!button) button = set.buttonWithTag(tag);
        });
        ASSERT_NE(button, nullptr);
        const Vec2 at = centreOf(button);
        driver.tap(at);
        driver.step();
        driver.tap(at);
    }
};

TEST_F(RoundEndPopupsTest, EveryPathThroughTheGiftPopupsPaysOnceAndBringsTheButtonsBack) {
    enum class Close { Tick, BackKey };
    enum class Offer { Watch, Close, BackKey };
    struct Case {
        const char* name;
        bool firstGift;
        Videos videos;
        Close close;
        Offer offer;  // what the player does with the double offer, when it opens
        const char* lang;
        int wallet;                // after everything
        bool alerts, doubleOffer;  // which popup followed the gift
    } cases[] = {
        {"first gift, tick", true, Videos::Available, Close::Tick, Offer::Watch, "en", 4000, true,
         false},
        {"first gift, back key refused, ru", true, Videos::Available, Close::BackKey, Offer::Watch,
         "ru", 4000, true, false},
        {"later gift, video watched", false, Videos::Available, Close::Tick, Offer::Watch, "en",
         4000, false, true},
        {"later gift, back key, video watched, ja", false, Videos::Available, Close::BackKey,
         Offer::Watch, "ja", 4000, false, true},
        {"later gift, video fails", false, Videos::Failing, Close::Tick, Offer::Watch, "en", 2000,
         false, true},
        {"later gift, offer closed", false, Videos::Available, Close::Tick, Offer::Close, "ru",
         2000, false, true},
        {"later gift, offer backed out of", false, Videos::Available, Close::Tick, Offer::BackKey,
         "en", 2000, false, true},
        {"later gift, no video ready", false, Videos::None, Close::Tick, Offer::Watch, "en", 2000,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.videos, c.lang);
        resetSave();
        app.store->setBoolForKey(SaveKeys::kNotifications, false);
        reachGameOverWithGift(c.firstGift);
        GameScene* s = scene();
        claimTheGift();
        EXPECT_EQ(app.getCoinTotal(),
                  c.firstGift ? GameConfig::kFirstGiftCoins : GameConfig::kLaterGiftCoins);
        EXPECT_FALSE(labelsWith(std::to_string(app.getCoinTotal())).empty());

        if (c.close == Close::Tick) {
            doubleTap(RoundEndPopups::kTickTag);
        } else {
            driver.key(KeyCode::BACK);
            driver.key(KeyCode::BACK);
            if (c.firstGift) {
                // The guided flow takes no back key: only the tick goes on.
                driver.advance(0.4f);
                ASSERT_TRUE(s->roundEndPopups.isOpen(Kind::GiftClaimed));
                doubleTap(RoundEndPopups::kTickTag);
            }
        }
        driver.advance(0.4f);
        EXPECT_EQ(s->roundEndPopups.isOpen(Kind::Alerts), c.alerts);
        EXPECT_EQ(s->roundEndPopups.isOpen(Kind::DoubleOffer), c.doubleOffer);

        if (c.alerts) {
            // The question's lines are smaller in Russian, where it runs longer.
            Label* question = labelsWith(CrossPlat::getLocalisedString("GET_ALERTS")).at(0);
            const float lineHeight = (std::string(c.lang) == "ru" ? 0.12f : 0.185f) *
                                     s->popupPanel->getContentSize().height;
            Label* oneLine = ui::fittedLabel(app, "PH", lineHeight);
            EXPECT_NEAR(question->getScale(), oneLine->getScale(), 0.01f * oneLine->getScale());
            ASSERT_EQ(app.guideStage, 2);
            doubleTap(RoundEndPopups::kTickTag);
            driver.advance(0.55f);
            EXPECT_TRUE(app.notifsOn());
            EXPECT_TRUE(buttonsBack());
            EXPECT_EQ(s->tuteHandOverlay, nullptr);
            driver.advance(0.3f);
            ASSERT_NE(s->tuteHandOverlay, nullptr) << "the hand moves to the capsule button";
            Node* hand = s->tuteHandOverlay->getChildByName("guideHand");
            ASSERT_NE(hand, nullptr);
            EXPECT_NEAR(hand->getPositionX(), s->gachaButton->getPositionX(), 1.0f);
        }
        if (c.doubleOffer) {
            if (c.offer == Offer::Watch) {
                doubleTap(RoundEndPopups::kVideoTag);
                driver.advance(desktop::DesktopVideos::kCountdownSeconds + 1.5f);
                if (c.videos == Videos::Available) {
                    ASSERT_TRUE(s->roundEndPopups.isOpen(Kind::GiftDoubled));
                    EXPECT_FALSE(labelsWith("4000").empty());
                    HostCallbacks::rewardGift();  // the host reports the same video again
                    driver.advance(0.5f);
                    doubleTap(RoundEndPopups::kTickTag);
                }
            } else if (c.offer == Offer::Close) {
                doubleTap(RoundEndPopups::kCloseTag);
            } else {
                driver.key(KeyCode::BACK);
            }
            driver.advance(0.6f);
        }
        driver.advance(0.3f);
        EXPECT_EQ(app.getCoinTotal(), c.wallet);
        EXPECT_TRUE(buttonsBack());
        // The screen takes taps again.
        ASSERT_TRUE(tapTag(c.firstGift ? GO::kCapsuleTag : GO::kPlayTag));
        driver.advance(0.5f);
        EXPECT_NE(scene(), s);
        if (c.firstGift) {
            EXPECT_EQ(app.guideStage, 3);
        }
        EXPECT_EQ(app.getCoinTotal(), c.wallet);
    }
}

// The earn-coins popup, and rewards that arrive when their popup cannot open: each is paid
// once into the wallet, wherever the player is by then.
TEST_F(RoundEndPopupsTest, RewardsLandingElsewhereArePaidOnceWithoutAPopup) {
    enum class Where { OverAnotherPopup, NextRound, Title };
    for (Where where : {Where::OverAnotherPopup, Where::NextRound, Where::Title}) {
        SCOPED_TRACE(static_cast<int>(where));
        start(Videos::None);
        resetSave();
        giftJustClaimed();
        app.store->setIntegerForKey(SaveKeys::kRoundsAll, 2);
        reachGameOver(100, 20);
        GameScene* s = scene();
        app.lastGiftAmount = 2000;
        if (where == Where::OverAnotherPopup) {
            CrossPlat::showRVCoins();
            HostCallbacks::rewardCoins(300);
            driver.advance(1.0f);
            ASSERT_TRUE(s->roundEndPopups.isOpen(Kind::CoinsEarned));
        } else if (where == Where::NextRound) {
            // The round is replaced while the reward is on its way.
            CrossPlat::showRVCoins();
            HostCallbacks::rewardCoins(300);
            s->resetScene(0);
            driver.advance(0.2f);
            ASSERT_NE(scene(), s);
        } else {
            ASSERT_TRUE(tapTag(GO::kBackTag));
            driver.advance(1.0f);
            ASSERT_EQ(SceneFlow::runningScene(SceneTags::kGame), nullptr);
            CrossPlat::showRVCoins();
            HostCallbacks::rewardCoins(300);
        }
        HostCallbacks::rewardCoins(300);
        driver.advance(1.0f);
        // A doubling video that pays out with another popup up, or after the screen has gone.
        CrossPlat::showRVGift();
        HostCallbacks::rewardGift();
        HostCallbacks::rewardGift();
        driver.advance(1.0f);
        EXPECT_EQ(app.getCoinTotal(), 20 + 300 + 2000);
        if (where == Where::OverAnotherPopup) {
            EXPECT_TRUE(s->roundEndPopups.isOpen(Kind::CoinsEarned));
            EXPECT_EQ(s->roundCoins, 20 + 300 + 2000);
            ASSERT_TRUE(tapPopupTag(RoundEndPopups::kTickTag));
            driver.advance(0.5f);
            EXPECT_TRUE(buttonsBack());
            // Its back key has no popup action: touch is on, so it leaves for the title.
            driver.key(KeyCode::BACK);
            driver.advance(1.0f);
            EXPECT_EQ(SceneFlow::runningScene(SceneTags::kGame), nullptr);
        } else if (where == Where::NextRound) {
            EXPECT_EQ(scene()->roundCoins, 0);
        }
        EXPECT_EQ(app.getCoinTotal(), 20 + 300 + 2000);
    }
}

}  // namespace
