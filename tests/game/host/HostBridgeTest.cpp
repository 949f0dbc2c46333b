/*
 * Checks the traffic between the game and its host platform in both directions. Handlers
 * registered on a fake host, under a class, a method name and a JNI signature, answer the calls
 * that CrossPlat and the games service make, while HostCallbacks stands for the host calling into
 * the game. Results are read from return values, the app's store, the log or the host's list of
 * recorded calls. Time moves by hand: driver advances scene delays, and clockSeconds sets the
 * clock for the gift wait.
 */
#include <algorithm>

#include "../app/AppFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "game/app/HostCallbacks.h"
#include "game/host/GameCenterKelvane.h"

TEST_F(AppTest, WithNoHostEveryCallFallsBack) {
    // The host goes away before the launch, so the launch itself must also get through without
    // one.
    eng::setHost(nullptr);
    launch();
    EXPECT_TRUE(CrossPlat::isGoogle());
    EXPECT_EQ(CrossPlat::getLang(), "");
    EXPECT_EQ(CrossPlat::getLocalisedString("WORLD_RANK"), "");
    EXPECT_FALSE(CrossPlat::hasRewardedVideoGift());
    EXPECT_FALSE(CrossPlat::hasRewardedVideoExtraLife());
    EXPECT_FALSE(CrossPlat::hasRewardedVideoCoins());
    CrossPlat::showInitialRatePopup();
    // With nobody to show the popup the key stays unset, so the prompt is not recorded as shown.
    EXPECT_FALSE(app.store->getBoolForKey("plmzkAR1", false));
    EXPECT_FALSE(app.isAsian());
    EXPECT_FALSE(app.gamesService->isLoggedIn());
}

TEST_F(AppTest, BooleansCountOnlyWhenExactlyTrueAndNullStringsReadEmpty) {
    host.add(CrossPlat::kVideoClass, "RVavailableGift", "()Z", [] { return true; });
    host.add(CrossPlat::kVideoClass, "RVavailableCoins", "()Z", [] { return false; });
    // An empty HostValue plays the null string here; the caller must get "" from it.
    host.addHandler(CrossPlat::kActivityClass, "getLocalisedString",
                    "(Ljava/lang/String;)Ljava/lang/String;",
                    [](std::span<const eng::HostValue>) { return eng::HostValue{}; });
    launch();
    EXPECT_TRUE(CrossPlat::hasRewardedVideoGift());
    EXPECT_FALSE(CrossPlat::hasRewardedVideoCoins());
    EXPECT_EQ(CrossPlat::getLocalisedString("X"), "");
}

TEST_F(AppTest, LaunchAsksForAnRgba8ContextWithDepthAndStencil) {
    // A different format (5-6-5, no alpha, 16-bit depth, no stencil) is set first, so the check
    // below can pass only if the launch replaces it.
    eng::GLView::setGLContextAttrs({5, 6, 5, 0, 16, 0});
    launch();
    const eng::GLContextAttrs a = eng::GLView::getGLContextAttrs();
    const int got[] = {a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits, a.stencilBits};
    const int asked[] = {8, 8, 8, 8, 24, 8};
    EXPECT_TRUE(std::equal(std::begin(got), std::end(got), std::begin(asked)));
}

TEST_F(AppTest, LanguageChoosesLabelKind) {
    // Russian is expected to be true as well: isAsian picks a kind of label, not a region. An
    // empty language is neither English nor Japanese.
    const std::pair<const char*, bool> cases[] = {{"en", false},    {"ru", true},  {"ja", true},
                                                  {"zh-rTW", true}, {"de", false}, {"", false}};
    for (auto [lang, asian] : cases) {
        hostAnswers(lang, false);
        // The same app launches again for each language, so flags must be cleared as well as set:
        // isJapanese, true for ja, has to be false again for zh-rTW.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        EXPECT_EQ(app.isAsian(), asian) << lang;
        EXPECT_EQ(app.isJapanese, std::string(lang) == "ja") << lang;
        EXPECT_EQ(app.isEnglish, std::string(lang) == "en") << lang;
    }
}

TEST_F(AppTest, RatePromptIsRememberedOnlyWhenTheHostShowedIt) {
    host.add(CrossPlat::kActivityClass, "showInitialRatePopup", "()V", [] {});
    launch();
    CrossPlat::showInitialRatePopup();
    EXPECT_TRUE(app.store->getBoolForKey("plmzkAR1", false));
}

TEST_F(AppTest, RankDataSignedOutAndSignedIn) {
    launch();
    GameCenterKelvane& gc = *app.gamesService;
    EXPECT_EQ(gc.currentRank, 0);
    EXPECT_EQ(gc.rankStatus, "");
    gc.clearCurrentRankData();
    EXPECT_EQ(gc.getCurrentRankData(), std::make_pair(-1, std::string("SIGNIN")));
    EXPECT_EQ(logLines.back(), "rank exiting here");
    // Polled 34 times in one run, it was logged 34 times: once per change of state.
    auto saidSignedOut = [&] {
        return std::count(logLines.begin(), logLines.end(), "rank exiting here");
    };
    // With the call above this makes 34 polls while signed out, and still one log line.
    for (int poll = 0; poll < 33; ++poll)
        gc.getCurrentRankData();
    EXPECT_EQ(saidSignedOut(), 1);

    bool signedIn = true;
    // The handler reads signedIn by reference, so changing the variable later signs the player in
    // or out without a new handler.
    host.add(CrossPlat::kActivityClass, "getSignedIn", "()Z", [&] { return signedIn; });
    host.add(CrossPlat::kActivityClass, "getLoadedRank", "()I", [] { return 42; });
    host.add(CrossPlat::kActivityClass, "loadPlayerRank", "(Ljava/lang/String;Z)V",
             [](std::string, bool) {});
    // Asking for a leaderboard returns no text itself. The service remembers the name, and the
    // next poll pairs it with the loaded rank: 42 and "LB".
    EXPECT_EQ(gc.getRankForLeaderboard("LB"), "");
    EXPECT_EQ(gc.getCurrentRankData(), std::make_pair(42, std::string("LB")));
    signedIn = false;  // signed out again: said again, once
    gc.getCurrentRankData();
    gc.getCurrentRankData();
    EXPECT_EQ(saidSignedOut(), 2);
    signedIn = true;

    host.clearCalls();
    gc.showDashboard();  // signed in: only the sign-in query
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].name, "getSignedIn");
}

TEST_F(AppTest, DashboardSignsInWhenOnlineElseShowsTheNotice) {
    host.add(CrossPlat::kActivityClass, "isNetworkOnline", "()Z", [] { return false; });
    host.add(CrossPlat::kActivityClass, "showOfflineToast", "()V", [] {});
    launch();
    app.gamesService->showDashboard();
    EXPECT_EQ(callsNamed("showOfflineToast"), 1u);
    EXPECT_EQ(callsNamed("beginManualSignIn"), 0u);
}

// The result is the number of seconds until the reminder, or 999999999 when none is wanted. At
// second 1135 the 180 s wait has 45 s left, under a minute, so there is none; back at 1000 the
// full 180 comes out.
TEST_F(AppTest, CheckNotifsAsksForAReminderOnlyWhenOnAndMoreThanAMinuteLeft) {
    launch();
    app.claimFreeGift();                                 // 180 s wait from second 1000
    EXPECT_EQ(HostCallbacks::checkNotifs(), 999999999);  // notifications off
    app.store->setBoolForKey("plmzkO1", true);
    clockSeconds = 1000 + 180 - 45;
    EXPECT_EQ(HostCallbacks::checkNotifs(), 999999999);
    clockSeconds = 1000;
    EXPECT_EQ(HostCallbacks::checkNotifs(), 180);
}

TEST_F(AppTest, HourglassCallbacksWaitHalfASecondAndNeedTheGameOrTitleScene) {
    launch();
    eng::Director::getInstance()->getRunningScene()->setTag(GameApp::kGameSceneTag);
    HostCallbacks::addHourglass();
    HostCallbacks::addHourglass();
    // Both requests are still waiting at 0.45 s and have taken effect by 0.55 s.
    driver.advance(0.45f);
    EXPECT_FALSE(app.hasHourglass());
    driver.advance(0.1f);
    EXPECT_TRUE(app.hasHourglass());
    HostCallbacks::removeHourglass();
    driver.advance(0.55f);
    EXPECT_TRUE(app.hasHourglass());  // two overlays need two removals
    HostCallbacks::removeHourglass();
    driver.advance(0.55f);
    EXPECT_FALSE(app.hasHourglass());

    // Tag 7 is neither the game nor the title scene, so the request has no effect even after a
    // full second.
    eng::Director::getInstance()->getRunningScene()->setTag(7);
    HostCallbacks::addHourglass();
    driver.advance(1);
    EXPECT_FALSE(app.hasHourglass());
}

TEST_F(AppTest, HourglassSwallowsEveryTouch) {
    launch();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    scene->setTag(GameApp::kTitleSceneTag);
    int heard = 0;
    auto* l = eng::EventListenerTouchOneByOne::create();
    // The comma counts the touch and then returns true to claim it.
    l->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++heard, true; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        l, scene);
    // Called on the app directly, the overlay is there at once, without the half-second wait of
    // the callbacks.
    app.addHourglass();
    driver.tap({100, 100});
    EXPECT_EQ(heard, 0);
    app.removeHourglass();
    driver.tap({100, 100});
    EXPECT_EQ(heard, 1);
}
