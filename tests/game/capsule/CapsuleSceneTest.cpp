// The capsule scene end to end: real content, the scene flow, touches on its buttons and the
// back key, the store read back after every step.
#include <climits>

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/HostCallbacks.h"
#include "tests/game/capsule/CapsuleFixture.h"

using namespace eng;

namespace {

class CapsuleScene : public CapsuleTest {
  protected:
    bool confettiFlying() const {
        for (ParticleSystem* p : capsule()->confetti)
            if (p->isActive()) return true;
        return false;
    }
    // The banner's text, and its height as a fraction of the bar's.
    std::pair<std::string, float> banner() const {
        auto* label = dynamic_cast<Label*>(named("bannerLabel"));
        Node* bar = named("banner");
        if (!label || !bar) return {"", 0.0f};
        return {label->getString(),
                label->getBoundingBox().size.height / bar->getBoundingBox().size.height};
    }
    bool leftTheScene() const { return capsule() == nullptr; }
};

TEST_F(CapsuleScene, TheFlowOpensItAsTheCapsuleSceneWithItsSilentMusic) {
    GachaScene* s = enter();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SceneFlow::runningScene(SceneTags::kCapsule), s);
    EXPECT_EQ(s->prizeShip, -1);
    EXPECT_FALSE(s->playButton->getPositionY() > 0) << "no play button before a draw";
    EXPECT_EQ(hostCalls("showInitialRatePopup"), 0u) << "no ship owned";
    bool screenNamed = false;
    for (const auto& c : host.calls())
        screenNamed |= c.name == "setScreenName" && !c.args.empty() &&
                       std::get_if<std::string>(&c.args[0]) &&
                       *std::get_if<std::string>(&c.args[0]) == "GachaScreen";
    EXPECT_TRUE(screenNamed);
    EXPECT_FLOAT_EQ(eng::SimpleAudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
}

TEST_F(CapsuleScene, TooFewCoinsShowTheNoticeAndSpendNothing) {
    struct Case {
        const char* what;
        bool brokenWallet;
        int coins;
        bool closeWithBackKey;
    };
    for (const Case c : {Case{"3999 coins", false, 3999, false},
                         Case{"3999 coins, closed by the back key", false, 3999, true},
                         Case{"a wallet pair that does not match", true, 90000, false}}) {
        SCOPED_TRACE(c.what);
        setCoins(c.coins);
        if (c.brokenWallet) store().setIntegerForKey(SaveKeys::kCoinsFirst, 5);
        const int first = store().getIntegerForKey(SaveKeys::kCoinsFirst, 0);
        GachaScene* s = enter();
        EXPECT_EQ(s->displayedCoins, c.brokenWallet ? 0 : c.coins);
        pay();
        driver.step();
        EXPECT_TRUE(s->noticeOpen());
        ASSERT_NE(named("noticeLabel"), nullptr);
        EXPECT_EQ(dynamic_cast<Label*>(named("noticeLabel"))->getString(), "NOT_ENOUGH_COINS");
        EXPECT_EQ(store().getIntegerForKey(SaveKeys::kCoinsFirst, 0), first);
        EXPECT_FALSE(store().hasKey(SaveKeys::kDuplicateDraws));
        EXPECT_EQ(ownedCount(), 0);
        EXPECT_EQ(hostCalls("logFIRvirtualCurrencySpend"), 0u);
        EXPECT_FALSE(contains(soundsPlayed(), "gachaHandle.ogg"));

        driver.advance(0.7f);  // touches come back; the close button slides in
        soundsPlayed();
        if (c.closeWithBackKey) {
            driver.key(KeyCode::BACK);
            driver.step();
        } else {
            tap(named("noticeClose"));
            driver.advance(ui::kPressDelay);
        }
        EXPECT_FALSE(s->noticeOpen());
        EXPECT_EQ(s->prizeLayer, nullptr);
        // Closing by key is no press: no press sound, no press animation.
        EXPECT_EQ(contains(soundsPlayed(), "buttonPress.ogg"), !c.closeWithBackKey);
        driver.advance(0.6f);
        EXPECT_TRUE(s->touchEnabled());
        EXPECT_FLOAT_EQ(s->payButton->getPositionY(), s->buttonShownY);
        EXPECT_FLOAT_EQ(s->backButton->getPositionY(), s->buttonShownY);
        EXPECT_FALSE(leftTheScene());
    }
}

TEST_F(CapsuleScene, ExactlyTheFareDrawsANewShipAndLeavesNothing) {
    setCoins(4000);
    GachaScene* s = enter();
    pay();
    // Paid, drawn and recorded the moment the machine turns, before anything is revealed.
    EXPECT_EQ(app.getCoinTotal(), 0);
    ASSERT_EQ(ownedCount(), 1);
    EXPECT_EQ(streak(), 0);
    EXPECT_EQ(s->displayedCoins, 0);
    EXPECT_EQ(hostCalls("logFIRvirtualCurrencySpend"), 1u);
    EXPECT_EQ(s->prizeShip, -1) << "nothing is shown before the capsule opens";

    waitOutDraw();
    ASSERT_GE(s->prizeShip, 1);
    EXPECT_TRUE(owns(s->prizeShip));
    EXPECT_TRUE(app.ships.shipUnlocked[static_cast<size_t>(s->prizeShip - 1)]);
    auto [text, height] = banner();
    EXPECT_EQ(text, "NEW");
    EXPECT_NEAR(height, 0.5f, 0.01f);
    const auto sounds = soundsPlayed();
    for (const char* sound : {"gachaHandle.ogg", "gachaCapsuleToss.ogg", "gachaPrizeLand.ogg",
                              "gachaPrizeOpen.ogg", "gachaNew.ogg"})
        EXPECT_TRUE(contains(sounds, sound)) << sound;
    EXPECT_FALSE(contains(sounds, "gachaDupe.ogg"));
    EXPECT_FALSE(contains(sounds, "coinCollect.ogg"));
    EXPECT_TRUE(s->touchEnabled());
    EXPECT_TRUE(s->payButton->isVisible());
    EXPECT_NEAR(s->playButton->getPositionY(), s->buttonShownY, 0.01f);
    EXPECT_EQ(s->exclamation, nullptr) << "no exclamation with 0 coins";
}

TEST_F(CapsuleScene, ConfettiBurstsForANewShipOnly) {
    setCoins(8000);
    GachaScene* s = enter();
    pay();
    driver.advance(1.8333333f + 0.8333333f + 0.1f);
    ASSERT_TRUE(s->drawn.isNew);
    EXPECT_TRUE(confettiFlying());
    driver.advance(3.0f);
    EXPECT_FALSE(confettiFlying()) << "stopped 1.85 s after the banner arrives";
}

TEST_F(CapsuleScene, DuplicatesStreakUntilTheForcedShipCompletesTheCollection) {
    ownAllBut({19});
    setCoins(12000);
    GachaScene* s = enter();
    struct Step {
        bool isNew;
        int streakAfter;
        int walletAfter;
    };
    const Step steps[] = {{false, 1, 8400}, {false, 2, 4800}, {true, 0, 800}};
    for (const Step& step : steps) {
        SCOPED_TRACE("streak " + std::to_string(streak()));
        const int shown = s->displayedCoins;
        pay();
        ASSERT_EQ(s->drawn.isNew, step.isNew) << "a seed that draws duplicates first";
        // The refund is in the wallet at once; the counter catches up coin by coin.
        EXPECT_EQ(app.getCoinTotal(), step.walletAfter);
        EXPECT_EQ(streak(), step.streakAfter);
        EXPECT_EQ(s->displayedCoins, shown - 4000);
        // Each coin that lands adds 40 to the counter, and only a landing does.
        int landed = 0, flying = 0;
        for (int f = 0; f < 330; ++f) {
            driver.step();
            flying = 0;
            if (s->prizeLayer)
                for (Node* n : s->prizeLayer->getChildren())
                    flying += n->getName() == "refundCoin";
            if (flying > 0 || landed > 0 || s->displayedCoins != shown - 4000) landed = 10 - flying;
            ASSERT_EQ(s->displayedCoins, shown - 4000 + 40 * landed) << "frame " << f;
        }
        EXPECT_EQ(landed, step.isNew ? 0 : 10);
        EXPECT_EQ(s->displayedCoins, app.getCoinTotal());
        const auto sounds = soundsPlayed();
        if (step.isNew) {
            EXPECT_EQ(banner().first, "NEW");
            EXPECT_EQ(s->prizeShip, 19) << "the only locked ship";
        } else {
            auto [text, height] = banner();
            EXPECT_EQ(text, "DUPLICATE");
            EXPECT_NEAR(height, 0.375f, 0.01f);
            EXPECT_TRUE(contains(sounds, "gachaDupe.ogg"));
            EXPECT_TRUE(contains(sounds, "coinCollect.ogg"));
            EXPECT_FALSE(contains(sounds, "gachaNew.ogg"));
            EXPECT_FALSE(confettiFlying());
        }
    }
    // The 19th ship: nothing left to pay for.
    EXPECT_TRUE(app.ships.allShipsUnlocked);
    EXPECT_FALSE(s->payButton->isVisible());
    EXPECT_TRUE(s->completeLabel->isVisible());
    EXPECT_EQ(s->completeLabel->getString(), "COLLECTION_COMPLETE");
    EXPECT_EQ(s->exclamation, nullptr);
    EXPECT_GE(hostCalls("updateAchievement"), 2u);
    // Owning two ships or more asks for the first rate prompt once; the host's answer is kept.
    EXPECT_EQ(hostCalls("showInitialRatePopup"), 1u);
    EXPECT_TRUE(store().getBoolForKey(SaveKeys::kRatePromptShown, false));
}

TEST_F(CapsuleScene, TheCounterShowsTheLastSixDigits) {
    setCoins(1234567);
    GachaScene* s = enter();
    std::string shown;
    for (size_t i = s->coinDigits.size(); i-- > 0;)
        shown += skinOf(s->coinDigits[i]);
    EXPECT_EQ(shown, "234567");
}

TEST_F(CapsuleScene, PlayEquipsTheDrawnShipAndOpensTheModeMenu) {
    for (bool duplicate : {false, true}) {
        SCOPED_TRACE(duplicate ? "after a duplicate" : "after a new ship");
        if (duplicate) ownAllBut({19});
        setStreak(0);
        setCoins(4000);
        app.titleEntryAction = 0;
        GachaScene* s = enter();
        pay();
        ASSERT_EQ(!s->drawn.isNew, duplicate);
        waitOutDraw();
        const int ship = s->prizeShip;
        tap(s->playButton);
        EXPECT_EQ(store().getIntegerForKey(SaveKeys::kEquippedShip, 0),
                  ship * GameConfig::kShipFactorE);
        EXPECT_EQ(app.titleEntryAction, 1);
        driver.advance(ui::kPressDelay);
        driver.step();
        EXPECT_TRUE(leftTheScene());
    }
}

TEST_F(CapsuleScene, BackLeavesForTheTitle) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        GachaScene* s = enter();
        if (byKey) {
            driver.key(KeyCode::BACK);
        } else {
            tap(s->backButton);
            driver.advance(ui::kPressDelay);
        }
        driver.step();
        EXPECT_TRUE(leftTheScene());
        EXPECT_EQ(app.titleEntryAction, 0);
    }
}

TEST_F(CapsuleScene, TheExclamationShowsWhenACapsuleIsAffordable) {
    struct Case {
        int coins, rounds;
        bool shown;
    };
    for (const Case c :
         {Case{4000, 3, true}, Case{3999, 3, false}, Case{4000, 1, false}, Case{4000, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.rounds) + " rounds");
        setCoins(c.coins);
        store().setIntegerForKey(SaveKeys::kRoundsAll, c.rounds);
        GachaScene* s = enter();
        EXPECT_EQ(s->exclamation != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(s->exclamation->getParent(), s->payButton);
            pay();
            EXPECT_EQ(s->exclamation, nullptr) << "a paid draw takes it away";
            EXPECT_EQ(s->payButton->getChildByName("exclamation"), nullptr);
            waitOutDraw();
        }
    }
}

// ---- The guided flow ------------------------------------------------------------------------

TEST_F(CapsuleScene, TheGuidedFlowEndsWithEitherWayOut) {
    for (bool outByBackKey : {false, true}) {
        SCOPED_TRACE(outByBackKey ? "left by the back key" : "left by play");
        // The game-over screen's capsule button, pressed in the guided flow after the first
        // gift, leaves stage 3 and 4000 coins.
        ownAllBut({});
        for (int n = 1; n <= 19; ++n)
            store().deleteValueForKey(shipKey(n));
        setCoins(4000);
        app.guideStage = GuideStage::kGuidePayButton;
        GachaScene* s = enter();
        ASSERT_NE(s->guideHandLayer, nullptr);

        // Stage 3: only the pay button answers.
        driver.key(KeyCode::BACK);
        driver.step();
        tap(s->backButton);
        driver.advance(0.5f);
        EXPECT_FALSE(leftTheScene());
        EXPECT_EQ(app.guideStage, 3);
        EXPECT_TRUE(s->touchEnabled());

        tap(s->payButton);
        EXPECT_EQ(s->guideHandLayer, nullptr);
        driver.advance(ui::kPressDelay);
        EXPECT_EQ(app.guideStage, 4) << "the draw is paid";
        driver.key(KeyCode::BACK);  // ignored during the draw
        driver.step();
        EXPECT_FALSE(leftTheScene());
        waitOutDraw();
        driver.advance(0.4f);
        ASSERT_NE(s->guideHandLayer, nullptr) << "the hand points at play";

        // Stage 4: the back button does nothing, the back key leaves, play leaves.
        tap(s->backButton);
        driver.advance(0.5f);
        EXPECT_FALSE(leftTheScene());
        if (outByBackKey) {
            driver.key(KeyCode::BACK);
        } else {
            tap(s->playButton);
            EXPECT_EQ(s->guideHandLayer, nullptr);
            driver.advance(ui::kPressDelay);
        }
        EXPECT_EQ(app.guideStage, 0);
        driver.step();
        EXPECT_TRUE(leftTheScene());
    }
}

TEST_F(CapsuleScene, AGuidedPressThatCannotPayEndsTheFlow) {
    setCoins(100);
    app.guideStage = GuideStage::kGuidePayButton;
    GachaScene* s = enter();
    pay();
    EXPECT_TRUE(s->noticeOpen());
    EXPECT_EQ(app.guideStage, 0);
    driver.advance(0.7f);
    driver.key(KeyCode::BACK);  // closes the notice
    driver.advance(0.6f);
    EXPECT_FALSE(s->noticeOpen());
    driver.key(KeyCode::BACK);  // and now leaves
    driver.step();
    EXPECT_TRUE(leftTheScene());
}

TEST_F(CapsuleScene, TheBackKeyClosesWhatIsOnTopOnceAPressHasSettled) {
    struct Case {
        const char* when;
        int coins;
        bool pays;
        float wait;  // after the press, before the key
        const char* before;
        const char* after;  // "" when the scene was left
    } cases[] = {
        {"the machine", 100, false, 0, "machine", ""},
        {"the notice, still coming in", 100, true, 0.3f, "machine,notice", "machine,notice"},
        {"the notice", 100, true, 0.7f, "machine,notice", "machine"},
        {"a draw under way", 4000, true, 0.5f, "machine", "machine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        setCoins(c.coins);
        GachaScene* s = enter();
        if (c.pays) pay();
        driver.advance(c.wait);
        auto names = [s] {
            std::string out;
            for (const std::string& n : s->layers.names())
                out += (out.empty() ? "" : ",") + n;
            return out;
        };
        ASSERT_EQ(names(), c.before);
        driver.key(KeyCode::BACK);
        driver.step();
        if (*c.after) {
            EXPECT_FALSE(leftTheScene());
            EXPECT_EQ(names(), c.after);
        } else {
            EXPECT_TRUE(leftTheScene());
        }
    }
}

TEST_F(CapsuleScene, AGuidedFlowLeftAtItsLastStepIsOverOnTheNextVisit) {
    app.guideStage = GuideStage::kGuidePlayButton;
    GachaScene* s = enter();
    EXPECT_EQ(app.guideStage, 0);
    EXPECT_EQ(s->guideHandLayer, nullptr);
    tap(s->backButton);
    driver.advance(ui::kPressDelay);
    driver.step();
    EXPECT_TRUE(leftTheScene());
}

TEST_F(CapsuleScene, StageThreeWithTheCollectionCompleteDoesNotTrapThePlayer) {
    ownAllBut({});
    setCoins(4000);
    app.guideStage = GuideStage::kGuidePayButton;
    GachaScene* s = enter();
    EXPECT_EQ(app.guideStage, 0);
    EXPECT_EQ(s->guideHandLayer, nullptr);
    driver.key(KeyCode::BACK);
    driver.step();
    EXPECT_TRUE(leftTheScene());
}

// ---- Bad input ------------------------------------------------------------------------------

TEST_F(CapsuleScene, PayPressedOverAndOverPaysOnce) {
    setCoins(20000);
    GachaScene* s = enter();
    for (int i = 0; i < 5; ++i) {
        tap(s->payButton);
        driver.step();
    }
    for (int i = 0; i < 16; ++i) {  // through the reveal, until just before its end
        driver.tap(centre(s->payButton));
        driver.tap({360, 640});
        driver.advance(0.3f);
    }
    waitOutDraw();
    EXPECT_EQ(app.getCoinTotal(), 16000);
    EXPECT_EQ(ownedCount(), 1);
    EXPECT_EQ(hostCalls("logFIRvirtualCurrencySpend"), 1u);
}

TEST_F(CapsuleScene, TheBackKeyAtAnyMomentOfADrawNeitherLosesNorRepeatsIt) {
    for (float t : {0.0f, 0.1f, 0.22f, 0.5f, 1.0f, 1.9f, 2.7f, 4.0f, 5.0f, 5.3f, 5.5f}) {
        SCOPED_TRACE("back key " + std::to_string(t) + " s after the press");
        for (int n = 1; n <= 19; ++n)
            store().deleteValueForKey(shipKey(n));
        setCoins(8000);
        GachaScene* s = enter();
        tap(s->payButton);
        driver.advance(t);
        driver.key(KeyCode::BACK);
        driver.advance(7.0f);
        EXPECT_EQ(app.getCoinTotal(), 4000);
        EXPECT_EQ(ownedCount(), 1);
        // Ignored while the draw runs; after its end the key leaves as always.
        if (!leftTheScene()) {
            EXPECT_LT(t, 0.21f + 1.8333333f + 3.2333333f + 0.02f);
            EXPECT_TRUE(capsule()->touchEnabled());
        }
    }
}

TEST_F(CapsuleScene, DamagedStoreValuesNeverGiveAFreeOrALostDraw) {
    struct Case {
        const char* what;
        void (*damage)(eng::UserStore&);
    };
    const Case cases[] = {
        {"streak stored as text",
         [](eng::UserStore& s) { s.setStringForKey(SaveKeys::kDuplicateDraws, "two"); }},
        {"streak stored as a float",
         [](eng::UserStore& s) { s.setFloatForKey(SaveKeys::kDuplicateDraws, 2.5f); }},
        {"streak below zero",
         [](eng::UserStore& s) { s.setIntegerForKey(SaveKeys::kDuplicateDraws, -40); }},
        {"streak at the integer limit",
         [](eng::UserStore& s) { s.setIntegerForKey(SaveKeys::kDuplicateDraws, INT_MAX); }},
        {"ship keys holding other values",
         [](eng::UserStore& s) {
             for (int n = 1; n <= 19; ++n)
                 s.setIntegerForKey(shipKey(n), n);
         }},
        {"ship keys of the wrong type",
         [](eng::UserStore& s) {
             for (int n = 1; n <= 19; ++n)
                 s.setStringForKey(shipKey(n), "yes");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().deleteValueForKey(SaveKeys::kDuplicateDraws);
        for (int n = 1; n <= 19; ++n)
            store().deleteValueForKey(shipKey(n));
        c.damage(store());
        setCoins(4000);
        GachaScene* s = enter();
        pay();
        EXPECT_TRUE(s->drawn.isNew) << "nothing counts as owned";
        EXPECT_EQ(app.getCoinTotal(), 0);
        EXPECT_EQ(ownedCount(), 1);
        EXPECT_EQ(streak(), 0);
        waitOutDraw();
        EXPECT_GE(s->prizeShip, 1);
    }
}

TEST_F(CapsuleScene, ATotalTheWalletCannotSpendIsRefusedWhole) {
    // A valid pair for more coins than the wallet ever holds (a hand-edited store).
    constexpr int kEdited = 100'000'000;
    setCoins(kEdited);
    GachaScene* s = enter();
    pay();
    driver.step();
    EXPECT_TRUE(s->noticeOpen());
    EXPECT_EQ(app.getCoinTotal(), kEdited);
    EXPECT_EQ(ownedCount(), 0);
    EXPECT_FALSE(store().hasKey(SaveKeys::kDuplicateDraws));
    EXPECT_EQ(hostCalls("logFIRvirtualCurrencySpend"), 0u);
    EXPECT_TRUE(contains(logLines, "capsule: the wallet refused the payment; nothing was drawn"));
}

}  // namespace

namespace {

// Random input against the machine: taps on its buttons and anywhere, several fingers, key
// spam, lifecycle events and host callbacks at any moment, the scene left and entered again.
// At every frame the store holds whole draws only: each new ship paid 4000, each duplicate
// 3600 net, no coin missing and none made up.
TEST_F(CapsuleScene, RandomInputNeverBreaksAWholeDraw) {
    constexpr int kStart = 30 * 4000;
    setCoins(kStart);
    Random r(77);
    const Size win = Director::getInstance()->getWinSize();
    int visits = 0, draws = 0;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        GachaScene* s = capsule();
        if (!s) {
            s = enter();
            ++visits;
        }
        ASSERT_NE(s, nullptr);
        const int roll = r.nextInt(0, 99);
        const Vec2 p(static_cast<float>(r.nextReal(-50, win.width + 50)),
                     static_cast<float>(r.nextReal(-50, win.height + 50)));
        const int finger = r.nextInt(0, 2);
        if (roll < 8) {
            driver.touchDown(p, finger);
        } else if (roll < 14) {
            driver.touchUp(p, finger);
        } else if (roll < 20) {
            Node* targets[] = {s->payButton, s->payButton, s->backButton, s->playButton,
                               named("noticeClose")};
            Node* t = targets[r.nextInt(0, 4)];
            if (t && (t != s->backButton || r.nextInt(0, 19) == 0)) tap(t);
        } else if (roll == 20 && r.nextInt(0, 9) == 0) {
            driver.key(KeyCode::BACK);
        } else if (roll == 21 && r.nextInt(0, 4) == 0) {
            driver.enterBackground();
            driver.enterForeground();
        } else if (roll == 22) {
            HostCallbacks::rewardCoins(r.nextInt(-5, 300));
            HostCallbacks::rewardGift();
            HostCallbacks::videoFailed();
        } else if (roll == 23) {
            HostCallbacks::addHourglass();
            HostCallbacks::removeHourglass();
        } else if (roll == 24 && r.nextInt(0, 29) == 0) {
            app.guideStage = static_cast<GuideStage>(r.nextInt(0, 4));
        }
        driver.step();

        const int total = app.getCoinTotal();
        const int spent = kStart - total - 4000 * ownedCount();
        ASSERT_GE(spent, 0) << "frame " << frame;
        ASSERT_EQ(spent % 3600, 0) << "frame " << frame;
        draws = ownedCount() + spent / 3600;
        // At rest the counter shows the wallet.
        if (GachaScene* now = capsule(); now && now->touchEnabled() && !now->noticeOpen()) {
            ASSERT_EQ(now->displayedCoins, total) << "frame " << frame;
        }
    }
    RecordProperty("draws", draws);
    RecordProperty("visits", visits);
    EXPECT_GT(draws, 5);
    EXPECT_GT(visits, 1);
}

}  // namespace
