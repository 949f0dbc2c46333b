#include "RoundFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/HostCallbacks.h"
#include "game/host/CrossPlat.h"
#include "game/host/GameCenterKelvane.h"
#include "game/root/GameRoot.h"

using namespace eng;

TEST_F(RoundTest, CountdownBringsTheRocketsHomeAndStartsPlay) {
    start();
    GameScene* s = scene();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTag(), 2);
    EXPECT_EQ(s->round.phase, 0);
    EXPECT_FALSE(s->touchEnabled());
    for (SkeletonAnimation* r : s->lanes.bottomRockets)
        EXPECT_LT(r->getPositionY(), 0);
    driver.advance(3.7f);  // intro1 at 0.5, intro2 1.5, intro3 2.5, play at 3.75
    EXPECT_EQ(s->round.phase, 0);
    driver.advance(0.1f);
    EXPECT_EQ(s->round.phase, 1);
    EXPECT_TRUE(s->touchEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(s->lanes.bottomRockets[i]->getPosition().equals(rocketHome(i)));
    // The three lanes are a permutation of the primaries.
    EXPECT_EQ(s->lanes.laneColour[0] + s->lanes.laneColour[1] + s->lanes.laneColour[2], 3);
    EXPECT_NE(s->lanes.laneColour[0], s->lanes.laneColour[1]);
}

// The round opens its end only through what the composition root installed; without it the
// round is not built (rather than opening screens it has not got) and says why.
TEST_F(RoundTest, ARoundWithoutItsEndScreensIsNotBuiltAndSaysWhy) {
    start();
    RoundEnd::install(nullptr);
    logLines.clear();
    EXPECT_EQ(GameScene::create(), nullptr);
    GameRoot::installScenes();
    int said = 0;
    for (const std::string& line : logLines)
        said += line.find("no round-end screens installed") != std::string::npos;
    EXPECT_EQ(said, 1);
    GameScene* next = GameScene::create();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->gameoverTouchEnabled());
}

namespace {
int laneOf(const GameScene* s, int colour) {
    for (int i = 0; i < 3; ++i)
        if (s->lanes.laneColour[static_cast<size_t>(i)] == colour) return i;
    return -1;
}
}  // namespace

TEST_F(RoundTest, TapLaunchesTheRocketsOwnColourFromItsOwnLane) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    driver.tap(rocketHome(1));
    ASSERT_EQ(s->lanes.flyingRockets.size(), 1u);
    HSRocket* r = s->lanes.flyingRockets[0];
    EXPECT_EQ(r->getTag(), s->lanes.laneColour[1]);
    EXPECT_EQ(r->lane, 2);
    EXPECT_EQ(s->lanes.rocketsInLane[1], 1);
    EXPECT_EQ(s->lanes.heldRocket, nullptr);
    driver.advance(0.5f);
    EXPECT_GT(r->getPositionY(), rocketHome(1).y);  // on its way up
    EXPECT_NEAR(r->getPositionX(), rocketHome(1).x, 0.01f);
}

TEST_F(RoundTest, DragOntoAnotherPanelPreviewsAndLaunchesTheMixFromThatLane) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    int redIndex = laneOf(s, red), blueIndex = laneOf(s, blue);
    Vec2 from = rocketHome(redIndex), to = panelCentre(blueIndex);
    driver.touchDown(from);
    for (int i = 1; i <= 10; ++i) {
        driver.step();
        driver.touchMove(from + (to - from) * (static_cast<float>(i) / 10));
    }
    EXPECT_EQ(s->lanes.rocketPad[static_cast<size_t>(blueIndex)]->getColor(),
              color3BForGameColour(purple));
    EXPECT_EQ(skinOf(s->lanes.bottomRocket[static_cast<size_t>(blueIndex)]), "purple");
    driver.touchUp(to);
    ASSERT_EQ(s->lanes.flyingRockets.size(), 1u);
    EXPECT_EQ(s->lanes.flyingRockets[0]->getTag(), purple);
    EXPECT_EQ(s->lanes.flyingRockets[0]->lane, blueIndex + 1);
    EXPECT_TRUE(s->lanes.flyingRockets[0]->getPosition().equals(rocketHome(blueIndex)));
    // Everything goes home in its own colour.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(
            s->lanes.bottomRockets[static_cast<size_t>(i)]->getPosition().equals(rocketHome(i)));
        EXPECT_EQ(s->lanes.bottomRockets[static_cast<size_t>(i)]->getTag(),
                  s->lanes.laneColour[static_cast<size_t>(i)]);
    }
}

TEST_F(RoundTest, ReleasingOverTheOwnPanelOrNowhereLaunchesNothing) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    Vec2 home = rocketHome(0);
    driver.drag(home, panelCentre(0) + Vec2(0, 5));  // own panel
    driver.drag(home, {home.x + 100, 1200});         // no panel
    EXPECT_TRUE(s->lanes.flyingRockets.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(
            s->lanes.bottomRockets[static_cast<size_t>(i)]->getPosition().equals(rocketHome(i)));
}

TEST_F(RoundTest, AMoveBelowTheDragThresholdIsATap) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    Vec2 home = rocketHome(2);
    float small = std::sqrt(s->playfield.dragThreshold) * 0.9f;
    driver.touchDown(home);
    driver.touchMove(home + Vec2(small, 0));
    driver.touchUp(home + Vec2(small, 0));
    ASSERT_EQ(s->lanes.flyingRockets.size(), 1u);
    EXPECT_EQ(s->lanes.flyingRockets[0]->lane, 3);
}

TEST_F(RoundTest, TouchesDuringTheCountdownAndSecondFingersAreIgnored) {
    start();
    GameScene* s = scene();
    driver.advance(1.0f);
    driver.tap(rocketHome(0));
    EXPECT_TRUE(s->lanes.flyingRockets.empty());
    playUntilGameplay();
    driver.touchDown(rocketHome(0), 1);
    driver.touchDown(rocketHome(2), 2);  // second finger: not claimed
    driver.touchUp(rocketHome(2), 2);
    driver.touchUp(rocketHome(0), 1);
    ASSERT_EQ(s->lanes.flyingRockets.size(), 1u);
    EXPECT_EQ(s->lanes.flyingRockets[0]->lane, 1);
}

TEST_F(RoundTest, MatchingHitScoresWithATagAndAMismatchEndsTheRoundOnce) {
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    const float H = s->playfield.visibleSize.height;
    placeAsteroid(0, s->lanes.laneColour[0], 0.6f * H);
    fireAndWait(0);
    EXPECT_EQ(s->round.score, 10);
    EXPECT_TRUE(s->lanes.asteroids.empty());
    EXPECT_TRUE(s->lanes.flyingRockets.empty());
    EXPECT_EQ(s->hud.scoreLabel->getString(), "10");
    EXPECT_EQ(skinOf(s->hud.scoreTabs[1]), "1");

    placeAsteroid(1, s->lanes.laneColour[0], 0.6f * H);  // another lane's colour: a mismatch
    fireAndWait(1, 4.0f);
    EXPECT_TRUE(s->round.roundOver);
    EXPECT_FALSE(s->touchEnabled());
    size_t posts = 0;
    for (const auto& c : host.calls())
        posts += c.name == "reportScore";
    EXPECT_EQ(posts, 1u);
    // The blast runs, every object goes, and the game-over screen follows, once.
    driver.advance(3.0f);
    EXPECT_EQ(scene(), s);
    EXPECT_EQ(s->round.phase, 3);
    EXPECT_EQ(app.getTotalRoundsPlayed(), 1);
}

TEST_F(RoundTest, CoversAreHitFirstAndUncoverWhatTheyHide) {
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    s->round.wave.chanceOfLarge = 100;
    s->round.wave.chanceOfMine = 0;
    s->spawnRandomAsteroidWithDoubleChance(1, 0, 100);  // a large pair in lane 1
    ASSERT_EQ(s->lanes.asteroids.size(), 2u);
    HSAsteroid* cover = s->lanes.asteroids[0];
    HSAsteroid* plain = s->lanes.asteroids[1];
    EXPECT_EQ(cover->kind, HSAsteroid::kLarge);
    EXPECT_EQ(cover->value, 0);
    EXPECT_EQ(plain->value, 20);
    EXPECT_EQ(cover->getTag(), plain->getTag());

    s->spawnRandomAsteroidWithDoubleChance(2, 100, 1);  // a multi pair in lane 2
    ASSERT_EQ(s->lanes.asteroids.size(), 4u);
    HSAsteroid* multi = s->lanes.asteroids[2];
    EXPECT_EQ(multi->kind, HSAsteroid::kMulti);
    EXPECT_EQ(multi->partner, s->lanes.asteroids[3]);
    EXPECT_EQ(s->lanes.asteroids[3]->value, 50);
    EXPECT_NE(multi->getTag(), s->lanes.asteroids[3]->getTag());
}

TEST_F(RoundTest, CoinAsteroidGivesTenPointsAndTwentyCoins) {
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    placeAsteroid(0, s->lanes.laneColour[0], 0.6f * s->playfield.visibleSize.height, 40);
    fireAndWait(0, 4.0f);
    EXPECT_EQ(s->round.score, 10);
    EXPECT_EQ(s->round.roundCoins, 20);
    EXPECT_EQ(s->hud.coinLabel->getString(), "20");
    EXPECT_EQ(skinOf(s->hud.coinTabs[1]), "2");
}

TEST_F(RoundTest, MineClearsItsColumnOneByOneEachScoringItsOwnValue) {
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    const float H = s->playfield.visibleSize.height;
    HSAsteroid* mine = placeAsteroid(0, s->lanes.laneColour[0], 0.5f * H, 30);
    s->lanes.mineInLane[0] = 1;
    placeAsteroid(0, laneColourForPick(s->lanes.laneColour[0], 2), 0.8f * H, 10);
    placeAsteroid(0, laneColourForPick(s->lanes.laneColour[0], 3), 0.9f * H, 20);
    (void)mine;
    driver.tap(rocketHome(0));
    for (int i = 0; i < 240 && s->round.score < 20; ++i)
        driver.step();
    EXPECT_EQ(s->round.score, 20);  // the mine itself
    EXPECT_EQ(s->lanes.mineInLane[0], 0);
    EXPECT_TRUE(s->lanes.asteroids.empty());  // the caught ones left the list at once
    driver.advance(0.1f);
    EXPECT_EQ(s->round.score, 30);
    driver.advance(0.1f);
    EXPECT_EQ(s->round.score, 50);
    EXPECT_FALSE(s->round.roundOver);
}

TEST_F(RoundTest, SpawnerLaneCountsFollowTheWaveChances) {
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    struct Case {
        int two, three;
        double expectThree, expectTwo;
    };
    const Case cases[] = {{50, 25, 0.25, 0.25}, {25, 25, 0.25, 0.0}, {20, 0, 0.0, 0.2}};
    for (const Case& c : cases) {
        int counts[4] = {};
        const int ticks = 2000;
        for (int t = 0; t < ticks; ++t) {
            s->round.wave.chanceOfTwo = c.two;
            s->round.wave.chanceOfThree = c.three;
            s->round.wave.chanceOfMine = 0;
            s->round.wave.chanceOfMulti = 0;
            s->round.wave.chanceOfLarge = 0;
            size_t before = s->lanes.asteroids.size();
            s->asteroidSpawner(0);
            size_t added = s->lanes.asteroids.size() - before;
            ASSERT_LE(added, 3u);
            ++counts[added];
            for (HSAsteroid* a : std::vector<HSAsteroid*>(s->lanes.asteroids))
                s->removeAsteroid(a);
        }
        EXPECT_NEAR(counts[3] / double(ticks), c.expectThree, 0.04);
        EXPECT_NEAR(counts[2] / double(ticks), c.expectTwo, 0.04);
        if (c.two == c.three) {
            EXPECT_EQ(counts[2], 0);
        }
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s->lanes.asteroidsInLane[static_cast<size_t>(i)], 0);
}

TEST_F(RoundTest, FastTableSpawnsNoMinesOrMultis) {
    start(1);
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    for (int bracket = 0; bracket < 7; ++bracket) {
        s->round.bracket = bracket;
        s->populateWaveValues();
        for (int t = 0; t < 200; ++t)
            s->asteroidSpawner(0);
        for (HSAsteroid* a : std::vector<HSAsteroid*>(s->lanes.asteroids)) {
            EXPECT_NE(a->kind, HSAsteroid::kMine);
            EXPECT_NE(a->kind, HSAsteroid::kMulti);
            s->removeAsteroid(a);
        }
    }
}

TEST_F(RoundTest, ScoreReachingTheBracketLimitAdvancesOneBracket) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    s->addToScore(79);
    EXPECT_EQ(s->round.bracket, 0);
    s->addToScore(1000);  // one call, one bracket
    EXPECT_EQ(s->round.bracket, 1);
    EXPECT_TRUE(s->isScheduled(&GameScene::asteroidSpawner));
    s->round.score = 123456 - 1079;
    s->addToScore(1079);
    const char* digits[5] = {"6", "5", "4", "3", "2"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(skinOf(s->hud.scoreTabs[i]), digits[i]);
}

TEST_F(RoundTest, CarriedScoreStartsInItsBracketWithTheCarriedLanes) {
    app.carriedScore = 600;
    app.carriedCoins = 14;
    app.carriedLaneColours = {2, 0, 1};
    start();
    GameScene* s = scene();
    EXPECT_EQ(s->round.bracket, 4);
    EXPECT_EQ(s->round.score, 600);
    EXPECT_EQ(s->round.roundCoins, 14);
    EXPECT_TRUE(s->round.resumedRound);
    EXPECT_EQ(s->lanes.laneColour, (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(app.carriedScore, 0);
    EXPECT_EQ(app.carriedLaneColours, (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(RoundTest, ShipChoiceByModeAndStore) {
    struct Case {
        int mode;
        int storedShip;  // encoded value
        const char* file;
        int ship;
    };
    const Case cases[] = {
        {2, 3 * 17, "CNY.json", 1010},  // seasonal forces the lantern rocket
        {0, 3 * 17, "rocket3.json", 3},
        {0, 3 * 17 + 1, "defaultRocket.json", 0},  // not a multiple: default
        {0, -17, "defaultRocket.json", 0},         // random with nothing unlocked
    };
    start();
    for (const Case& c : cases) {
        app.store->setIntegerForKey("plmzkC3", c.storedShip);
        newRound(c.mode);
        EXPECT_EQ(scene()->setup.shipFile, c.file) << c.mode << "/" << c.storedShip;
        EXPECT_EQ(scene()->setup.shipIndex, c.ship) << c.mode << "/" << c.storedShip;
    }
}

TEST_F(RoundTest, PauseStopsTimersButNotFlyingCoinsAndBackKeyQuitsWhenPressedTwice) {
    start();
    driver.key(KeyCode::BACK);  // countdown: ignored
    EXPECT_FALSE(scene()->pauseScreen.paused);
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    placeAsteroid(0, s->lanes.laneColour[0], 0.9f * s->playfield.visibleSize.height);
    s->schedule(&GameScene::asteroidSpawner, 0.1f);
    s->spawnCoinCluster({100, 600});
    driver.key(KeyCode::BACK);
    EXPECT_TRUE(s->pauseScreen.paused);
    EXPECT_TRUE(s->pauseScreen.pausePanel->isVisible());
    float y = s->lanes.asteroids[0]->getPositionY();
    size_t count = s->lanes.asteroids.size();
    driver.advance(2.0f);
    EXPECT_EQ(s->lanes.asteroids.size(), count);          // no spawns while paused
    EXPECT_EQ(s->lanes.asteroids[0]->getPositionY(), y);  // nothing falls
    EXPECT_EQ(s->round.roundCoins, 20);                   // coins arrived anyway
    driver.key(KeyCode::BACK);                            // second press quits
    driver.step();
    EXPECT_NE(scene(), s);
}

TEST_F(RoundTest, PausePanelButtonsActAfterAShortPress) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    driver.key(KeyCode::MENU);
    ASSERT_TRUE(s->pauseScreen.paused);
    Rect resume = s->pauseScreen.resumeButton->getBoundingBox();
    driver.tap({resume.getMidX(), resume.getMidY()});
    EXPECT_TRUE(s->pauseScreen.paused);
    driver.advance(0.25f);
    EXPECT_FALSE(s->pauseScreen.paused);
    EXPECT_FALSE(s->pauseScreen.pausePanel->isVisible());
}

TEST_F(RoundTest, ADecidedRoundIgnoresPauseAndLateScores) {
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    placeAsteroid(0, s->lanes.laneColour[1], 0.6f * s->playfield.visibleSize.height);
    fireAndWait(0, 4.0f);
    ASSERT_TRUE(s->round.roundOver);
    int score = s->round.score;
    s->pauseGame();
    driver.enterBackground();
    driver.enterForeground();
    EXPECT_FALSE(s->pauseScreen.paused);
    s->addToScore(50);
    EXPECT_EQ(s->round.score, score);
    for (int i = 0; i < 10; ++i)
        driver.key(KeyCode::BACK);
    driver.tap({100, 100});
    driver.advance(2.5f);
    EXPECT_EQ(scene(), s);
    EXPECT_EQ(s->round.phase, 3);  // the round still ends on its game-over screen
    EXPECT_EQ(s->round.score, score);
}

TEST_F(RoundTest, OnlyTheEarliestRocketOfALaneIsTested) {
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    const float H = s->playfield.visibleSize.height;
    driver.tap(rocketHome(0));
    driver.advance(0.5f);
    driver.tap(rocketHome(0));
    ASSERT_EQ(s->lanes.flyingRockets.size(), 2u);
    HSRocket* first = s->lanes.flyingRockets[0];
    HSRocket* second = s->lanes.flyingRockets[1];
    // An asteroid right at the later rocket's nose: it passes, because the earlier one is the
    // lane's candidate and misses.
    Vec2 nose = second->getBoneWorldPosition("contact");
    HSAsteroid* a = placeAsteroid(0, s->lanes.laneColour[0], 0.5f * H);
    a->setPosition(a->getPositionX(), nose.y + 1);
    a->stopAllActions();
    s->checkCollisions(0);
    EXPECT_EQ(s->round.score, 0);
    EXPECT_EQ(s->lanes.flyingRockets.size(), 2u);
    (void)first;
}

TEST_F(RoundTest, RankIsRequestedFiveSecondsAfterTheEndAndPolledFromTen) {
    host.add(CrossPlat::kActivityClass, "getSignedIn", "()Z", [] { return true; });
    host.add(CrossPlat::kActivityClass, "getLoadedRank", "()I", [] { return 7; });
    host.add(CrossPlat::kActivityClass, "loadPlayerRank", "(Ljava/lang/String;Z)V",
             [](std::string, bool) {});
    host.add(CrossPlat::kActivityClass, "getLocalisedString",
             "(Ljava/lang/String;)Ljava/lang/String;", [](std::string key) { return key; });
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    s->round.score = 700;
    s->checkFinalScore();
    EXPECT_TRUE(s->ending.newBest);
    EXPECT_EQ(app.store->getIntegerForKey(s->setup.bestScoreKey, 0), 700 * 13);
    auto count = [&](const char* name) {
        size_t n = 0;
        for (const auto& c : host.calls())
            n += c.name == name;
        return n;
    };
    driver.advance(4.9f);
    EXPECT_EQ(count("loadPlayerRank"), 0u);
    driver.advance(0.2f);
    EXPECT_EQ(count("loadPlayerRank"), 1u);
    eng::Label* line = eng::Label::createWithBMFont("text.fnt", "");
    s->addChild(line);
    s->ending.rankLabel = line;
    driver.advance(5.0f);
    EXPECT_EQ(line->getString(), "");  // polling starts 10 s after the end, every 0.5 s
    driver.advance(0.5f);
    EXPECT_EQ(line->getString(), "RANK: 7");
}

TEST_F(RoundTest, SameSeedAndInputsPlayTheSameRound) {
    auto play = [this](uint64_t seed) {
        eng::sharedRandom().setSeed(seed);
        newRound(0);
        playUntilGameplay();
        for (int i = 0; i < 12; ++i) {
            driver.tap(rocketHome(i % 3));
            driver.advance(1.5f);
        }
        GameScene* s = scene();
        std::string state =
            std::to_string(s->round.score) + "/" + std::to_string(s->lanes.asteroids.size());
        for (HSAsteroid* a : s->lanes.asteroids) {
            state += "|" + std::to_string(a->getTag()) + "@" + std::to_string(a->getPositionY());
        }
        return state;
    };
    start();
    std::string first = play(11);
    EXPECT_EQ(play(11), first);
    EXPECT_NE(play(12), first);
}

TEST_F(RoundTest, VideoRewardsArriveAfterTheHourglassEvenWhilePaused) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    CrossPlat::showRVCoins();  // the game puts the hourglass up first
    EXPECT_TRUE(app.hasHourglass());
    s->pauseGame();
    HostCallbacks::rewardCoins(250);
    driver.advance(0.55f);
    EXPECT_FALSE(app.hasHourglass());
    EXPECT_EQ(s->round.roundCoins, 0);
    driver.advance(0.1f);
    EXPECT_EQ(app.getCoinTotal(), 250);
    // The round's own counter is paid into the wallet when the round ends: a reward counted
    // there as well would be paid twice.
    EXPECT_EQ(s->round.roundCoins, 0);
    // Nothing at or below zero is a reward.
    HostCallbacks::rewardCoins(0);
    HostCallbacks::rewardCoins(-40);
    driver.advance(1.0f);
    EXPECT_EQ(app.getCoinTotal(), 250);
}

TEST_F(RoundTest, ExtraLifeRewardContinuesTheRoundInANewScene) {
    host.add(CrossPlat::kVideoClass, "RVavailableExtraLife", "()Z", [] { return true; });
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    s->addToScore(320);
    s->addToCoins(6);
    std::array<int, 3> lanes = s->lanes.laneColour;
    s->gameoverFromAsteroidReachingBottom(placeAsteroid(0, s->lanes.laneColour[0], 300));
    driver.advance(2.5f);
    ASSERT_EQ(s->round.phase, 2);  // the offer is up
    CrossPlat::showRVExtraLife();
    HostCallbacks::rewardExtraLife();
    driver.advance(0.7f);
    GameScene* next = scene();
    ASSERT_NE(next, s);
    EXPECT_EQ(next->round.score, 320);
    EXPECT_EQ(next->round.roundCoins, 6);
    EXPECT_TRUE(next->round.resumedRound);
    EXPECT_EQ(next->lanes.laneColour, lanes);
    EXPECT_EQ(app.getCoinTotal(), 0);  // the coins are paid when the continued round ends
}

TEST_F(RoundTest, VideoCallbacksForAnotherSceneAreDropped) {
    start();
    playUntilGameplay();
    GameScene* s = scene();
    s->setTag(1);
    HostCallbacks::rewardCoins(100);
    HostCallbacks::videoFailed();
    driver.advance(1.0f);
    EXPECT_EQ(s->round.roundCoins, 0);
    EXPECT_EQ(app.getCoinTotal(), 0);
}

TEST_F(RoundTest, SignedOutRankLineKeepsOfferingSignInWhileNoRankGivesUp) {
    host.add(CrossPlat::kActivityClass, "getLocalisedString",
             "(Ljava/lang/String;)Ljava/lang/String;", [](std::string key) { return key; });
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    s->checkFinalScore();
    eng::Label* line = eng::Label::createWithBMFont("text.fnt", "");
    s->addChild(line);
    s->ending.rankLabel = line;
    driver.advance(25.0f);  // well past 21 polls
    EXPECT_EQ(line->getString(), "RANK: SIGN_IN");
    EXPECT_TRUE(s->isScheduled(&GameScene::checkRank));

    // Signed in but the service has nothing: "NA" and the poll stops after 21 tries.
    host.add(CrossPlat::kActivityClass, "getSignedIn", "()Z", [] { return true; });
    s->ending.rankPollCount = 0;
    app.gamesService->clearCurrentRankData();
    host.add(CrossPlat::kActivityClass, "getLoadedRank", "()I", [] { return -1; });
    driver.advance(11.0f);
    EXPECT_EQ(line->getString(), "RANK: NA");
    EXPECT_FALSE(s->isScheduled(&GameScene::checkRank));
}

TEST_F(RoundTest, CoinsStillFlyingWhenTheRoundEndsAreStillCollected) {
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    s->spawnCoinCluster({200, 700});
    s->hud.coinSfxPlaying = true;  // a coin sound had just started
    placeAsteroid(0, s->lanes.laneColour[0], 0.3f * s->playfield.visibleSize.height);
    s->gameoverFromAsteroidReachingBottom(s->lanes.asteroids[0]);
    EXPECT_FALSE(s->hud.coinSfxPlaying);  // cleared: the timer that would have done it is gone
    int score = s->round.score;
    driver.advance(1.2f);
    EXPECT_EQ(s->round.roundCoins, 20);
    EXPECT_EQ(s->round.score, score);
}

// A stored best of -13 (a best of -1) made a 0-point round a "New best", with a share button.
TEST_F(RoundTest, ANegativeStoredBestIsNoBestToBeat) {
    start();
    playUntilGameplay();
    quietSpawns();
    GameScene* s = scene();
    app.store->setIntegerForKey(s->setup.bestScoreKey, -13);
    s->round.score = 0;
    s->checkFinalScore();
    EXPECT_FALSE(s->ending.newBest);
    EXPECT_EQ(app.store->getIntegerForKey(s->setup.bestScoreKey, 0), -13) << "left as it was";
}
