// Scripts driving the real game headless, end to end: lifecycle, host callbacks and dumps.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/app/GameApp.h"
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
