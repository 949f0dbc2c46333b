// Scripts driving the real game headless, end to end: lifecycle, host callbacks and dumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/host/DesktopGamesService.h"
#include "desktop/host/HostConfig.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "game/app/GameApp.h"
#include "game/app/GameConfig.h"
#include "game/gameplay/GameScene.h"
#include "game/roundend/GameOverScreen.h"
#include "tests/desktop/automation/GameRunFixture.h"

namespace {

using hs_test::findLabel;

class GameScriptTest : public hs_test::GameRunFixture {};

// Going to the background stops the director, which used to stop the clock the script waits
// on: the run hung at the first event after "background".
TEST_F(GameScriptTest, BackgroundPausesTheRoundWhileDeferredRewardsWaitForTheForeground) {
    start();
    int coinsBefore = game->app().getCoinTotal();
    game->app().videoRequested(GameApp::VideoKind::Coins);  // the round asked for the video
    std::string error;
    std::string reward = std::string(desktop::kVideoCallback) + "rewardRVCoinsAndRemoveHourglass";
    ASSERT_TRUE(play("2.0 background\n2.5 host " + reward + " 40\n2.9 wait\n", error)) << error;
    EXPECT_EQ(game->frontEnd().frame(), 174u);                        // 2.9 s of the run's clock
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 120u);  // the game stood still
    EXPECT_EQ(game->app().getCoinTotal(), coinsBefore);               // deferred, not dropped

    ASSERT_TRUE(play("3.0 foreground\n4.0 wait\n", error)) << error;
    EXPECT_EQ(game->frontEnd().frame(), 240u);
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 180u);
    EXPECT_EQ(game->app().getCoinTotal(), coinsBefore + 40);
    desktop::ParsedDump d = dumpNow();
    ASSERT_TRUE(d.root);
    EXPECT_NE(findLabel(*d.root, "Paused"), nullptr) << "the round stays paused";
}

// A coin amount wider than the host's int used to wrap round: "4294967546" paid 250 coins and
// "2147483648" a negative amount. Out-of-range amounts are refused with a message and pay
// nothing; the video stays asked for, so the real reward still counts.
TEST_F(GameScriptTest, ACoinAmountBeyondAnIntIsRefusedNotWrapped) {
    start();
    const int coinsBefore = game->app().getCoinTotal();
    game->app().videoRequested(GameApp::VideoKind::Coins);
    const std::string reward =
        std::string(desktop::kVideoCallback) + "rewardRVCoinsAndRemoveHourglass";
    const desktop::ExportedCallbacks& callbacks = desktop::ExportedCallbacks::shared();
    for (const char* amount : {"4294967546", "2147483648", "-2147483649", "99999999999999999999"}) {
        SCOPED_TRACE(amount);
        EXPECT_NE(callbacks.call(reward, {amount}).find("out of range"), std::string::npos);
        EXPECT_TRUE(game->app().isVideoPending(GameApp::VideoKind::Coins));
    }
    EXPECT_EQ(callbacks.call(reward, {"2147483647"}), "");  // the widest int is an int
    for (int frame = 0; frame < 60; ++frame)
        game->frontEnd().step();
    EXPECT_EQ(game->app().getCoinTotal(), GameConfig::kMaxCoins)
        << "credited as far as the wallet's cap";
    EXPECT_GT(GameConfig::kMaxCoins, coinsBefore);
    EXPECT_FALSE(game->app().isVideoPending(GameApp::VideoKind::Coins));
}

// The kit's buttons as dumps list them and taps name them: the pause button by its tag, the
// panel's resume button by its sprite frame, no coordinates anywhere.
TEST_F(GameScriptTest, TapsByTagAndFramePauseAndResumeTheRoundAsTheDumpsShow) {
    start();
    std::string error;
    ASSERT_TRUE(play("4.0 tap tag:1\n4.5 dump paused all\n", error)) << error;
    desktop::ParsedDump paused = readDump("paused");
    auto button = [](const desktop::ParsedDump& d, const std::string& frame) {
        for (const desktop::DumpButton& b : d.buttons) {
            if (b.frame == frame) return b;
        }
        ADD_FAILURE() << "no button showing " << frame;
        return desktop::DumpButton{};
    };
    EXPECT_FALSE(button(paused, "pauseButton.png").shown);
    for (const char* frame : {"PAUSEresume.png", "PAUSErestart.png", "PAUSEquit.png"}) {
        desktop::DumpButton b = button(paused, frame);
        EXPECT_TRUE(b.shown) << frame;
        EXPECT_TRUE(b.armed) << frame;
        EXPECT_GT(b.rect.size.width, 0) << frame;
    }
    EXPECT_EQ(button(paused, "PAUSEresume.png").tag, 1);
    ASSERT_TRUE(paused.root);
    const desktop::DumpedNode* title = findLabel(*paused.root, "Paused");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->visible);

    ASSERT_TRUE(play("5.0 tap frame:PAUSEresume.png\n5.5 dump resumed all\n", error)) << error;
    desktop::ParsedDump resumed = readDump("resumed");
    EXPECT_TRUE(button(resumed, "pauseButton.png").shown);
    EXPECT_FALSE(button(resumed, "PAUSEresume.png").shown);
    ASSERT_TRUE(resumed.root);
    ASSERT_NE(findLabel(*resumed.root, "Paused"), nullptr);  // still there, with its panel hidden
    EXPECT_EQ(findLabel(dumpNow().root.value(), "Paused"), nullptr);  // so a plain dump omits it

    EXPECT_FALSE(play("6.0 tap tag:77\n", error));
    EXPECT_EQ(error, "test.txt:1: nothing shown matches tag:77");
}

TEST_F(GameScriptTest, TheBuiltInPlayerResumesAPausedRoundThroughTheKitsButton) {
    options.autoplay = true;
    start();
    std::string error;
    ASSERT_TRUE(play("4.0 tap tag:1\n4.1 dump paused\n6.0 dump later\n", error)) << error;
    auto pauseShown = [](const desktop::ParsedDump& d) {
        for (const desktop::DumpButton& b : d.buttons) {
            if (b.frame == "pauseButton.png") return b.shown;
        }
        return false;
    };
    EXPECT_FALSE(pauseShown(readDump("paused")));
    EXPECT_TRUE(pauseShown(readDump("later")));
}

// Launch used to write the bare profile name ("SD") to standard output, without a newline.
TEST_F(GameScriptTest, LaunchLogsTheDisplayProfileOnceAndLeavesStandardOutputAlone) {
    std::vector<std::string> lines;
    eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    ::testing::internal::CaptureStdout();
    start();
    std::string out = ::testing::internal::GetCapturedStdout();
    eng::setLogSink({});
    EXPECT_EQ(out, "");
    int profileLines = 0;
    for (const std::string& l : lines) {
        if (l.rfind("display profile: ", 0) == 0) {
            ++profileLines;
            EXPECT_EQ(l.substr(0, 35), "display profile: SD, content scale ");
        }
    }
    EXPECT_EQ(profileLines, 1);
}

}  // namespace

namespace {

// The simulated host's "signInAfter" never signed in: its timer was set when the host was made,
// and the front-end's frame driver reset the director (and its timers) at launch.
TEST_F(GameScriptTest, TheHostConfigSignsInAfterItsDelay) {
    for (float after : {0.5f, 3.0f, 9.0f}) {
        SCOPED_TRACE(after);
        const std::filesystem::path config = dir / "host.json";
        std::ofstream(config) << "{\"signInAfter\": " << after << "}";
        std::string error;
        auto parsed = desktop::loadHostConfig(config.string(), error);
        ASSERT_TRUE(parsed) << error;
        options.hostConfig = *parsed;
        game.reset();  // a fresh store: a sign-in is kept across launches
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(options.storePath + suffix);
        start();
        desktop::DesktopGamesService& games = game->host().gamesService();
        const int frames = static_cast<int>(after * 60);
        for (int f = 0; f < frames - 6; ++f)
            game->frontEnd().step();
        EXPECT_FALSE(games.isSignedIn()) << "too early";
        for (int f = 0; f < 12; ++f)
            game->frontEnd().step();
        EXPECT_TRUE(games.isSignedIn());
    }
}

}  // namespace

namespace {

// A gift the full wallet cannot take stays for later: no "0" popup, the game-over buttons come
// back and answer.
TEST_F(GameScriptTest, AGiftAtAFullWalletLeavesTheGameOverScreenPlayable) {
    options.storeValues = {"plmzkG4=3", "plmzkG2=3",         "plmzkT2=1",
                           "plmzkT1=n", "plmzkC1=350000000", "plmzkC2=1050000000"};
    start();
    std::string error;
    ASSERT_TRUE(play("40.0 tap tag:5\n43.0 wait\n", error)) << error;
    EXPECT_EQ(game->app().getCoinTotal(), GameConfig::kMaxCoins);
    EXPECT_TRUE(game->app().hasFreeGift()) << "still there to claim";
    desktop::ParsedDump d = dumpNow();
    bool playable = false;
    for (const desktop::DumpButton& b : d.buttons)
        playable = playable || (b.tag == GameOverScreen::kPlayTag && b.shown && b.armed);
    EXPECT_TRUE(playable);
}

// A script sets the score of the round being played, which then ends as any round of that
// score does (a new best here); outside a round it is an error.
TEST_F(GameScriptTest, AScriptSetsTheScoreOfTheRoundBeingPlayed) {
    options.storeValues = {"plmzkT2=3", "plmzkT1=x", "plmzkG4=3"};
    options.mode = -1;
    start();
    std::string error;
    EXPECT_FALSE(play("2.0 score 500\n", error));  // the title
    EXPECT_NE(error.find("no round is being played"), std::string::npos) << error;
    TearDown();
    SetUp();
    options.storeValues = {"plmzkT2=3", "plmzkT1=x", "plmzkG4=3"};
    start();
    ASSERT_TRUE(play("6.0 score 12345\n6.1 wait\n", error)) << error;
    auto* round = dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->round.score, 12345);
    EXPECT_EQ(round->hud.scoreLabel->getString(), "12345");
    ASSERT_TRUE(play("45.0 wait\n", error)) << error;
    EXPECT_EQ(round->round.phase, RoundPhase::kGameOverScreen);
    EXPECT_TRUE(round->ending.newBest);
    EXPECT_FALSE(play("45.1 score 1\n", error)) << "the round is over";
}

}  // namespace
