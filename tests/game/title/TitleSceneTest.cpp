// The title as a player meets it: the splash's hand-over, the first launch, the mode menu and
// its lock, the back key, the rank label, coming back from the capsule machine and from a round.
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/GameConfig.h"
#include "tests/game/title/TitleFixture.h"

using namespace eng;

namespace {

// ---- The splash -------------------------------------------------------------------------------

struct ScreenShape {
    // Ends up as the last part of the test's name, as in EveryShape/SplashTest.…/TallPhone.
    // GoogleTest takes letters, digits and underscores there and needs the names to differ, so a
    // new shape may not be called "Small Phone".
    const char* name;
    // The window size given to the fixture, which the splash picture's box is then measured
    // against.
    Size frame;
};
const ScreenShape kShapes[] = {{"Phone", {1080, 1920}},
                               {"TallPhone", {1125, 2436}},
                               {"Tablet", {1536, 2048}},
                               {"SmallPhone", {320, 480}}};

class SplashTest : public TitleTest, public ::testing::WithParamInterface<ScreenShape> {
  protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() may already be
    // used here, in the base class's argument.
    SplashTest() : TitleTest(GetParam().frame) {}
};

TEST_P(SplashTest, CoversTheWindowPreloadsAtHalfASecondAndHandsOverAtOneAndAHalf) {
    // Launches through the driver instead of launchToTitle(), because the test has to stop on the
    // splash and follow its clock from zero.
    ASSERT_TRUE(driver.launch(app));
    Scene* splash = Director::getInstance()->getRunningScene();
    ASSERT_NE(dynamic_cast<SplashScene*>(splash), nullptr);
    EXPECT_EQ(splash->getTag(), SceneTags::kSplash);
    // The picture is recognised by its z-order alone. If a second child were put at -4000, the
    // loop would keep the last one and the box checks might measure the wrong node.
    const Node* picture = nullptr;
    for (const Node* child : splash->getChildren())
        if (child->getLocalZOrder() == -4000) picture = child;
    ASSERT_NE(picture, nullptr);
    const Rect box = ui::worldBox(picture);
    const Size win = GetParam().frame;
    // All four edges must meet the window's within half a unit, so a picture that leaves a gap
    // fails, and so does one that overshoots because it was scaled to cover a different shape.
    EXPECT_NEAR(box.getMinX(), 0, 0.5f);
    EXPECT_NEAR(box.getMinY(), 0, 0.5f);
    EXPECT_NEAR(box.getMaxX(), win.width, 0.5f);
    EXPECT_NEAR(box.getMaxY(), win.height, 0.5f);

    // The preload is pinned from both sides: nothing is cached at 0.45 s, and all 23 skeletons are
    // there at 0.55 s. The size check asserts, since front() and back() on an empty cache would be
    // undefined.
    driver.advance(0.45f);
    EXPECT_TRUE(app.content.skeletonCache.empty());
    driver.advance(0.1f);
    ASSERT_EQ(app.content.skeletonCache.size(), 23u);
    EXPECT_EQ(app.content.skeletonCache.front().first, "hourglass.json");
    EXPECT_EQ(app.content.skeletonCache.back().first, "multi.json");
    driver.advance(0.9f);  // 1.45 s
    EXPECT_EQ(Director::getInstance()->getRunningScene(), splash);
    // Brings the clock to 1.5 s. At 1.45 s the splash was still running, so the hand-over must
    // fall between the two readings.
    driver.advance(0.05f);
    driver.step();  // the switch comes at the start of the next frame
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(title()->getTag(), SceneTags::kTitle);
    EXPECT_EQ(title()->getName(), "Title");
    // The title needed nothing preloaded anew, only the ships of its ship menu.
    ASSERT_EQ(app.content.skeletonCache.size(), 23u + 19u);
    // The cache keeps the order of loading, so index 23 is the first entry after the splash's own
    // 23, and the 19 ships fill indices 23 to 41.
    EXPECT_EQ(app.content.skeletonCache[23].first, "rocket1.json");
    EXPECT_EQ(app.content.skeletonCache.back().first, "rocket19.json");
}

INSTANTIATE_TEST_SUITE_P(EveryShape, SplashTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The first launch -------------------------------------------------------------------------

TEST_F(TitleTest, AFirstLaunchLocksMeteorAndSeasonalAndMakesClassicTheTutorial) {
    launchToTitle();
    TitleScene* t = title();
    EXPECT_TRUE(t->modeMenu.modesLocked);
    // No texts are set in this test, so the label shows the key itself. A later test gives the
    // same key a text with %d and sees the number of rounds left.
    EXPECT_EQ(t->rank.hintLabel->getString(), "PLAY_CLASSIC");
    openModeMenu();

    // Meteor: the hint blinks four times over a second and ends shown; nothing else happens.
    pressSounds();
    // Reading pressSounds() also resets its count. The call above throws away what was counted so
    // far, so that the check after the seasonal tap covers just the two locked buttons.
    tapButton(TitleScene::kMeteorTag);
    EXPECT_FALSE(t->touchArmed());
    int hiddenFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        driver.step();
        hiddenFrames += !t->rank.hintLabel->isVisible();
    }
    // The check asks for more than 10 hidden frames out of 60, not an exact number: enough to
    // prove that the hint blinked, without tying the test to the frame on which each blink falls.
    EXPECT_GT(hiddenFrames, 10);
    EXPECT_TRUE(t->rank.hintLabel->isVisible());
    EXPECT_TRUE(t->touchArmed());
    EXPECT_EQ(title(), t);
    EXPECT_EQ(app.selectedMode, 0);

    // Seasonal: nothing at all, and the buttons stay armed at once.
    app.selectedMode = 7;
    // The mode was 0 until now, so a stray write of 0 would have gone unnoticed. With 7 planted, a
    // seasonal tap that selects a mode shows up in the check below.
    tapButton(TitleScene::kSeasonalTag);
    EXPECT_TRUE(t->touchArmed());
    EXPECT_EQ(pressSounds(), 1);  // the meteor press's only
    driver.advance(0.5f);
    EXPECT_EQ(title(), t);
    EXPECT_EQ(app.selectedMode, 7);

    // Classic: the tutorial round, with the equipped ship reported.
    tapButton(TitleScene::kClassicTag);
    // Both values are checked before time moves on: the press itself must set them, and the
    // selected mode must go from the planted 7 back to 0.
    EXPECT_TRUE(app.tutorialActive);
    EXPECT_EQ(app.selectedMode, 0);
    // The extra step is needed because a scene change takes effect at the start of the following
    // frame; until then scene() may still be null.
    driver.advance(0.21f);
    driver.step();
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->setup.mode, 0);
    EXPECT_TRUE(hostHeard("sendFirebaseUserProperty",
                          {std::string("RocketEquipped"), std::string("ROCKET0")}));
}

TEST_F(TitleTest, TwoQuickTapsOnPlayOpenTheMenuOnceAndArmItWhenTheSlideIsOver) {
    launchToTitle();
    TitleScene* t = title();
    // Positions are noted before the first tap, so that they serve twice: shifted by one screen
    // width when the menu is open, and unchanged after the way back.
    const Vec2 playAt = t->playButton->getPosition();
    const Vec2 classicAt = t->modeMenu.classicButton->getPosition();
    const float W = t->visibleSize.width;
    pressSounds();
    tapButton(TitleScene::kPlayTag);
    // The second tap comes 0.1 s into the slide, while the buttons are disarmed. One press sound
    // for both taps shows that it was dropped and not queued.
    driver.advance(0.1f);
    tapButton(TitleScene::kPlayTag);
    EXPECT_EQ(pressSounds(), 1);
    driver.advance(0.6f);  // 0.7 s after the first tap
    EXPECT_FALSE(t->touchArmed());
    driver.advance(0.1f);
    EXPECT_TRUE(t->touchArmed());
    EXPECT_TRUE(t->rank.hintLabel->isVisible());
    EXPECT_FALSE(t->rank.rankLabel->isVisible());
    // Both buttons travel exactly one screen width to the left. A button at W/2, for example,
    // would end at -W/2, past the left edge, while one waiting at 3W/2 would arrive at W/2.
    EXPECT_NEAR(t->playButton->getPositionX(), playAt.x - W, 0.01f);
    EXPECT_NEAR(t->modeMenu.classicButton->getPositionX(), classicAt.x - W, 0.01f);

    // And back: the main screen as it was.
    tapButton(TitleScene::kModeBackTag);
    driver.advance(0.8f);
    EXPECT_TRUE(t->touchArmed());
    EXPECT_FALSE(t->rank.hintLabel->isVisible());
    EXPECT_TRUE(t->rank.rankLabel->isVisible());
    // Compared with the positions from before the first tap, so an error that adds up over the two
    // slides is caught as well.
    EXPECT_NEAR(t->playButton->getPositionX(), playAt.x, 0.01f);
    EXPECT_NEAR(t->modeMenu.classicButton->getPositionX(), classicAt.x, 0.01f);
}

// ---- The back key -----------------------------------------------------------------------------

TEST_F(TitleTest, TheBackKeyDoesNothingDuringATransitionOrUnderTheHourglass) {
    launchToTitle();
    TitleScene* t = title();
    tapButton(TitleScene::kPlayTag);
    for (float at : {0.0f, 0.1f, 0.3f, 0.5f}) {
        SCOPED_TRACE(at);
        driver.key(KeyCode::BACK);
        driver.advance(0.1f);
    }
    driver.advance(0.3f);
    EXPECT_TRUE(t->rank.hintLabel->isVisible());  // the menu opened regardless
    EXPECT_EQ(hostCalls("showQuitAlert"), 0u);

    app.addHourglass();
    driver.key(KeyCode::BACK);
    // Long enough for a slide back to have finished. Had the key been accepted under the
    // hourglass, the hint would be hidden by now.
    driver.advance(0.8f);
    EXPECT_TRUE(t->rank.hintLabel->isVisible());  // still the mode menu
    app.removeHourglass();
    driver.key(KeyCode::BACK);  // now it leaves the menu
    // The buttons go dead in the same moment as the key, which shows that this press was taken,
    // unlike the one under the hourglass.
    EXPECT_FALSE(t->touchArmed());
    driver.advance(0.6f);
    EXPECT_FALSE(t->rank.hintLabel->isVisible());
    EXPECT_TRUE(t->touchArmed());
    EXPECT_EQ(hostCalls("showQuitAlert"), 0u);
}

TEST_F(TitleTest, TheBackKeyOnTheMainScreenAsksTheHostToQuitAndChangesNothing) {
    launchToTitle();
    TitleScene* t = title();
    const Vec2 play = t->playButton->getPosition();
    // The count of running actions is compared again a second later, so a slide or fade started by
    // the key would be noticed even if it left the play button where it was.
    const size_t running = t->getNumberOfRunningActions();
    driver.key(KeyCode::BACK);
    EXPECT_EQ(hostCalls("showQuitAlert"), 1u);
    EXPECT_TRUE(t->touchArmed());
    driver.advance(1.0f);
    EXPECT_EQ(title(), t);
    EXPECT_EQ(t->playButton->getPosition(), play);
    EXPECT_EQ(t->getNumberOfRunningActions(), running);
    EXPECT_TRUE(t->rank.rankLabel->isVisible());
    EXPECT_FALSE(t->rank.hintLabel->isVisible());
    // The calls were not cleared since the back key, so the total must stay at 1.
    driver.key(KeyCode::MENU);  // only the back key counts
    EXPECT_EQ(hostCalls("showQuitAlert"), 1u);
}

// ---- The rank label ---------------------------------------------------------------------------

TEST_F(TitleTest, TheRankLabelOpensTheSignInOnlyWhenItAsksForItAndReArmsAfterAMoment) {
    texts = {{"WORLD_RANK", "World rank"}, {"LOADING", "Loading"}, {"SIGN_IN", "Sign in"}};
    launchToTitle();
    TitleScene* t = title();
    struct Case {
        const char* text;
        size_t signIns;
    };
    const Case cases[] = {
        {"World rank: Loading", 0}, {"World rank: 42", 0}, {"World rank: Sign in", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is written straight onto the label, with no answer from the games service
        // behind it. The three cases differ in nothing else, so what the label shows decides
        // whether a tap starts the sign-in.
        t->rank.rankLabel->setString(c.text);
        host.clearCalls();
        tapButton(TitleScene::kRankLabelTag);
        // The two host calls are added up: a label that asks for the sign-in must lead to exactly
        // one of them, whichever it is, and the other texts to neither.
        EXPECT_EQ(hostCalls("beginManualSignIn") + hostCalls("showOfflineToast"), c.signIns);
        // A tap disarms the buttons even when the text asks for nothing, so the re-arming must not
        // depend on a sign-in having begun.
        EXPECT_FALSE(t->touchArmed());
        driver.advance(0.05f);
        EXPECT_TRUE(t->touchArmed());
    }
}

// ---- Coming back ------------------------------------------------------------------------------

TEST_F(TitleTest, ComingBackFromTheCapsuleMachinesPlayButtonOpensTheModeMenu) {
    launchToTitle();
    // The value 1 makes the next title open its mode menu by itself. The title resets it to 0
    // while it is being set up, which is why the second newTitle() below starts armed on the main
    // screen.
    app.titleEntryAction = 1;
    newTitle();
    TitleScene* t = title();
    EXPECT_EQ(app.titleEntryAction, 0);
    EXPECT_FALSE(t->touchArmed());
    driver.key(KeyCode::BACK);            // disarmed: no quit dialog
    tapButton(TitleScene::kSettingsTag);  // a tap lasts a frame
    driver.advance(0.15f);
    EXPECT_FALSE(t->restoreTouchPending());  // the slide has not begun
    driver.advance(0.6f);
    EXPECT_TRUE(t->rank.hintLabel->isVisible());
    EXPECT_TRUE(t->touchArmed());
    // The settings tap above landed while the buttons were dead. It must be lost altogether, not
    // carried out once the slide is over.
    EXPECT_FALSE(t->settings.settingsOpen);
    EXPECT_EQ(hostCalls("showQuitAlert"), 0u);
    newTitle();  // the action was used up
    EXPECT_TRUE(title()->touchArmed());
}

TEST_F(TitleTest, FiveClassicRoundsUnlockMeteorAndSeasonalAndAnnounceTheSeasonalModeOnce) {
    // The %d is filled with the rounds still to play, so the hint can be checked as a number. The
    // two tips get distinct texts to tell them from the countdown.
    texts = {
        {"PLAY_CLASSIC", "%d to go"}, {"TIP_MINES", "mines tip"}, {"TIP_ROCKETS", "rockets tip"}};
    launchToTitle();
    struct Case {
        int rounds;
        bool locked;
        const char* hint;  // null: one of the tips
    };
    // The hint counts down from five: 4 rounds played leave 5 - 4 = 1 to go. A negative count is
    // treated as none played, so -3 gives "5 to go" and not 8. From five on, the lock is off and a
    // tip takes the place of the countdown.
    const Case cases[] = {{0, true, "5 to go"},
                          {4, true, "1 to go"},
                          {5, false, nullptr},
                          {9, false, nullptr},
                          {-3, true, "5 to go"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        setClassicRounds(c.rounds);
        host.clearCalls();
        newTitle();
        TitleScene* t = title();
        EXPECT_EQ(t->modeMenu.modesLocked, c.locked);
        if (c.hint) {
            EXPECT_EQ(t->rank.hintLabel->getString(), c.hint);
        } else {
            // Either tip is accepted, since the test does not fix which one a title picks.
            EXPECT_TRUE(t->rank.hintLabel->getString() == "mines tip" ||
                        t->rank.hintLabel->getString() == "rockets tip")
                << t->rank.hintLabel->getString();
        }
        // The achievement is reported by each title that opens unlocked, at 9 rounds as well as at
        // 5, and not just when the limit is reached.
        EXPECT_EQ(hostCalls("updateAchievement"), c.locked ? 0u : 1u);
        const float back = ui::worldBox(t->modeMenu.modeBackButton).size.width;
        const float classic = ui::worldBox(t->modeMenu.classicButton).size.width;
        // The art's size, or larger where the button grows to hold its lines.
        EXPECT_GE(ui::worldBox(t->modeMenu.seasonalButton).size.width,
                  (c.locked ? back : classic) - 0.5f);
        // While locked, the meteor and seasonal buttons are measured against the small back
        // button; once unlocked, against the classic button. Both are lower bounds.
        EXPECT_GE(ui::worldBox(t->modeMenu.meteorButton).size.width,
                  (c.locked ? back : classic) - 0.5f);
    }

    // Unlocked: the first opening schedules the seasonal announcement; later ones never do.
    setClassicRounds(5);
    // The titles above never opened their mode menu, so the first pass here is the first opening
    // with the modes unlocked. The stored marker must then keep the later passes from scheduling
    // the popup, and stay in its range each time.
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        newTitle();
        tapButton(TitleScene::kPlayTag);
        driver.advance(0.22f);
        EXPECT_EQ(title()->isScheduled(&TitleScene::showXmasUnlockPopup), opening == 0);
        const int marker =
            UserStore::getInstance()->getIntegerForKey(SaveKeys::kSeasonalPopupShown);
        EXPECT_GE(marker, 100);
        EXPECT_LE(marker, 1000);
    }
    // This goes on from the third opening, where no announcement is due that could hold the tap.
    // With the 0.22 s already spent, the slide is over and the buttons are armed.
    driver.advance(0.6f);
    tapButton(TitleScene::kMeteorTag);
    driver.advance(0.21f);
    driver.step();
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->setup.mode, 1);
    EXPECT_FALSE(app.tutorialActive);
}

TEST_F(TitleTest, QuittingARoundReturnsToAFreshTitleWithTheCarryOverCleared) {
    launchToTitle();
    const std::string ways[] = {"pause panel", "back key"};
    for (const std::string& way : ways) {
        SCOPED_TRACE(way);
        RefPtr<TitleScene> before(title());  // kept, so a new title cannot reuse its address
        ASSERT_NE(before.get(), nullptr);
        // A player past the tutorial round.
        UserStore::getInstance()->setIntegerForKey(SaveKeys::kRoundsAll, 1);
        // The rounds key set above is what keeps this round from being the tutorial, as asserted a
        // few lines on.
        openModeMenu();
        tapButton(TitleScene::kClassicTag);
        driver.advance(0.25f);
        ASSERT_NE(scene(), nullptr);
        ASSERT_FALSE(app.tutorialActive);
        playUntilGameplay();
        // Values unlike the cleared ones are planted, so that the checks on the new title prove a
        // reset. Score and coins go back to 0, the lane colours to -1.
        app.carriedScore = 120;
        app.carriedCoins = 7;
        app.carriedLaneColours = {1, 2, 3};
        scene()->pauseGame();
        // Both ways start from the paused round. The panel's button is given 0.25 s to leave,
        // while the back key must bring the title with the next frame.
        if (way == "pause panel") {
            tapButton(GameScene::kQuitTag);
            driver.advance(0.25f);
        } else {
            driver.key(KeyCode::BACK);
            driver.step();
        }
        ASSERT_NE(title(), nullptr);
        EXPECT_NE(title(), before.get());
        EXPECT_EQ(app.carriedScore, 0);
        EXPECT_EQ(app.carriedCoins, 0);
        EXPECT_EQ(app.carriedLaneColours, (std::array<int, 3>{-1, -1, -1}));
        EXPECT_TRUE(title()->touchArmed());
    }
}

// ---- Buttons whose screens come later ---------------------------------------------------------

TEST_F(TitleTest, EveryMainScreenButtonLeavesTheTitleUsable) {
    launchToTitle();
    struct Case {
        int tag;
        float rearmedBy;  // seconds after the press
    };
    // The order matters, as each press acts on the state left by the one before: the second
    // settings press closes what the first opened, and the ship menu's back button needs the ship
    // menu open. Each time is an upper limit for the re-arming.
    const Case cases[] = {{TitleScene::kSettingsTag, 0.5f},
                          {TitleScene::kSettingsTag, 0.5f},  // and closed again
                          {TitleScene::kShipsTag, 1.0f},
                          {TitleScene::kShipBackTag, 0.7f},  // the ship menu closes again
                          {TitleScene::kRankLabelTag, 0.05f}};
    TitleScene* t = title();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        tapButton(c.tag);
        EXPECT_FALSE(t->touchArmed());
        driver.advance(c.rearmedBy);
        EXPECT_TRUE(t->touchArmed());
        EXPECT_EQ(title(), t);
    }
    EXPECT_FALSE(t->settings.settingsOpen);
}

TEST_F(TitleTest, TheCapsuleMachineButtonLeadsThereAndItsBackButtonToAFreshTitle) {
    launchToTitle();
    RefPtr<TitleScene> first(title());
    tapButton(TitleScene::kCapsuleTag);
    // The switch is pinned between two moments: the title still runs 0.2 s after the tap, and the
    // capsule machine has taken over by 0.25 s.
    driver.advance(0.2f);
    EXPECT_EQ(title(), first.get());
    driver.advance(0.05f);
    Scene* capsule = Director::getInstance()->getRunningScene();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->getTag(), SceneTags::kCapsule);
    driver.advance(1.0f);
    tapButton(1);  // the capsule machine's back button
    driver.advance(1.0f);
    ASSERT_NE(title(), nullptr);
    EXPECT_NE(title(), first.get());
    EXPECT_TRUE(title()->touchArmed());
    EXPECT_FALSE(title()->rank.hintLabel->isVisible());  // the main screen, not the mode menu
}

// ---- The dispatch table beyond the main screen ------------------------------------------------

TEST_F(TitleTest, TabPressesToggleTheirSettingOrOpenTheGamesServiceAndReArmAfterTheirDelay) {
    launchToTitle();
    TitleScene* t = title();
    struct Case {
        int tag;
        const char* hostCall;  // "" for none
        float rearmedBy;
    };
    const Case cases[] = {{TitleScene::kSfxTabTag, "", 0.05f},
                          {TitleScene::kMusicTabTag, "", 0.05f},
                          {TitleScene::kNotificationsTabTag, "", 0.05f},
                          {TitleScene::kAchievementsTabTag, "showAchievements", 0.5f},
                          {TitleScene::kLeaderboardTabTag, "showLeaderboards", 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Read afresh on each pass, because a setting switched by an earlier case stays switched.
        const bool sfx = app.sfxOn(), music = app.musicOn(), notifs = app.notifsOn();
        // A bare sprite with nothing but a tag is enough, since the dispatch goes by the tag. The
        // settings tab need not be open for this.
        Sprite* tab = Sprite::create();
        tab->setTag(c.tag);
        t->addChild(tab);
        host.clearCalls();
        t->mainLayer->disarm();  // as the kit leaves it when it hands a press over
        t->buttonPressed(tab);
        // The comparison with != flips the expected value for the matching tab and keeps it for
        // the others. With sound on, the sound tab expects true != true, which is off; the music
        // tab expects true != false, still on.
        EXPECT_EQ(app.sfxOn(), sfx != (c.tag == TitleScene::kSfxTabTag));
        EXPECT_EQ(app.musicOn(), music != (c.tag == TitleScene::kMusicTabTag));
        EXPECT_EQ(app.notifsOn(), notifs != (c.tag == TitleScene::kNotificationsTabTag));
        if (*c.hostCall) {
            EXPECT_EQ(hostCalls(c.hostCall), 1u);
        }
        // One frame passes first, to show that the buttons come back after a delay and not within
        // the press itself.
        driver.step();
        EXPECT_FALSE(t->touchArmed());
        driver.advance(c.rearmedBy);
        EXPECT_TRUE(t->touchArmed());
    }
}

TEST_F(TitleTest, AnOpenPopupHoldsEveryPressAndTheBackKeyClosesIt) {
    launchToTitle();
    TitleScene* t = title();
    // Normally the scheduler runs this; calling it by hand opens the popup without unlocking the
    // modes or waiting.
    t->showXmasUnlockPopup(0);
    RefPtr<Node> popup(t->popups.popupNode);  // kept to see that it left the scene
    ASSERT_NE(popup, nullptr);
    tapNode(t->playButton);
    driver.advance(1.0f);
    // A second is more than the slide to the mode menu takes, so a hint still hidden means that
    // the play button's press was held back.
    EXPECT_FALSE(t->rank.hintLabel->isVisible());
    EXPECT_TRUE(t->touchArmed());  // the press never happened
    driver.key(KeyCode::BACK);
    EXPECT_EQ(t->popups.popupNode, nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The popup leaves the scene at once, but the buttons under it stay dead for a moment longer,
    // up to 0.25 s.
    EXPECT_FALSE(t->touchArmed());
    driver.advance(0.25f);
    EXPECT_TRUE(t->touchArmed());
    EXPECT_EQ(hostCalls("showQuitAlert"), 0u);
}

TEST_F(TitleTest, TheRoundIsToldWhichShipIsEquippedAndAnUnreadableChoiceIsTheDefault) {
    launchToTitle();
    const int E = GameConfig::kShipFactorE;
    struct Case {
        int stored;
        const char* reported;
    };
    // The ship is stored multiplied by E, and a value that E does not divide counts as unreadable:
    // 3 * E gives ship 3, while 3 * E + 1 gives ship 0. The number itself is not limited, so -1
    // and 1000 are reported as they are.
    const Case cases[] = {{0, "ROCKET0"},
                          {3 * E, "ROCKET3"},
                          {-1 * E, "ROCKET-1"},
                          {1000 * E, "ROCKET1000"},
                          {3 * E + 1, "ROCKET0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        newTitle();
        // Stored after the title was built, so the choice has to be read when the round starts and
        // not when the title opens.
        UserStore::getInstance()->setIntegerForKey(SaveKeys::kEquippedShip, c.stored);
        host.clearCalls();
        title()->moveToGameScene(0);
        // Checked before the next step, so the report must go out within moveToGameScene() itself,
        // ahead of the scene change.
        ASSERT_EQ(hostCalls("sendFirebaseUserProperty"), 1u);
        EXPECT_TRUE(hostHeard("sendFirebaseUserProperty",
                              {std::string("RocketEquipped"), std::string(c.reported)}));
        driver.step();
        ASSERT_NE(scene(), nullptr);
    }
}

TEST_F(TitleTest, TheGamesServiceSignInIsOfferedOnTheFirstTitleOfAGoogleHostOnly) {
    google = true;
    launchToTitle();
    EXPECT_TRUE(title()->isScheduled(&TitleScene::showGoogleSignInPopup));
    // The fallback passed here is true, so false can come only from a value that the title has
    // really stored. That stored value is what stops the second title from scheduling the offer
    // again.
    EXPECT_FALSE(UserStore::getInstance()->getBoolForKey(SaveKeys::kFirstSignIn, true));
    newTitle();
    EXPECT_FALSE(title()->isScheduled(&TitleScene::showGoogleSignInPopup));
}

}  // namespace
