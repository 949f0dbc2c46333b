// The popups over the game-over screen, played by taps and keys on a real round end: what the
// wallet holds, which popup follows, and that the screen's buttons come back and take taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/host/DesktopVideos.h"
#include "engine/scene/LayerColor.h"
#include "game/app/GameConfig.h"
#include "game/app/HostCallbacks.h"
#include "game/flow/SceneFlow.h"
#include "game/host/CrossPlat.h"
#include "game/roundend/RoundEndScreens.h"
#include "game/ui/FittedText.h"
#include "tests/game/roundend/PopupFixture.h"

using namespace eng;

namespace {

using Kind = PopupTest::Kind;
using GO = GameOverScreen;

class RoundEndPopupsTest : public PopupTest {};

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
                ASSERT_TRUE(RoundEndScreens::of(*s).roundEndPopups.isOpen(Kind::GiftClaimed));
                doubleTap(RoundEndPopups::kTickTag);
            }
        }
        driver.advance(0.4f);
        EXPECT_EQ(RoundEndScreens::of(*s).roundEndPopups.isOpen(Kind::Alerts), c.alerts);
        EXPECT_EQ(RoundEndScreens::of(*s).roundEndPopups.isOpen(Kind::DoubleOffer), c.doubleOffer);

        if (c.alerts) {
            // The question's lines are smaller in Russian, where it runs longer; they shrink
            // no more than keeps them clear of the buttons reaching into the panel.
            Label* question = labelsWith(CrossPlat::getLocalisedString("GET_ALERTS")).at(0);
            const float lineHeight = (std::string(c.lang) == "ru" ? 0.12f : 0.185f) *
                                     s->ending.popupPanel->getContentSize().height;
            Label* oneLine = ui::fittedLabel(app, "PH", lineHeight);
            EXPECT_LE(question->getScale(), 1.01f * oneLine->getScale());
            EXPECT_GE(question->getScale(), 0.9f * oneLine->getScale());
            const Rect text = ui::worldBox(question);
            for (int tag : {RoundEndPopups::kTickTag, RoundEndPopups::kNoTag}) {
                const Node* button = s->ending.popupPanel->getChildByTag(tag);
                ASSERT_NE(button, nullptr) << tag;
                EXPECT_GT(text.getMinY(), ui::worldBox(button).getMaxY()) << tag;
            }
            ASSERT_EQ(app.guideStage, 2);
            doubleTap(RoundEndPopups::kTickTag);
            driver.advance(0.55f);
            EXPECT_TRUE(app.notifsOn());
            EXPECT_TRUE(buttonsBack());
            EXPECT_EQ(RoundEndScreens::of(*s).tutorialScreen.tuteHandOverlay, nullptr);
            driver.advance(0.3f);
            ASSERT_NE(RoundEndScreens::of(*s).tutorialScreen.tuteHandOverlay, nullptr)
                << "the hand moves to the capsule button";
            Node* hand =
                RoundEndScreens::of(*s).tutorialScreen.tuteHandOverlay->getChildByName("guideHand");
            ASSERT_NE(hand, nullptr);
            EXPECT_NEAR(hand->getPositionX(),
                        RoundEndScreens::of(*s).gameOverScreen.gachaButton->getPositionX(), 1.0f);
        }
        if (c.doubleOffer) {
            if (c.offer == Offer::Watch) {
                doubleTap(RoundEndPopups::kVideoTag);
                driver.advance(desktop::DesktopVideos::kCountdownSeconds + 1.5f);
                if (c.videos == Videos::Available) {
                    ASSERT_TRUE(RoundEndScreens::of(*s).roundEndPopups.isOpen(Kind::GiftDoubled));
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
        app.gift.lastGiftAmount = 2000;
        if (where == Where::OverAnotherPopup) {
            CrossPlat::showRVCoins();
            HostCallbacks::rewardCoins(300);
            driver.advance(1.0f);
            ASSERT_TRUE(RoundEndScreens::of(*s).roundEndPopups.isOpen(Kind::CoinsEarned));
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
            EXPECT_TRUE(RoundEndScreens::of(*s).roundEndPopups.isOpen(Kind::CoinsEarned));
            EXPECT_EQ(s->round.roundCoins, 20 + 300 + 2000);
            ASSERT_TRUE(tapPopupTag(RoundEndPopups::kTickTag));
            driver.advance(0.5f);
            EXPECT_TRUE(buttonsBack());
            // Its back key has no popup action: touch is on, so it leaves for the title.
            driver.key(KeyCode::BACK);
            driver.advance(1.0f);
            EXPECT_EQ(SceneFlow::runningScene(SceneTags::kGame), nullptr);
        } else if (where == Where::NextRound) {
            EXPECT_EQ(scene()->round.roundCoins, 0);
        }
        EXPECT_EQ(app.getCoinTotal(), 20 + 300 + 2000);
    }
}

class PopupBadInputTest : public PopupTest {};

const Kind kEveryPopup[] = {Kind::GiftClaimed, Kind::DoubleOffer, Kind::GiftDoubled,
                            Kind::CoinsEarned, Kind::Alerts};

// The host's video callbacks while each popup is up: asked-for rewards (twice over), rewards
// nobody asked for, failures, and videos closed with nothing else. The popup stays until the
// player closes it, no second popup opens over it, the wallet takes each asked-for reward once,
// and the path through the popups still ends with the screen's buttons back, taking taps.
TEST_F(PopupBadInputTest, VideoCallbacksDuringEveryPopupNeverStallItNorPayTwice) {
    enum class Video { ExtraLife, Gift, Coins };
    enum class Outcome { RewardTwice, Unasked, Failure, Closed };
    for (Kind kind : kEveryPopup) {
        for (Video video : {Video::ExtraLife, Video::Gift, Video::Coins}) {
            for (Outcome outcome :
                 {Outcome::RewardTwice, Outcome::Unasked, Outcome::Failure, Outcome::Closed}) {
                SCOPED_TRACE("popup " + std::to_string(static_cast<int>(kind)) + ", video " +
                             std::to_string(static_cast<int>(video)) + ", outcome " +
                             std::to_string(static_cast<int>(outcome)));
                openPopup(kind);
                GameScene* s = scene();
                const int before = app.getCoinTotal();
                if (outcome != Outcome::Unasked) {
                    if (video == Video::ExtraLife) CrossPlat::showRVExtraLife();
                    if (video == Video::Gift) CrossPlat::showRVGift();
                    if (video == Video::Coins) CrossPlat::showRVCoins();
                }
                auto reward = [&] {
                    if (video == Video::ExtraLife) HostCallbacks::rewardExtraLife();
                    if (video == Video::Gift) HostCallbacks::rewardGift();
                    if (video == Video::Coins) HostCallbacks::rewardCoins(300);
                };
                if (outcome == Outcome::RewardTwice || outcome == Outcome::Unasked) {
                    reward();
                    reward();
                } else if (outcome == Outcome::Failure) {
                    HostCallbacks::videoFailed();
                    HostCallbacks::removeHourglass();
                } else {
                    HostCallbacks::removeHourglass();
                }
                driver.advance(1.0f);
                int credited = 0;
                if (outcome == Outcome::RewardTwice && video == Video::Gift)
                    credited = app.gift.lastGiftAmount;
                if (outcome == Outcome::RewardTwice && video == Video::Coins) credited = 300;
                // A video closed with nothing said still ends as the host's own video does:
                // its one reward comes at the end of the countdown.
                int late = credited;
                if (outcome == Outcome::Closed && video == Video::Gift)
                    late = app.gift.lastGiftAmount;
                if (outcome == Outcome::Closed && video == Video::Coins)
                    late = desktop::DesktopVideos::kCoinsPerVideo;
                ASSERT_EQ(scene(), s);
                EXPECT_FALSE(app.hasHourglass());
                EXPECT_TRUE(RoundEndScreens::of(*s).roundEndPopups.isOpen(kind))
                    << "the popup went by itself";
                EXPECT_EQ(app.carriedScore, 0);
                EXPECT_EQ(app.getCoinTotal(), before + credited);
                // The screen's buttons stay away while the popup is up.
                EXPECT_GT(
                    std::abs(RoundEndScreens::of(*s).gameOverScreen.playButton->getPositionY() -
                             RoundEndScreens::of(*s).gameOverScreen.buttonsShownY),
                    0.5f);
                driver.advance(desktop::DesktopVideos::kCountdownSeconds);
                finishPopups();
                EXPECT_EQ(app.getCoinTotal(), before + late);
                ASSERT_TRUE(tapTag(kind == Kind::Alerts ? GO::kCapsuleTag : GO::kPlayTag));
                driver.advance(0.5f);
                EXPECT_NE(scene(), s);
                EXPECT_EQ(app.getCoinTotal(), before + late);
            }
        }
    }
}

// Stray touches anywhere off the popup's buttons leave every popup as it is; the back key then
// does what that popup's back action says.
TEST_F(PopupBadInputTest, StrayTouchesAndTheBackKeyDuringEveryPopup) {
    enum class After { Popup, ButtonsBack, Title };
    struct Case {
        Kind kind;
        After after;  // what the back key leads to
        Kind next;    // the popup then open, for After::Popup
    } cases[] = {
        {Kind::GiftClaimed, After::Popup, Kind::DoubleOffer},
        {Kind::DoubleOffer, After::ButtonsBack, Kind::DoubleOffer},
        // No popup action: touch is on, so the key leaves for the title.
        {Kind::GiftDoubled, After::Title, Kind::GiftDoubled},
        {Kind::CoinsEarned, After::Title, Kind::CoinsEarned},
        // The first gift's guided flow takes no back key.
        {Kind::Alerts, After::Popup, Kind::Alerts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("popup " + std::to_string(static_cast<int>(c.kind)));
        openPopup(c.kind);
        GameScene* s = scene();
        const int before = app.getCoinTotal();
        const Size v = s->playfield.visibleSize;
        std::vector<Rect> buttons;
        ui::ButtonSet::forEachButtonSet(s, [&](ui::ButtonSet& set) {
            for (const auto& b : set.buttons())
                buttons.push_back(ui::worldBox(b.get()));
        });
        for (float fx : {0.05f, 0.25f, 0.5f, 0.75f, 0.95f}) {
            for (float fy : {0.03f, 0.2f, 0.4f, 0.5f, 0.6f, 0.8f, 0.97f}) {
                const Vec2 at(fx * v.width, fy * v.height);
                if (std::any_of(buttons.begin(), buttons.end(),
                                [&](const Rect& r) { return r.containsPoint(at); }))
                    continue;
                driver.tap(at);
                driver.step();
            }
        }
        driver.drag({0.1f * v.width, 0.5f * v.height}, {0.9f * v.width, 0.5f * v.height}, 8);
        driver.advance(1.0f);
        ASSERT_EQ(scene(), s);
        EXPECT_TRUE(RoundEndScreens::of(*s).roundEndPopups.isOpen(c.kind))
            << "a stray touch closed the popup";
        EXPECT_EQ(app.getCoinTotal(), before);

        driver.key(KeyCode::BACK);
        driver.advance(1.0f);
        if (c.after == After::Title) {
            EXPECT_EQ(SceneFlow::runningScene(SceneTags::kGame), nullptr);
            EXPECT_EQ(app.getCoinTotal(), before);
            continue;
        }
        ASSERT_EQ(scene(), s);
        if (c.after == After::Popup) {
            EXPECT_TRUE(RoundEndScreens::of(*s).roundEndPopups.isOpen(c.next));
        } else {
            EXPECT_TRUE(buttonsBack());
        }
        finishPopups();
        EXPECT_EQ(app.getCoinTotal(), before);
        ASSERT_TRUE(tapTag(c.kind == Kind::Alerts ? GO::kCapsuleTag : GO::kPlayTag));
        driver.advance(0.5f);
        EXPECT_NE(scene(), s);
    }
}

}  // namespace
